// The program's message loops. Every loop of the user-interface thread goes
// through one MessageLoop so that the toolkit's pre-translate filter (dialog
// keys of its forms) applies everywhere, in the main loop, in modal forms and
// in the core's PumpMessages calls alike. Hook events reach the core through
// messages to the desktop's hidden window, so any of these loops delivers them.
#pragma once

#include <windows.h>

#include <functional>

namespace dexlane::win32 {

class MessageLoop {
public:
    // Returns true when it has handled the message itself (for example with
    // IsDialogMessage); the message is then neither translated nor dispatched.
    using Filter = std::function<bool(MSG& message)>;

    void SetPreTranslateFilter(Filter filter) { filter_ = std::move(filter); }

    // Translates and dispatches every message already queued, then returns.
    // A WM_QUIT found on the way is put back for the outermost loop and ends
    // the pumping. While a menu of the thread is open it only answers sent
    // messages: the menu's own loop takes the rest. True when it handled a
    // message, or a menu was open.
    bool PumpPending();

    // Waits for and handles messages until done() holds (checked before each
    // wait and after each message). Returns false when WM_QUIT arrived first;
    // the quit is posted again so that enclosing loops end too.
    bool RunUntil(const std::function<bool()>& done);

private:
    void Handle(MSG& message);

    Filter filter_;
};

}  // namespace dexlane::win32
