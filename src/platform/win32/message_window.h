// A hidden window owned by the user-interface thread. Whatever another thread
// or the shell posts to it is handled wherever that thread dispatches
// messages: in the main loop, in modal forms, in message boxes and in popup
// menus. A message-only window hears no broadcasts; a hidden top-level window
// (never shown, without caption) does.
#pragma once

#include <windows.h>

#include <functional>
#include <map>

namespace dexlane::win32 {

class MessageWindow {
public:
    using Handler = std::function<void(WPARAM wParam, LPARAM lParam)>;
    // For a message whose result the sender reads.
    using AnsweringHandler = std::function<LRESULT(WPARAM wParam, LPARAM lParam)>;
    static constexpr const char* kClassName = "DexlaneMessageWindow";
    enum class Kind { MessageOnly, HiddenTopLevel };

    explicit MessageWindow(const char* className = kClassName, Kind kind = Kind::MessageOnly);
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;
    ~MessageWindow();

    HWND Handle() const { return window_; }
    // The message is answered 0.
    void On(UINT message, Handler handler) {
        handlers_[message] = [handler = std::move(handler)](WPARAM wParam, LPARAM lParam) -> LRESULT {
            handler(wParam, lParam);
            return 0;
        };
    }
    void Answer(UINT message, AnsweringHandler handler) { handlers_[message] = std::move(handler); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::map<UINT, AnsweringHandler> handlers_;
};

}  // namespace dexlane::win32
