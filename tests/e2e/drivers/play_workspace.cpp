// A playback on the real desktop, as the playback driver runs it: the format
// version is read, the desktop bookkeeping taken, the keyboard hook installed
// in its ESC-watching mode, the file handed to the interpreter of its version,
// and the bookkeeping taken again afterwards.
//
// play_workspace.exe WORKSPACE [--ready FILE] [--close-after FILE]
//   --ready FILE        written once the hook is installed, just before the interpreter runs
//   --close-after FILE  after the playback, waits for FILE to appear, then runs the
//                       command that closes the applications the playback opened
// Prints "EscapePlay=0" or "EscapePlay=1" when the playback has ended, and
// "closed" after the close command. Failures of the playback show their
// message box, which the test reads and closes.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/message_loop.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_toolkit.h"
#include "playback/playback.h"
#include "recording/event_recorder.h"
#include "recording/input_hooks.h"
#include "shell/app_state.h"
#include "shell/form1.h"
#include "shell/own_windows.h"
#include "workspace/version_manager.h"
#include "workspace/workspace_records.h"

namespace {

using namespace dexlane;

struct Options {
    std::string workspace;
    std::string readyFile;
    std::string closeAfterFile;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    if (argc < 2) return false;
    options.workspace = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--ready") {
            options.readyFile = argv[i + 1];
        } else if (flag == "--close-after") {
            options.closeAfterFile = argv[i + 1];
        } else {
            return false;
        }
    }
    return argc % 2 == 0;
}

void Touch(FileSystem& files, const std::string& path) {
    if (!path.empty()) WriteAllBytes(files, path, "ready");
}

void WaitForFile(Desktop& desktop, const std::string& path) {
    while (!desktop.Files().FileExists(path)) {
        desktop.PumpMessages();
        Sleep(50);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: play_workspace WORKSPACE [--ready FILE] [--close-after FILE]\n");
        return 2;
    }

    win32::MessageLoop loop;
    win32::Win32Desktop desktop(loop);
    win32::Win32Toolkit toolkit(GetModuleHandleA(nullptr), loop);
    AppState state;
    Form1 form1(toolkit);
    OwnWindows ownWindows;
    ownWindows.classicMain = &form1;
    EventRecorder recorder(desktop, ownWindows);
    InputHooks hooks(desktop, state, recorder, form1.mnuRecordMouseMove);
    CloseCommandControls closeControls;
    Playback playback(desktop, toolkit, state, ownWindows, form1, closeControls);
    VersionManager versions(desktop.Files(), state, toolkit);

    state.CurrentWorkspacePath = options.workspace;
    const std::int32_t version = versions.DetectFormatVersion(options.workspace);
    if (version != kFormatVersion2 && version != kFormatVersion3) {
        std::fprintf(stderr, "unplayable version %d\n", static_cast<int>(version));
        return 1;
    }

    // The driver's preparation, in its order.
    desktop.AsyncKeyState(static_cast<std::int32_t>(vk::Escape));
    playback.windows.PlayTimeWindowCount = 0;
    playback.injector.MouseButtonsSwapped = desktop.SystemMetric(sm::SwapButton);
    state.PlaybackActive = true;
    state.EscapePlay = false;
    state.AppIdle = false;
    form1.CloseButton.SetEnabled(false);
    playback.openedApplications.SnapshotWindows(playback.openedApplications.WindowsBeforePlay);
    playback.eventManager.DesktopShown = false;
    hooks.InstallKeyboardHook();
    playback.eventManager.ProcessesAtStart = playback.eventManager.SnapshotProcesses();
    Touch(desktop.Files(), options.readyFile);

    if (version == kFormatVersion2) {
        playback.eventReader.PlayVersion2();
    } else {
        playback.eventReader.PlayVersion3();
    }

    hooks.RemoveKeyboardHook();
    state.PlaybackActive = false;
    playback.openedApplications.SnapshotWindows(playback.openedApplications.WindowsAfterPlay);
    state.AppIdle = true;
    playback.windows.ClearMatchFlags();
    form1.CloseButton.SetEnabled(true);
    std::printf("EscapePlay=%d\n", state.EscapePlay ? 1 : 0);
    std::fflush(stdout);

    if (!options.closeAfterFile.empty()) {
        WaitForFile(desktop, options.closeAfterFile);
        playback.openedApplications.CloseOpenedApplications(form1);
        std::printf("closed\n");
        std::fflush(stdout);
    }
    return 0;
}
