#include "platform/win32/message_window.h"

namespace dexlane::win32 {
namespace {

void RegisterClassOnce(WNDPROC procedure) {
    WNDCLASSEXA windowClass{};
    if (GetClassInfoExA(GetModuleHandleA(nullptr), MessageWindow::kClassName, &windowClass)) return;
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = MessageWindow::kClassName;
    RegisterClassExA(&windowClass);
}

}  // namespace

MessageWindow::MessageWindow() {
    RegisterClassOnce(&MessageWindow::WindowProc);
    window_ = CreateWindowExA(0, MessageWindow::kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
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
            const Handler handler = found->second;
            handler(wParam, lParam);
            return 0;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace dexlane::win32
