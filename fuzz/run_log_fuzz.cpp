// libFuzzer target: any bytes as the run log "dxlnlog.txt", pruned to the
// listed files and rewritten by two playbacks on the simulated desktop.
// Whatever the log held, both playbacks end up in it, and the line splitter
// reads back every entry the rewrite wrote as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/app_state.h"
#include "library/run_log_file.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"

namespace {

using namespace dexlane;

// A name with a comma is written in double quotes.
const std::string kNames[] = {"morning.dxln", "a, b.dxln"};

std::size_t Entries(const std::vector<RunLogEntry>& log, const std::string& name, const char* status) {
    std::size_t found = 0;
    for (const RunLogEntry& entry : log) {
        if (entry.LoggedFileName != name) continue;
        if (entry.RunStatus != status) std::abort();
        ++found;
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sim::SimDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    AppState state;
    RunLogFile runLog{desktop, toolkit, state};
    const std::string macros = JoinPath(desktop.ProgramFolder(), "My Macros");
    if (desktop.SimFiles().CreateFolders(macros) != FileStatus::Ok) std::abort();
    for (const std::string& name : kNames)
        if (WriteAllBytes(desktop.Files(), JoinPath(macros, name), "x") != FileStatus::Ok) std::abort();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (WriteAllBytes(desktop.Files(), runLog.RunLogPath(), bytes) != FileStatus::Ok) std::abort();

    runLog.PruneRunLog([](const std::string& name) { return std::ranges::find(kNames, name) != std::end(kNames); });
    if (!runLog.RecordRun(JoinPath(macros, kNames[0]))) std::abort();
    state.EscapePlay = true;
    if (!runLog.RecordRun(JoinPath(macros, kNames[1]))) std::abort();

    const auto log = runLog.ReadRunLog();
    if (!log) std::abort();
    if (Entries(*log, kNames[0], kRunComplete) == 0 || Entries(*log, kNames[1], kRunFailed) == 0)
        std::abort();
    for (const RunLogEntry& entry : *log) {
        std::string line = RunLogFile::JoinRunLogLine(entry);
        line.resize(line.size() - 2);  // CR LF
        if (RunLogFile::SplitRunLogLine(line) != entry) std::abort();
    }
    return 0;
}
