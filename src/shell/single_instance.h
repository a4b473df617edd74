// One Dexlane at a time: a newly started Dexlane ends the one already running.
// The running one is found by a top-level window titled exactly "Dexlane" (its
// main window or any of its dialogs) whose process runs the same program file;
// a window of another program with that title is never taken.
#pragma once

#include "base/own_windows.h"
#include "platform/desktop.h"

namespace dexlane {

class SingleInstance {
public:
    SingleInstance(Desktop& desktop, const OwnWindows& ownWindows);

    // Looks for another running Dexlane; its window, or 0.
    WindowHandle FindOtherInstance();
    // Ends the Dexlane found, if any: asks it to end as at its own exit, and
    // when it does not within kEndRequestWaitMs, removes its tray icon and
    // ends its process. A process that cannot be ended is left alone.
    void EndOtherInstance();
    // The Dexlane found records or saves a recording: its stop window or its
    // save dialog is up. Ending it would cost that recording.
    bool OtherInstanceRecords();

    WindowHandle OtherInstanceWindow = 0;
    static constexpr std::uint32_t kEndRequestWaitMs = 5000;

private:
    bool IsOtherInstance(WindowHandle window);

    Desktop& desktop_;
    const OwnWindows& ownWindows_;
};

}  // namespace dexlane
