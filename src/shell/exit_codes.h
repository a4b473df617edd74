// The exit codes of dexlane.exe, which scripts and the task scheduler read.
// Any start without "/exit" ends with 0 unless it cannot start at all.
#pragma once

#include "playback/play_outcome.h"

namespace dexlane {

enum ExitCode : int {
    kExitComplete = 0,            // every run ended "Complete"
    kExitCannotStart = 1,         // the folder "My Macros" cannot be used
    kExitFileUnusable = 2,        // cannot be opened, damaged, holds no recording, unknown version
    kExitPasswordNotGiven = 3,    // cancelled, or nobody answered within a minute
    kExitStoppedByEscape = 4,     // ESC, or Dexlane was ended meanwhile
    kExitWindowNotFound = 5,      // a recorded window (or web page) did not turn up
    kExitInputBlocked = 6,        // Windows did not let the recorded input through
    kExitCommandLineRefused = 7,  // an unknown option, or a value out of range
    kExitOtherCopyBusy = 8,       // the running Dexlane records or saves: it is left alone
    kExitStartUpBusy = 9,         // another Dexlane started meanwhile, or did not finish its start-up
};

constexpr ExitCode ExitCodeOf(PlayOutcome outcome) {
    switch (outcome) {
        case PlayOutcome::Complete:
            return kExitComplete;
        case PlayOutcome::FileUnusable:
            return kExitFileUnusable;
        case PlayOutcome::PasswordNotGiven:
            return kExitPasswordNotGiven;
        case PlayOutcome::Stopped:
            return kExitStoppedByEscape;
        case PlayOutcome::WindowNotFound:
            return kExitWindowNotFound;
        case PlayOutcome::InputBlocked:
            return kExitInputBlocked;
    }
    return kExitFileUnusable;
}

}  // namespace dexlane
