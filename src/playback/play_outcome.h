// How a playback ended, as far as a script or a scheduler needs to tell.
#pragma once

namespace dexlane {

enum class PlayOutcome {
    Complete,
    FileUnusable,      // cannot be opened, is damaged, holds no recording, or has an unknown version
    PasswordNotGiven,  // cancelled, wrong, or nobody answered in time
    Stopped,           // ESC, or the program's end
    WindowNotFound,    // a recorded window (or a web page) did not turn up
    InputBlocked,      // Windows did not let the input through
};

}  // namespace dexlane
