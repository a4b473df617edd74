// What a playback switches in the program's own windows, and the run log it
// stamps. The shell implements it over both main windows, the tray menu, the
// after-playback timer and the status window. Every operation does nothing by
// default, so that a playback can run without any window of the program.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"
#include "platform/ui.h"

namespace dexlane {

class PlaybackWindows {
public:
    virtual ~PlaybackWindows() = default;

    // Options > "Play Mouse Move" of the Classic main window, checked from the start.
    virtual bool PlayMouseMoves() const { return true; }

    virtual void ClearFileSelections() {}   // the file lists of both main windows
    virtual void DisableCloseButtons() {}   // the Close buttons of both main windows
    virtual void EnableCloseCommands() {}   // both Close buttons and the tray's "&Close"
    virtual void DisableCloseCommands() {}  // the same three, once the close command has run
    // After the close command: the file list of the main window whose command ran.
    virtual void FocusFileList(const ui::Form& /*ownWindow*/) {}
    virtual void DisableAfterPlaybackTimer() {}
    virtual void ArmAfterPlaybackTimer() {}  // enabled, ticking every millisecond
    virtual void HideStatusWindow() {}
    virtual void ShowSettingUpStatus() {}
    virtual void ShowSuccessStatus() {}
    // Moves the status window out of the way when it lies at the point (screen
    // pixels) where the next input goes.
    virtual void KeepStatusClearOf(Point /*point*/) {}
    // A playback that repeats has begun its run of runs.
    virtual void ShowRun(std::int32_t /*run*/, std::int32_t /*runs*/) {}
    // The file that plays from now on; empty once none plays.
    virtual void ShowPlaying(const std::string& /*path*/) {}
    // Stamps the file's run-log entry; EscapePlay tells how the run ended, and
    // failure, when not empty, what went wrong.
    virtual void RecordRun(const std::string& /*path*/, const std::string& /*failure*/) {}
};

}  // namespace dexlane
