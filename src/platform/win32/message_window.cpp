#include "platform/win32/message_window.h"

namespace dexlane::win32 {
namespace {

void RegisterClassOnce(const char* className, WNDPROC procedure) {
    WNDCLASSEXA windowClass{};
    if (GetClassInfoExA(GetModuleHandleA(nullptr), className, &windowClass)) return;
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassExA(&windowClass);
}

}  // namespace

MessageWindow::MessageWindow(const char* className, Kind kind) {
    RegisterClassOnce(className, &MessageWindow::WindowProc);
    // A tool window stays off the taskbar and the Alt+Tab list, should it ever be shown.
    window_ = CreateWindowExA(kind == Kind::HiddenTopLevel ? WS_EX_TOOLWINDOW : 0, className, "", WS_POPUP, 0, 0,
                              0, 0, kind == Kind::MessageOnly ? HWND_MESSAGE : nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    // Messages of the creation itself find no owner yet and get the default handling.
    if (window_) SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageWindow::~MessageWindow() {
    if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK MessageWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* owner = reinterpret_cast<MessageWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (owner) {
        const auto found = owner->handlers_.find(message);
        if (found != owner->handlers_.end()) {
            // A copy: the handler may replace itself while it runs.
            const AnsweringHandler handler = found->second;
            return handler(wParam, lParam);
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace dexlane::win32
