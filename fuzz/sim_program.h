// The playback side of the program on a fresh simulated desktop, for the fuzz
// targets: the modules the playback driver needs, the driver itself with
// surroundings that do nothing, and a Notepad window for recorded windows to
// match. Pauses take no time.
#pragma once

#include <string>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "playback/playback.h"
#include "playback/playback_driver.h"
#include "recording/event_recorder.h"
#include "recording/input_hooks.h"
#include "shell/app_state.h"
#include "shell/form1.h"
#include "shell/own_windows.h"
#include "workspace/version_manager.h"

namespace dexlane::fuzzing {

class InstantDesktop : public sim::SimDesktop {
public:
    void Pause(std::uint32_t /*milliseconds*/) override { sim::SimDesktop::Pause(0); }
};

class NoSurroundings : public PlaybackSurroundings {
public:
    void ClearFileSelections() override {}
    void DisableCloseButtons() override {}
    void EnableCloseCommands() override {}
    void DisableAfterPlaybackTimer() override {}
    void ArmAfterPlaybackTimer() override {}
    void HideStatusWindow() override {}
    void ShowSettingUpStatus() override {}
    void ShowSuccessStatus() override {}
    void RecordRun(const std::string&) override { ++runs; }
    int runs = 0;
};

struct SimProgram {
    SimProgram() {
        desktop.StartApplication("C:\\WINDOWS\\notepad.exe",
                                 {.caption = "Untitled - Notepad", .className = "Notepad"});
        desktop.SimFiles().CreateFolders(MacroFolder());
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
    Form1 form1{toolkit};
    OwnWindows ownWindows{&form1};
    EventRecorder recorder{desktop, ownWindows};
    InputHooks hooks{desktop, state, recorder, form1.mnuRecordMouseMove};
    CloseCommandControls closeControls;
    Playback playback{desktop, toolkit, state, ownWindows, form1, closeControls};
    VersionManager versions{desktop.Files(), state, toolkit};
    NoSurroundings surroundings;
    PlaybackDriver driver{desktop, toolkit, state, playback, hooks, versions, surroundings};
};

}  // namespace dexlane::fuzzing
