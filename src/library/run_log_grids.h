// The run log as the file grids of both main windows show it: the row of each
// listed file holds its last run time and status. A change made through this
// view is shown at once.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/main_window.h"
#include "base/main_windows.h"
#include "library/run_log_file.h"
#include "platform/ui.h"

namespace dexlane {

class RunLogGrids {
public:
    // windows: the main windows whose file grids show the log.
    RunLogGrids(RunLogFile& file, ui::Toolkit& toolkit, const MainWindows& windows);

    // As the log file's changes of the same names, then shown.
    void RecordRun(const std::string& path, const std::string& failure = "");
    void ResetRunLogEntry(const std::string& path);
    // Drops the entries of files the lists no longer show.
    void PruneRunLog();
    // Writes the log's times and states into both grids.
    void ShowRunLogInGrids();

private:
    std::int32_t ListedFileCount() const;
    // The grid rows of each listed file name.
    std::unordered_map<std::string, std::vector<std::int32_t>> ListedRowsByName() const;

    RunLogFile& file_;
    ui::Toolkit& toolkit_;
    MainWindow& classic_;
    MainWindow& aqua_;
};

}  // namespace dexlane
