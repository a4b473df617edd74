// libFuzzer target: any bytes played as a workspace file by the interpreters
// on the simulated desktop, started as the playback driver starts them, with a
// Notepad window for the recorded windows to match. Pauses take no time.
// Whatever the file holds, the playback must end, and leave no key or mouse
// button held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "playback/playback.h"
#include "recording/event_recorder.h"
#include "recording/input_hooks.h"
#include "shell/app_state.h"
#include "shell/form1.h"
#include "shell/own_windows.h"
#include "workspace/version_manager.h"

namespace {

using namespace dexlane;

class InstantDesktop : public sim::SimDesktop {
public:
    void Pause(std::uint32_t /*milliseconds*/) override { sim::SimDesktop::Pause(0); }
};

constexpr const char* kFolder = "C:\\Program Files\\Dexlane\\My Macros";
constexpr const char* kPath = "C:\\Program Files\\Dexlane\\My Macros\\fuzz.dxln";

bool AnyKeyOrButtonHeld(Desktop& desktop) {
    for (std::int32_t virtualKey = 1; virtualKey < 256; ++virtualKey) {
        if (desktop.KeyState(virtualKey) < 0) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InstantDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    AppState state;
    Form1 form1{toolkit};
    OwnWindows ownWindows{&form1};
    EventRecorder recorder{desktop, ownWindows};
    InputHooks hooks{desktop, state, recorder, form1.mnuRecordMouseMove};
    CloseCommandControls closeControls;
    Playback playback{desktop, toolkit, state, ownWindows, form1, closeControls};
    desktop.StartApplication("C:\\WINDOWS\\notepad.exe",
                             {.caption = "Untitled - Notepad", .className = "Notepad"});

    desktop.SimFiles().CreateFolders(kFolder);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (WriteAllBytes(desktop.Files(), kPath, bytes) != FileStatus::Ok) std::abort();
    state.CurrentWorkspacePath = kPath;
    VersionManager versions(desktop.Files(), state, toolkit);
    const std::int32_t version = versions.DetectFormatVersion(kPath);
    if (version != kFormatVersion2 && version != kFormatVersion3) return 0;  // the driver refuses it

    desktop.AsyncKeyState(static_cast<std::int32_t>(vk::Escape));
    playback.injector.MouseButtonsSwapped = desktop.SystemMetric(sm::SwapButton);
    state.PlaybackActive = true;
    state.EscapePlay = false;
    state.AppIdle = false;
    playback.openedApplications.SnapshotWindows(playback.openedApplications.WindowsBeforePlay);
    hooks.InstallKeyboardHook();
    playback.eventManager.ProcessesAtStart = playback.eventManager.SnapshotProcesses();
    if (version == kFormatVersion3) {
        playback.eventReader.PlayVersion3();
    } else {
        playback.eventReader.PlayVersion2();
    }
    hooks.RemoveKeyboardHook();
    state.PlaybackActive = false;

    if (!state.PlayFileClosed || AnyKeyOrButtonHeld(desktop)) std::abort();
    return 0;
}
