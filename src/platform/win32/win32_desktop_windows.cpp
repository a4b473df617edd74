// Window queries and handling of the Win32 desktop.
#include <windows.h>

#include "platform/win32/foreground.h"
#include "platform/win32/handles.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/window_text.h"

namespace dexlane::win32 {
namespace {

BOOL CALLBACK VisitWindow(HWND window, LPARAM visitor) {
    return (*reinterpret_cast<const Desktop::WindowVisitor*>(visitor))(FromHwnd(window)) ? TRUE : FALSE;
}

// GetWindowTextA / GetClassNameA style reads into a buffer of `chars` characters.
template <typename ReadInto>
std::string ReadText(std::int32_t chars, ReadInto read) {
    if (chars <= 0) return {};
    std::string text(static_cast<std::size_t>(chars), '\0');
    const int got = read(text.data(), chars);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

}  // namespace

void Win32Desktop::EnumerateWindows(const WindowVisitor& visit) {
    EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&visit));
}

WindowHandle Win32Desktop::WindowAtPoint(Point pt) {
    return FromHwnd(WindowFromPoint(POINT{pt.x, pt.y}));
}

WindowHandle Win32Desktop::RootAncestor(WindowHandle window) {
    return FromHwnd(GetAncestor(ToHwnd(window), GA_ROOT));
}

WindowHandle Win32Desktop::ParentOrOwner(WindowHandle window) {
    return FromHwnd(GetParent(ToHwnd(window)));
}

WindowHandle Win32Desktop::ForegroundWindow() {
    return FromHwnd(GetForegroundWindow());
}

std::int32_t Win32Desktop::CaptionLength(WindowHandle window) {
    return GetWindowTextLengthA(ToHwnd(window));
}

std::string Win32Desktop::Caption(WindowHandle window, std::int32_t bufferChars) {
    return ReadText(bufferChars,
                    [&](char* buffer, int chars) { return GetWindowTextA(ToHwnd(window), buffer, chars); });
}

std::string Win32Desktop::ClassName(WindowHandle window, std::int32_t bufferChars) {
    return ReadText(bufferChars,
                    [&](char* buffer, int chars) { return GetClassNameA(ToHwnd(window), buffer, chars); });
}

std::string Win32Desktop::UnicodeCaption(WindowHandle window) {
    return WindowText(ToHwnd(window));
}

Rect Win32Desktop::WindowRect(WindowHandle window) {
    RECT rect{};
    if (!GetWindowRect(ToHwnd(window), &rect)) return {};
    return {rect.left, rect.top, rect.right, rect.bottom};
}

ProcessId Win32Desktop::WindowProcess(WindowHandle window) {
    DWORD process = 0;
    GetWindowThreadProcessId(ToHwnd(window), &process);
    return process;
}

bool Win32Desktop::IsMinimized(WindowHandle window) {
    return IsIconic(ToHwnd(window)) != 0;
}

bool Win32Desktop::IsMaximized(WindowHandle window) {
    return IsZoomed(ToHwnd(window)) != 0;
}

bool Win32Desktop::IsWindowAlive(WindowHandle window) {
    return window != 0 && IsWindow(ToHwnd(window)) != 0;
}

bool Win32Desktop::WaitUntilReady(WindowHandle window, std::uint32_t limitMs) {
    const HWND hwnd = ToHwnd(window);
    const DWORD start = GetTickCount();
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, limitMs, &answer) == 0) return false;
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    // This program's own thread is the one waiting: it is ready by definition.
    if (process == 0 || process == GetCurrentProcessId()) return true;
    const HANDLE handle = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, process);
    if (handle == nullptr) return true;  // not ours to ask; it answered messages
    const DWORD elapsed = GetTickCount() - start;
    const DWORD result = WaitForInputIdle(handle, elapsed < limitMs ? limitMs - elapsed : 0);
    CloseHandle(handle);
    return result != WAIT_TIMEOUT;
}

Rect Win32Desktop::ClientArea(WindowHandle window) {
    RECT client{};
    if (!GetClientRect(ToHwnd(window), &client)) return {};
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    MapWindowPoints(ToHwnd(window), nullptr, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

bool Win32Desktop::IsVisible(WindowHandle window) {
    return IsWindowVisible(ToHwnd(window)) != 0;
}

bool Win32Desktop::BringToForeground(WindowHandle window) {
    HWND hwnd = ToHwnd(window);
    // A window of this thread that is not on the screen yet (a popup menu
    // during its creation) cannot take the keyboard: activated now, it would
    // leave the keyboard with no window at all. It comes to the front when
    // this thread next dispatches messages, by which time it is shown.
    if (IsWindow(hwnd) && !IsWindowVisible(hwnd) &&
        GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
        return PostMessageA(window_.Handle(), kBringToFront, 0, reinterpret_cast<LPARAM>(hwnd)) != 0;
    return ForceForeground(hwnd);
}

bool Win32Desktop::MoveWindowTo(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, bool repaint) {
    return MoveWindow(ToHwnd(window), x, y, width, height, repaint ? TRUE : FALSE) != 0;
}

void Win32Desktop::SendSystemCommand(WindowHandle window, std::uint32_t command) {
    SendMessageA(ToHwnd(window), WM_SYSCOMMAND, command, 0);
}

bool Win32Desktop::PostSystemCommand(WindowHandle window, std::uint32_t command) {
    return PostMessageA(ToHwnd(window), WM_SYSCOMMAND, command, 0) != 0;
}

}  // namespace dexlane::win32
