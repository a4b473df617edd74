// The run log "dxlnlog.txt" beside the program: for every workspace file, when
// it was last played and how that playback ended. One line an entry,
// name "," time "," status, CR LF at the end, in UTF-8 behind a byte-order
// mark (a log without the mark is read in the ANSI code page). Every operation reads the file
// afresh and every change rewrites it whole: the new text goes to a file
// beside the log, which replaces the log only once it is complete, so a
// rewrite that fails half-way leaves the old log as it was.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/app_state.h"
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

class RunLogFile {
public:
    // toolkit tells the user when the log cannot be kept.
    RunLogFile(Desktop& desktop, ui::Toolkit& toolkit, const AppState& state);

    std::string RunLogPath();

    // The playback of the file at path has just ended (EscapePlay tells how);
    // failure, when not empty, says what went wrong and follows the status.
    // Both changes are false when the log could not be read and was left alone.
    [[nodiscard]] bool RecordRun(const std::string& path, const std::string& failure = "");
    // The file at path has just been replaced by a new recording.
    [[nodiscard]] bool ResetRunLogEntry(const std::string& path);
    // Drops the entries whose file name `listed` refuses.
    void PruneRunLog(const std::function<bool(const std::string& name)>& listed);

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
    bool UpdateEntries(const std::string& path, const std::string& time, const std::string& status);
    // Tells the user once a run that the log cannot be kept, and why.
    void ReportUnusable(const std::string& what);

    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    const AppState& state_;
    bool reportedUnusable_ = false;
};

}  // namespace dexlane
