// A program with many top-level windows at once, for recordings that meet
// more windows than a workspace file can describe: many_windows.exe COUNT.
// Opens COUNT windows captioned "Window 1" to "Window COUNT", 110 x 90 pixels
// each, ten to a row from the top left corner of the screen, prints the
// centre of each ("x y", one a line) and runs until all are closed or a
// minute has passed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kWidth = 110, kHeight = 90, kStepX = 120, kStepY = 100, kPerRow = 10;
int openWindows = 0;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY && --openWindows == 0) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc == 2 ? std::atoi(argv[1]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: many_windows COUNT\n");
        return 2;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"ManyWindows";
    if (RegisterClassW(&windowClass) == 0) return 1;
    for (int i = 0; i < count; ++i) {
        const int left = (i % kPerRow) * kStepX, top = (i / kPerRow) * kStepY;
        const std::wstring caption = L"Window " + std::to_wstring(i + 1);
        if (CreateWindowExW(0, windowClass.lpszClassName, caption.c_str(), WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                            left, top, kWidth, kHeight, nullptr, nullptr, windowClass.hInstance, nullptr) == nullptr)
            return 1;
        ++openWindows;
        std::printf("%d %d\n", left + kWidth / 2, top + kHeight / 2 + 8);
    }
    std::fflush(stdout);
    SetTimer(nullptr, 0, 60000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == nullptr) break;
        DispatchMessageW(&message);
    }
    return 0;
}
