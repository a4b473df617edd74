// The flags and values that several modules share. One instance lives in the
// application object; modules receive a reference to it.
#pragma once

#include <string>

namespace dexlane {

// The values of ViewCategory and ViewType, as "SETTINGS.INI" stores them.
inline constexpr const char* kViewFunky = "Funky";  // the Aqua look
inline constexpr const char* kViewClassic = "Classic";
inline constexpr const char* kViewBasic = "Basic";
inline constexpr const char* kViewAdvanced = "Advanced";

struct AppState {
    bool AppIdle = true;          // neither a recording nor a playback is in progress
    bool PlaybackActive = false;  // a playback runs; the keyboard hook then only watches ESC
    bool EscapePlay = false;      // stop request of the current playback
    bool PlayFileClosed = true;   // the workspace file being played is closed
    std::string CurrentWorkspacePath;
    std::string MacroFolder;   // program folder + "\My Macros"
    std::string ViewCategory;  // "Funky" (Aqua) or "Classic"
    std::string ViewType;      // "Basic" or "Advanced"
};

}  // namespace dexlane
