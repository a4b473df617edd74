#include "platform/win32/message_loop.h"

namespace dexlane::win32 {
namespace {

// A menu of this thread is open (a popup menu or the menu bar): the menu's
// own loop reads the mouse and the keys from the queue.
bool MenuTracking() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE) != 0;
}

}  // namespace

void MessageLoop::Handle(MSG& message) {
    if (filter_ && filter_(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool MessageLoop::PumpPending() {
    // The cheapest look there is: one call, where the menu check and a look
    // into the queue are two round trips to the window system even when the
    // queue is empty, as it is at most inputs of a playback. The high word
    // names what is in the queue now, sent messages and due timers included.
    if (HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0) return false;
    MSG message;
    // A hook event delivered inside the menu's loop pumps messages; taking the
    // menu's keys and clicks away then would leave it open and deaf while it
    // holds the mouse. Messages sent by other threads are still answered.
    if (MenuTracking()) {
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        return true;  // nothing is known of the queue: no leaving out of the next pump
    }
    bool handled = false;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return handled;
        }
        Handle(message);
        handled = true;
    }
    return handled;
}

bool MessageLoop::RunUntil(const std::function<bool()>& done) {
    MSG message;
    while (!done()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (got == -1) return false;  // only with an invalid window filter, which we never pass
        Handle(message);
    }
    return true;
}

}  // namespace dexlane::win32
