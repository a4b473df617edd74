// libFuzzer target: any text as the command line after the program's path, as
// a shortcut or a scheduled task passes it, taken apart and played on the
// simulated desktop. Whatever it says, the path it names is played or refused
// with a message, and the program is idle afterwards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "playback/playback.h"
#include "playback/playback_driver.h"
#include "recording/event_recorder.h"
#include "recording/input_hooks.h"
#include "shell/app_state.h"
#include "shell/command_line.h"
#include "shell/form1.h"
#include "shell/own_windows.h"
#include "workspace/memory_streams.h"
#include "workspace/version_manager.h"
#include "workspace/workspace_writer.h"

namespace {

using namespace dexlane;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> path = WorkspacePathOfCommandLine(text);
    if (!path) {
        if (!text.empty()) std::abort();
        return 0;
    }
    if (path->size() > text.size()) std::abort();

    sim::SimDesktop desktop;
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
    // One file that a path may name: a short recording into Notepad.
    desktop.StartApplication("C:\\WINDOWS\\notepad.exe",
                             {.caption = "Untitled - Notepad", .className = "Notepad"});
    const std::string macros = JoinPath(desktop.ProgramFolder(), "My Macros");
    desktop.SimFiles().CreateFolders(macros);
    MemoryOutputStream file;
    WriteVersionHeader(file);
    WriteWindowRecord(file, {1, "Untitled - Notepad", "Notepad", 10, 10, 300, 400, false, false});
    WriteLockKeyRecord(file, false, false);
    WriteKeyboardEvent(file, 1, 'A', 0, 0, 5);
    WriteKeyboardEvent(file, 1, 'A', 1, 0, 5);
    WriteAllBytes(desktop.Files(), JoinPath(macros, "morning.dxln"), file.Bytes());

    state.AppIdle = true;
    driver.PlayWorkspaceFile(*path);
    if (!state.AppIdle || state.PlaybackActive || desktop.InstalledKeyboardHooks() != 0) std::abort();
    if (surroundings.runs > 1) std::abort();
    return 0;
}
