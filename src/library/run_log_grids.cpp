#include "library/run_log_grids.h"

#include <optional>

namespace dexlane {

RunLogGrids::RunLogGrids(RunLogFile& file, ui::Toolkit& toolkit, const MainWindows& windows)
    : file_(file), toolkit_(toolkit), classic_(windows.classic), aqua_(windows.aqua) {}

void RunLogGrids::RecordRun(const std::string& path, const std::string& failure) {
    if (file_.RecordRun(path, failure)) ShowRunLogInGrids();
}

void RunLogGrids::ResetRunLogEntry(const std::string& path) {
    if (file_.ResetRunLogEntry(path)) ShowRunLogInGrids();
}

std::int32_t RunLogGrids::ListedFileCount() const {
    return static_cast<std::int32_t>(classic_.fileList.Items().size());
}

// One pass over the listed files, so that matching the log against them is
// linear in both: a library of thousands of files and a log of as many lines.
std::unordered_map<std::string, std::vector<std::int32_t>> RunLogGrids::ListedRowsByName() const {
    std::unordered_map<std::string, std::vector<std::int32_t>> rows;
    const std::int32_t listed = ListedFileCount();
    for (std::int32_t row = 1; row <= listed; ++row)
        rows[classic_.fileGrid.TextMatrix(row, 0)].push_back(row);
    return rows;
}

void RunLogGrids::PruneRunLog() {
    const auto listed = ListedRowsByName();
    file_.PruneRunLog([&](const std::string& name) { return listed.contains(name); });
}

void RunLogGrids::ShowRunLogInGrids() {
    const std::optional<std::vector<RunLogEntry>> entries = file_.ReadRunLog();
    if (!entries) return;
    const auto listed = ListedRowsByName();
    const ui::ChangeBatch batch(toolkit_);  // the grids redraw once, not per row
    for (const RunLogEntry& entry : *entries) {
        const auto rows = listed.find(entry.LoggedFileName);
        if (rows == listed.end()) continue;
        for (const std::int32_t row : rows->second) {
            for (ui::Grid* grid : {&classic_.fileGrid, &aqua_.fileGrid}) {
                grid->SetTextMatrix(row, 1, entry.LastRunTime);
                grid->SetTextMatrix(row, 2, entry.RunStatus);
            }
        }
    }
}

}  // namespace dexlane
