// What playing costs on the simulated desktop with every recorded pause zero:
// the interpreter's time per event (reading the record, the ESC poll, the
// message processing and the injected input), the peak memory of playing
// files of ten thousand and of a million events, and the core's own
// allocations per event, none of which may grow with the file since only the
// current record is ever held. (The peak's growth of about 1 MB, the same for
// both sizes, is the simulation's timeline, which ForgetfulDesktop lets grow
// to 4096 entries before it forgets them.)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "allocation_count.h"
#include "base/app_state.h"
#include "base/own_windows.h"
#include "platform/filesystem.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "playback/playback.h"
#include "workspace/workspace_records.h"
#include "workspace/workspace_writer.h"
#include "written.h"

namespace dexlane::bench {
namespace {

constexpr const char* kFolder = "C:\\Program Files\\Dexlane\\My Macros";
constexpr const char* kPath = "C:\\Program Files\\Dexlane\\My Macros\\bench.dxln";

// The simulated desktop forgets its timeline as it goes, so that what is
// measured is the playback's memory, not the log of a million inputs.
class ForgetfulDesktop : public sim::SimDesktop {
public:
    void PumpMessages() override {
        sim::SimDesktop::PumpMessages();
        if (Log().Entries().size() > kKeptEntries) Log().Clear();
    }

private:
    static constexpr std::size_t kKeptEntries = 4096;
};

// Keys for a window recorded without caption (never searched, so the input
// goes to the foreground), mouse moves and clicks on the taskbar, all without
// delay: the interpreter's own work for every kind of event.
void WriteWorkspace(FileSystem& files, std::int64_t events) {
    std::unique_ptr<OutputStream> out = files.OpenWrite(kPath, WriteMode::Truncate);
    MustWrite(WriteVersionHeader(*out));
    WindowRecord window;
    window.WindowCounter = 1;
    window.WindowClass = "Edit";
    MustWrite(WriteWindowRecord(*out, window));
    MustWrite(WriteLockKeyRecord(*out, false, false));
    for (std::int64_t i = 0; i < events; ++i) {
        const auto step = static_cast<std::int32_t>(i % 4);
        const auto x = static_cast<std::int32_t>(i % 1000);
        switch (step) {
            case 0:
                MustWrite(WriteEvent(*out, KeyboardEventRecord{1, 'A' + x % 26, 0, 0, 0}));
                break;
            case 1:
                MustWrite(WriteEvent(*out, KeyboardEventRecord{1, 'A' + (x - 1) % 26, 1, 0, 0}));
                break;
            case 2:
                MustWrite(WriteEvent(*out, MouseEventRecord{kWindowIdMouseMove, x, 300, 0, 0, 0, 0}));
                break;
            default:
                MustWrite(
                    WriteEvent(*out, MouseEventRecord{kWindowIdShell, x, 760, i % 8 == 3 ? 1 : 2, 0, 0, 0}));
                break;
        }
    }
    out->Close();
}

// Peak resident memory since the last reset, in KiB (Linux).
long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// Starts a new peak at the current resident size.
void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Program {
    ForgetfulDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    AppState state;
    OwnWindows ownWindows;
    Playback playback{desktop, toolkit, state, ownWindows};  // without windows: mouse moves play

    explicit Program(std::int64_t events) {
        MustWrite(desktop.SimFiles().CreateFolders(kFolder) == FileStatus::Ok);
        WriteWorkspace(desktop.Files(), events);
    }
    void Play() {
        state.EscapePlay = false;
        playback.engine.windows.PlayTimeWindowCount = 0;
        playback.engine.eventReplay.DesktopShown = false;
        if (playback.engine.session.Open({.path = kPath}) != FileStatus::Ok)
            throw std::runtime_error("the benchmark file cannot be opened");
        playback.engine.interpreter.Play();
        if (state.EscapePlay) throw std::runtime_error("the benchmark playback was stopped");
    }
};

void BM_PlaybackCostPerEvent(benchmark::State& state) {
    const std::int64_t events = state.range(0);
    Program program(events);
    for (auto _ : state) program.Play();
    state.SetItemsProcessed(state.iterations() * events);
    state.counters["per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations() * events),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlaybackCostPerEvent)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PlaybackPeakMemory(benchmark::State& state) {
    const std::int64_t events = state.range(0);
    Program program(events);
    long growth = 0;
    for (auto _ : state) {
        const long before = ResidentKiB();
        ResetPeakResident();
        program.Play();
        growth = PeakResidentKiB() - before;
    }
    state.SetItemsProcessed(state.iterations() * events);
    state.counters["file_KiB"] =
        static_cast<double>(program.desktop.Files().OpenRead(kPath)->Size()) / 1024.0;
    state.counters["peak_growth_KiB"] = static_cast<double>(growth);
}
BENCHMARK(BM_PlaybackPeakMemory)->Arg(10000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The core's own allocations during a playback, after a first playback has
// made whatever a playback keeps between runs.
void BM_PlaybackCoreAllocations(benchmark::State& state) {
    const std::int64_t events = state.range(0);
    Program program(events);
    program.Play();
    for (auto _ : state) CountCoreAllocations(state, events, [&] { program.Play(); });
}
BENCHMARK(BM_PlaybackCoreAllocations)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dexlane::bench
