// The run log "dxlnlog.txt" beside the program: for every workspace file, when
// it was last played and how that playback ended. One line an entry,
// name "," time "," status, CR LF at the end, in UTF-8 behind a byte-order
// mark (a log without the mark is read in the ANSI code page). Every operation reads the file
// afresh and every change rewrites it whole: the new text goes to a file
// beside the log, which replaces the log only once it is complete, so a
// rewrite that fails half-way leaves the old log as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/app_state.h"
#include "base/main_window.h"
#include "platform/desktop.h"
#include "platform/ui.h"

namespace dexlane {

struct RunLogEntry {
    std::string LoggedFileName;
    std::string LastRunTime;
    std::string RunStatus;  // "Complete", "Failed To Open", or "" after a reset
    friend bool operator==(const RunLogEntry&, const RunLogEntry&) = default;
};

inline constexpr const char* kRunLogFileName = "dxlnlog.txt";
inline constexpr const char* kRunComplete = "Complete";
inline constexpr const char* kRunFailed = "Failed To Open";

class RunLog {
public:
    // classic and aqua: the main windows whose file grids show the log.
    RunLog(Desktop& desktop, ui::Toolkit& toolkit, const AppState& state, MainWindow& classic,
           MainWindow& aqua);

    std::string RunLogPath();

    // The playback of the file at path has just ended (EscapePlay tells how);
    // failure, when not empty, says what went wrong and follows the status.
    void RecordRun(const std::string& path, const std::string& failure = "");
    // The file at path has just been replaced by a new recording.
    void ResetRunLogEntry(const std::string& path);
    // Drops the entries of files the lists no longer show.
    void PruneRunLog();
    // Writes the log's times and states into both grids.
    void ShowRunLogInGrids();

    // The entries in file order; nullopt when the log cannot be read, in which
    // case no operation rewrites it.
    std::optional<std::vector<RunLogEntry>> ReadRunLog();
    // The log's bytes as UTF-8 text, whichever form they were saved in.
    std::string RunLogText(std::string_view bytes);
    void WriteRunLog(const std::vector<RunLogEntry>& entries);
    // Splits at the first two commas; later commas stay in the status. A line
    // with fewer commas has empty trailing fields. A name in double quotes
    // (written so when it holds a comma) is taken whole.
    static RunLogEntry SplitRunLogLine(std::string_view line);
    static std::string JoinRunLogLine(const RunLogEntry& entry);
    void EnsureRunLogExists();

private:
    void UpdateEntries(const std::string& path, const std::string& time, const std::string& status);
    // Tells the user once a run that the log cannot be kept, and why.
    void ReportUnusable(const std::string& what);
    std::int32_t ListedFileCount() const;
    // The grid rows of each listed file name.
    std::unordered_map<std::string, std::vector<std::int32_t>> ListedRowsByName() const;

    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    const AppState& state_;
    MainWindow& classic_;
    MainWindow& aqua_;
    bool reportedUnusable_ = false;
};

}  // namespace dexlane
