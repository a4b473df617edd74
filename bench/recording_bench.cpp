// What recording costs on the simulated desktop: one event through the hook
// procedure into the open recording file (a move, a click into a known window
// at the front and at the end of a full window table, a key), how large the
// recording file grows in a minute of busy mouse movement, and the core's own
// allocations per recorded event.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "base/app_state.h"
#include "base/own_windows.h"
#include "platform/filesystem.h"
#include "platform/sim/sim_desktop.h"
#include "platform/ui.h"
#include "recording/event_recorder.h"
#include "recording/input_hooks.h"
#include "workspace/workspace_records.h"
#include "written.h"

namespace dexlane::bench {
namespace {

constexpr const char* kRecordingFilePath = "C:\\Program Files\\Dexlane\\TempZAD.tuvo";

// A recording in progress with its hooks installed.
class Session {
public:
    Session() {
        desktop_.SetProgramFolder("C:\\Program Files\\Dexlane");
        recordMouseMove_.SetChecked(true);
        Restart();
        hooks_.CaptureLockKeyStates();
        hooks_.InstallKeyboardHook();
        hooks_.InstallMouseHook();
    }

    // A fresh, empty recording file, so that long runs do not fill the disk.
    void Restart() {
        recorder_.EndRecording();
        if (file_) MustWrite(file_->Close());
        file_ = desktop_.Files().OpenWrite(kRecordingFilePath, WriteMode::Truncate);
        recorder_.BeginRecording(*file_, desktop_.Now());
    }

    std::uint64_t FileSize() {
        MustWrite(file_->Close());
        const auto bytes = ReadAllBytes(desktop_.Files(), kRecordingFilePath);
        return bytes ? bytes->size() : 0;
    }

    sim::SimDesktop& Desktop() { return desktop_; }
    InputHooks& Hooks() { return hooks_; }
    EventRecorder& Recorder() { return recorder_; }

private:
    sim::SimDesktop desktop_;
    OwnWindows own_;
    AppState state_;
    ui::MenuItem recordMouseMove_{"mnuRecordMouseMove", "Record Mouse Move"};
    EventRecorder recorder_{desktop_, own_};
    InputHooks hooks_{desktop_, state_, recorder_, [this] { return recordMouseMove_.Checked(); }};
    std::unique_ptr<OutputStream> file_;
};

constexpr std::int64_t kEventsPerFile = 100000;

template <typename Deliver>
void RunEvents(benchmark::State& state, Session& session, Deliver deliver) {
    Tick time = session.Desktop().Now();
    std::int64_t inFile = 0;
    for (auto _ : state) {
        time += 8;
        deliver(time);
        if (++inFile == kEventsPerFile) {
            state.PauseTiming();
            session.Restart();
            inFile = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RecordMouseMove(benchmark::State& state) {
    Session session;
    MouseHookEvent event;
    event.message = wm::MouseMove;
    RunEvents(state, session, [&](Tick time) {
        event.time = time;
        event.pt.x = static_cast<std::int32_t>(time % 1000);
        session.Hooks().MouseHookProc(event);
    });
}
BENCHMARK(BM_RecordMouseMove);

// A click into a window that is entry `position` of a table of `windows`.
void BM_RecordClickInKnownWindow(benchmark::State& state) {
    Session session;
    const auto windows = static_cast<int>(state.range(0));
    std::vector<WindowHandle> handles;
    for (int i = 0; i < windows; ++i) {
        const WindowHandle window = session.Desktop().CreateTopLevelWindow(
            {.caption = "Window " + std::to_string(i), .className = "Notepad", .rect = {0, 0, 400, 300}});
        handles.push_back(window);
        for (int press = 0; press < 2; ++press) {  // met twice: its caption is frozen
            MouseHookEvent met;
            met.message = wm::LButtonDown;
            met.windowAtPoint = window;
            met.seen = session.Desktop().SeeRootOf(window);
            met.time = session.Desktop().Now();
            session.Hooks().MouseHookProc(met);
        }
    }
    session.Restart();
    MouseHookEvent event;
    event.message = wm::LButtonDown;
    event.pt = {50, 50};
    event.windowAtPoint = handles.back();
    event.seen = session.Desktop().SeeRootOf(handles.back());
    RunEvents(state, session, [&](Tick time) {
        event.time = time;
        session.Hooks().MouseHookProc(event);
    });
}
BENCHMARK(BM_RecordClickInKnownWindow)->Arg(1)->Arg(70);

void BM_RecordKeyPress(benchmark::State& state) {
    Session session;
    const WindowHandle window = session.Desktop().CreateTopLevelWindow(
        {.caption = "Untitled - Notepad", .className = "Notepad", .rect = {0, 0, 400, 300}});
    KeyboardHookEvent event;
    event.vkCode = 'A';
    event.foregroundWindow = window;
    event.seen = session.Desktop().SeeRootOf(window);
    RunEvents(state, session, [&](Tick time) {
        event.time = time;
        session.Hooks().KeyboardHookProc(event);
    });
}
BENCHMARK(BM_RecordKeyPress);

// A user moving the mouse without a break for one virtual minute, one move
// every `interval` milliseconds: the size of the recording file it makes.
void BM_MinuteOfBusyMouseMovement(benchmark::State& state) {
    const auto interval = static_cast<std::uint32_t>(state.range(0));
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        Session session;
        for (std::uint32_t elapsed = 0; elapsed < 60000; elapsed += interval) {
            session.Desktop().AdvanceBy(interval);
            session.Desktop().UserMoveMouse({static_cast<std::int32_t>(elapsed % 1000), 300});
        }
        bytes = session.FileSize();
    }
    state.counters["file_bytes_per_minute"] = static_cast<double>(bytes);
    state.counters["records_per_minute"] = static_cast<double>(bytes / kMouseEventSize);
}
BENCHMARK(BM_MinuteOfBusyMouseMovement)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// The user moving the mouse, clicking and typing in Notepad while a recording
// runs, as the simulated system delivers it to the hooks: the core's own
// allocations for it, after the window has been met once.
void BM_RecordingCoreAllocations(benchmark::State& state) {
    const std::int64_t events = state.range(0);
    Session session;
    sim::SimDesktop& desktop = session.Desktop();
    desktop.KeepHistory(false);
    const WindowHandle notepad = desktop.CreateTopLevelWindow(
        {.caption = "Untitled - Notepad", .className = "Notepad", .rect = {0, 0, 400, 300}});
    const auto input = [&](std::int64_t i) {
        desktop.AdvanceBy(8);
        switch (i % 4) {
            case 0:
                desktop.UserMoveMouse({static_cast<std::int32_t>(i % 400), 150});
                break;
            case 1:
                desktop.UserClick({200, 150});
                break;
            default:
                desktop.UserTypeKey('A' + static_cast<std::uint32_t>(i % 26));
                break;
        }
    };
    for (std::int64_t i = 0; i < 8; ++i) input(i);
    for (auto _ : state) {
        CountCoreAllocations(state, events, [&] {
            for (std::int64_t i = 0; i < events; ++i) input(i);
        });
    }
    benchmark::DoNotOptimize(notepad);
}
BENCHMARK(BM_RecordingCoreAllocations)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dexlane::bench
