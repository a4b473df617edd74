// A playback on the real desktop through the playback driver's phases, without
// the password step and the main windows: the format version is read, the
// desktop bookkeeping taken, the keyboard hook installed in its ESC-watching
// mode, the file handed to the interpreter of its version, and the bookkeeping
// taken again afterwards.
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
#include "playback/playback_driver.h"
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

// Of the user interface around a playback, this program has Form1's Close
// button, which the close command needs.
class CloseButtonOnly : public PlaybackSurroundings {
public:
    explicit CloseButtonOnly(Form1& form1) : form1_(form1) {}
    void ClearFileSelections() override {}
    void DisableCloseButtons() override { form1_.CloseButton.SetEnabled(false); }
    void EnableCloseCommands() override { form1_.CloseButton.SetEnabled(true); }
    void DisableAfterPlaybackTimer() override {}
    void ArmAfterPlaybackTimer() override {}
    void HideStatusWindow() override {}
    void ShowSettingUpStatus() override {}
    void ShowSuccessStatus() override {}
    void RecordRun(const std::string&) override {}

private:
    Form1& form1_;
};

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
    CloseButtonOnly surroundings(form1);
    PlaybackDriver driver(desktop, toolkit, state, playback, hooks, versions, surroundings);

    state.CurrentWorkspacePath = options.workspace;
    const std::int32_t version = versions.DetectFormatVersion(options.workspace);
    if (version != kFormatVersion2 && version != kFormatVersion3) {
        std::fprintf(stderr, "unplayable version %d\n", static_cast<int>(version));
        return 1;
    }

    driver.ArmPlayback();
    driver.SetUpPlayback();
    Touch(desktop.Files(), options.readyFile);
    driver.RunInterpreter(version);
    driver.EndPlayback();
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
