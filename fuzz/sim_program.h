// The playback side of the program on a fresh simulated desktop, for the fuzz
// targets: the playback with no window of the program around it, and a
// Notepad window for recorded windows to match. Pauses take no time.
#pragma once

#include <cstdlib>
#include <string>

#include "base/app_state.h"
#include "base/own_windows.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "playback/escape_watch.h"
#include "playback/playback.h"

namespace dexlane::fuzzing {

class InstantDesktop : public sim::SimDesktop {
public:
    void Pause(std::uint32_t /*milliseconds*/) override { sim::SimDesktop::Pause(0); }
};

// The program's windows as the playback sees them: none, and a count of the
// run-log stamps.
class NoWindows : public PlaybackWindows {
public:
    void RecordRun(const std::string&, const std::string&) override { ++runs; }
    int runs = 0;
};

struct SimProgram {
    SimProgram() {
        desktop.StartApplication("C:\\WINDOWS\\notepad.exe",
                                 {.caption = "Untitled - Notepad", .className = "Notepad"});
        if (desktop.SimFiles().CreateFolders(MacroFolder()) != FileStatus::Ok) std::abort();
        state.AppIdle = true;
    }
    std::string MacroFolder() { return JoinPath(desktop.ProgramFolder(), "My Macros"); }
    // True when no key or mouse button is held down.
    bool NothingHeld() {
        for (std::int32_t virtualKey = 1; virtualKey < 256; ++virtualKey)
            if (desktop.KeyState(virtualKey) < 0) return false;
        return true;
    }
    // The program is back where it was before the playback.
    bool IdleAfterPlayback() {
        return state.AppIdle && !state.PlaybackActive && state.PlayFileClosed &&
               desktop.InstalledKeyboardHooks() == 0 && desktop.InstalledMouseHooks() == 0 && NothingHeld();
    }

    InstantDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    AppState state;
    OwnWindows ownWindows;
    EscapeWatch noEscapeWatch;
    NoWindows surroundings;
    Playback playback{desktop, toolkit, state, ownWindows, noEscapeWatch, surroundings};
    PlaybackDriver& driver = playback.driver;
};

}  // namespace dexlane::fuzzing
