// A window that writes down the mouse buttons and wheels it receives, for the
// tests of input no standard control shows: input_log.exe FILE. Opens "Input
// Log" and appends one line per message to FILE as it comes: "left down",
// "left up", "x down 1", "x up 2", "wheel -120", "sideways wheel 120", ...
// Runs until the window is closed.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::FILE* logFile = nullptr;

void Note(const std::string& line) {
    std::fprintf(logFile, "%s\n", line.c_str());
    std::fflush(logFile);
}

std::string XButtonName(WPARAM wParam) {
    return std::to_string(GET_XBUTTON_WPARAM(wParam));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            Note("left down");
            break;
        case WM_LBUTTONUP:
            Note("left up");
            break;
        case WM_XBUTTONDOWN:
            Note("x down " + XButtonName(wParam));
            return TRUE;  // handled: the system sends no app command for it
        case WM_XBUTTONUP:
            Note("x up " + XButtonName(wParam));
            return TRUE;
        case WM_MOUSEWHEEL:
            Note("wheel " + std::to_string(GET_WHEEL_DELTA_WPARAM(wParam)));
            return 0;
        case WM_MOUSEHWHEEL:
            Note("sideways wheel " + std::to_string(GET_WHEEL_DELTA_WPARAM(wParam)));
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (logFile = std::fopen(argv[1], "w")) == nullptr) {
        std::fprintf(stderr, "usage: input_log FILE\n");
        return 2;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"InputLog";
    if (RegisterClassW(&windowClass) == 0) return 1;
    if (CreateWindowExW(0, windowClass.lpszClassName, L"Input Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400,
                        300, nullptr, nullptr, windowClass.hInstance, nullptr) == nullptr)
        return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    std::fclose(logFile);
    return 0;
}
