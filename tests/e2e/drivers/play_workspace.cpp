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

#include "base/app_state.h"
#include "base/own_windows.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_toolkit.h"
#include "playback/playback.h"
#include "recording/event_recorder.h"
#include "recording/input_hooks.h"
#include "shell/hook_escape_watch.h"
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
    if (!path.empty()) (void)WriteAllBytes(files, path, "ready");  // the test waits for it and says so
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
    // This program has no window of its own for a playback to leave alone.
    OwnWindows ownWindows;
    EventRecorder recorder(desktop, ownWindows);
    InputHooks hooks(desktop, state, recorder, [] { return false; });  // they only watch ESC here
    HookEscapeWatch escapeWatch(hooks);
    PlaybackWindows noWindows;
    Playback playback(desktop, toolkit, state, ownWindows, escapeWatch, noWindows);
    PlaybackDriver& driver = playback.driver;
    ui::Form closingWindow(toolkit, "play_workspace", "", 0, 0);  // never shown

    const FileStatus opened = driver.OpenFile({.path = options.workspace});
    const std::int32_t version = playback.engine.session.FormatVersion();
    if (opened != FileStatus::Ok) {
        std::fprintf(stderr, "cannot open %s: %s\n", options.workspace.c_str(), Describe(opened));
        return 1;
    }
    if (version != kFormatVersion2 && version != kFormatVersion3) {
        std::fprintf(stderr, "unplayable version %d\n", static_cast<int>(version));
        return 1;
    }

    driver.ArmPlayback();
    driver.SetUpPlayback();
    Touch(desktop.Files(), options.readyFile);
    driver.RunInterpreter();
    driver.EndPlayback();
    std::printf("EscapePlay=%d\n", state.EscapePlay ? 1 : 0);
    std::fflush(stdout);

    if (!options.closeAfterFile.empty()) {
        WaitForFile(desktop, options.closeAfterFile);
        playback.engine.openedApplications.CloseOpenedApplications(closingWindow);
        std::printf("closed\n");
        std::fflush(stdout);
    }
    return 0;
}
