// A recording session on the real desktop, as the recording start and stop do
// it: the hooks feed the event recorder, which appends to a temporary file;
// after the stop the window table, the lock keys and the recorded events are
// saved as a workspace file.
//
// record_session.exe WORKSPACE TEMPFILE READYFILE STOPFILE [TIMEOUT_MS [BUSY_MS]]
//   Writes READYFILE once the hooks are installed and stops when STOPFILE
//   appears (or after the time-out). With BUSY_MS it first blocks for that
//   long, as a program busy with something else: the input meanwhile waits
//   for it and then arrives as one burst. It shows a small window of its own,
//   captioned "Record Session", standing for Dexlane's stop window: clicks into
//   it must not be recorded. The hook watchdog checks the hooks once a second;
//   the summary says how often it installed them again. Prints a summary line on success, and a line with
//   the 50th and 99th percentiles of the time the hook thread spent per input.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/app_state.h"
#include "base/own_windows.h"
#include "platform/filesystem.h"
#include "platform/ui.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/win32_desktop.h"
#include "recording/event_recorder.h"
#include "recording/input_hooks.h"
#include "workspace/workspace_writer.h"

namespace {

using namespace dexlane;

// The driver's own window is a bare native window; its form model only carries
// the handle, so a toolkit that does nothing is enough.
class HandleOnlyToolkit : public ui::Toolkit {
public:
    void Load(ui::Form&) override {}
    void Prepare(ui::Form&) override {}
    void Show(ui::Form&) override {}
    void Hide(ui::Form&) override {}
    void RunModal(ui::Form&) override {}
    void Close(ui::Form&) override {}
    void FormChanged(ui::Form&) override {}
    void ControlChanged(ui::Control&) override {}
    void Focus(ui::Control&) override {}
    void ShowDropDown(ui::DropDownList&, bool) override {}
    void PostToControl(ui::Control&, std::uint32_t, std::uint64_t, std::int64_t) override {}
    ui::TwipsSize OuterSize(const ui::Form& form) override { return {form.WidthTwips(), form.HeightTwips()}; }
    ui::TwipsRect WorkArea() override { return {}; }
    std::int32_t ScreenDpi() override { return 96; }
    void TimerChanged(ui::Timer&) override {}
    void TimerGone(ui::Timer&) override {}
    std::int32_t ShowMessageBox(const std::string&, const std::string&, std::uint32_t) override {
        return ui::mb::IdOk;
    }
    void PopupMenu(ui::Form&, ui::MenuItem&, const ui::MenuItem*) override {}
    void ShowBalloonTip(ui::TextBox&, const std::string&, const std::string&) override {}
    void Quit() override {}
    void BeginChanges() override {}
    void EndChanges() override {}
};

class StopWindowStandIn : public ui::Form {
public:
    explicit StopWindowStandIn(ui::Toolkit& toolkit)
        : ui::Form(toolkit, "StopWindow", "Record Session", 0, 0) {}
};

HWND CreateOwnWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "RecordSessionWindow";
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(WS_EX_TOPMOST, "RecordSessionWindow", "Record Session",
                                  WS_POPUP | WS_BORDER | WS_VISIBLE, 900, 700, 200, 120, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    return window;
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SaveWorkspace(FileSystem& files, const std::string& path, const std::string& tempPath,
                   const EventRecorder& recorder, const InputHooks& hooks) {
    const std::optional<std::string> events = ReadAllBytes(files, tempPath);
    if (!events) return false;
    std::unique_ptr<OutputStream> out = files.OpenWrite(path, WriteMode::Truncate);
    if (!out) return false;
    const auto bytes = std::as_bytes(std::span(events->data(), events->size()));
    const bool written = WriteVersionHeader(*out) &&
                         WriteWindowRecords(*out, recorder.RecordedWindows(), &RecordTimeWindow::record) &&
                         WriteLockKeyRecord(*out, hooks.CapsLockOn(), hooks.NumLockOn()) && out->Write(bytes);
    return out->Close() && written;
}

// "hook calls=N p50_us=X p99_us=Y max_us=Z", or "hook calls=0".
void PrintHookCallTimes(std::vector<double> durations) {
    if (durations.empty()) {
        std::printf("hook calls=0\n");
        return;
    }
    std::sort(durations.begin(), durations.end());
    const auto at = [&](double share) {
        return durations[std::min(durations.size() - 1,
                                  static_cast<std::size_t>(share * static_cast<double>(durations.size())))];
    };
    std::printf("hook calls=%zu p50_us=%.1f p99_us=%.1f max_us=%.1f\n", durations.size(), at(0.50), at(0.99),
                durations.back());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: record_session WORKSPACE TEMPFILE READYFILE STOPFILE [TIMEOUT_MS [BUSY_MS]]\n");
        return 2;
    }
    const std::string workspacePath = argv[1], tempPath = argv[2], readyPath = argv[3], stopPath = argv[4];
    const DWORD timeoutMs = argc > 5 ? static_cast<DWORD>(std::strtoul(argv[5], nullptr, 10)) : 60000;
    const DWORD busyMs = argc > 6 ? static_cast<DWORD>(std::strtoul(argv[6], nullptr, 10)) : 0;

    win32::MessageLoop loop;
    win32::Win32Desktop desktop(loop);
    HandleOnlyToolkit toolkit;
    StopWindowStandIn stopWindow(toolkit);
    HWND ownWindow = CreateOwnWindow();
    stopWindow.AttachWindow(reinterpret_cast<WindowHandle>(ownWindow), true);
    OwnWindows own;
    own.stopWindow = &stopWindow;

    AppState state;
    EventRecorder recorder(desktop, own);
    InputHooks hooks(desktop, state, recorder, [] { return true; });  // moves are recorded

    FileSystem& files = desktop.Files();
    std::unique_ptr<OutputStream> recordingFile = files.OpenWrite(tempPath, WriteMode::Truncate);
    if (!recordingFile) {
        std::fprintf(stderr, "cannot create %s\n", tempPath.c_str());
        return 1;
    }

    // The start steps of a recording, in their order.
    recorder.BeginRecording(*recordingFile, desktop.TickCount());
    state.PlaybackActive = false;
    hooks.CaptureLockKeyStates();
    hooks.InstallKeyboardHook();
    hooks.InstallMouseHook();
    if (hooks.MouseHookHandle() == 0 || !hooks.IsKeyboardHookInstalled()) {
        std::fprintf(stderr, "the hooks could not be installed\n");
        return 1;
    }
    if (WriteAllBytes(files, readyPath, "ready") != FileStatus::Ok) return 1;
    Sleep(busyMs);

    // A thread timer wakes the loop up to look for the stop file.
    SetTimer(nullptr, 0, 50, nullptr);
    const DWORD started = GetTickCount();
    DWORD watched = started;
    loop.RunUntil([&] {
        // The hook watchdog's check, once a second as the program makes it.
        if (GetTickCount() - watched >= 1000) {
            watched = GetTickCount();
            hooks.WatchHooks();
        }
        return FileExists(stopPath) || GetTickCount() - started > timeoutMs;
    });

    const std::vector<double> hookCallTimes = desktop.HookCallMicroseconds();
    // The stop steps: the hooks go (and their thread with them) before the file is closed.
    hooks.RemoveMouseHook();
    hooks.RemoveKeyboardHook();
    recorder.EndRecording();
    const bool closed = recordingFile->Close();
    DestroyWindow(ownWindow);

    if (!closed || recorder.RecordingFileFailed()) {
        std::fprintf(stderr, "the recording file could not be written\n");
        return 1;
    }
    if (!SaveWorkspace(files, workspacePath, tempPath, recorder, hooks)) {
        std::fprintf(stderr, "cannot write %s\n", workspacePath.c_str());
        return 1;
    }
    std::printf("recorded windows=%d overflowed=%d timedout=%d reinstalled=%d\n",
                recorder.RecordedWindowCount(), recorder.WindowTableOverflowed() ? 1 : 0,
                FileExists(stopPath) ? 0 : 1, hooks.HookReinstallCount());
    PrintHookCallTimes(hookCallTimes);
    return 0;
}
