#include "library/run_log_file.h"

#include <algorithm>

#include "base/message_boxes.h"
#include "platform/unicode_text.h"

namespace dexlane {

namespace {

constexpr const char* kRewriteSuffix = ".new";

std::string OneLine(std::string text) {
    std::ranges::replace(text, '\r', ' ');
    std::ranges::replace(text, '\n', ' ');
    return text;
}
// The log is written in UTF-8 behind this mark.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The lines of a text, without their ends (CR LF, LF or CR), empty ones skipped.
std::vector<std::string_view> NonEmptyLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end;
        if (start < text.size() && text[start] == '\r') ++start;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

}  // namespace

RunLogFile::RunLogFile(Desktop& desktop, ui::Toolkit& toolkit, const AppState& state)
    : desktop_(desktop), toolkit_(toolkit), state_(state) {}

std::string RunLogFile::RunLogPath() {
    return JoinPath(desktop_.ProgramFolder(), kRunLogFileName);
}

void RunLogFile::EnsureRunLogExists() {
    const std::string path = RunLogPath();
    FileSystem& files = desktop_.Files();
    if (files.FileExists(path)) return;
    if (WriteAllBytes(files, path, "") == FileStatus::Ok) {
        ShowErrorBox(toolkit_, "Could not find file: '" + path + "'. Created a new one.");
    } else {
        ReportUnusable("Could not create file: '" + path + "'.");
    }
}

void RunLogFile::ReportUnusable(const std::string& what) {
    // Said once a run: every later operation meets the same trouble again.
    if (reportedUnusable_) return;
    reportedUnusable_ = true;
    ShowErrorBox(toolkit_, what + " The run times will not be kept.");
}

RunLogEntry RunLogFile::SplitRunLogLine(std::string_view line) {
    RunLogEntry entry;
    std::size_t c1 = line.find(',');
    // No file name holds a double quote, so a quoted name ends at the next one.
    const std::size_t quoteEnd = line.starts_with('"') ? line.find("\",", 1) : std::string_view::npos;
    if (quoteEnd != std::string_view::npos) {
        entry.LoggedFileName = std::string(line.substr(1, quoteEnd - 1));
        c1 = quoteEnd + 1;
    } else {
        entry.LoggedFileName = std::string(line.substr(0, c1));
    }
    if (c1 == std::string_view::npos) return entry;
    const std::size_t c2 = line.find(',', c1 + 1);
    entry.LastRunTime = std::string(line.substr(c1 + 1, c2 == std::string_view::npos ? c2 : c2 - c1 - 1));
    if (c2 != std::string_view::npos) entry.RunStatus = std::string(line.substr(c2 + 1));
    return entry;
}

std::string RunLogFile::JoinRunLogLine(const RunLogEntry& entry) {
    const bool quote = entry.LoggedFileName.find(',') != std::string::npos;
    const std::string name = quote ? "\"" + entry.LoggedFileName + "\"" : entry.LoggedFileName;
    return name + "," + entry.LastRunTime + "," + entry.RunStatus + "\r\n";
}

// This program writes the log in UTF-8 behind its mark; an older one wrote it
// in the ANSI code page, and an editor may have saved it as UTF-16 with its
// mark or as UTF-8 without one. Text that is valid UTF-8 is taken as such:
// ANSI text with letters beyond ASCII almost never is.
std::string RunLogFile::RunLogText(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) return std::string(bytes.substr(kUtf8Mark.size()));
    if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return desktop_.AnsiToUtf8(bytes);
}

std::optional<std::vector<RunLogEntry>> RunLogFile::ReadRunLog() {
    EnsureRunLogExists();
    FileStatus status = FileStatus::Ok;
    const std::string path = RunLogPath();
    const std::optional<std::string> bytes = ReadAllBytes(desktop_.Files(), path, &status);
    if (!bytes) {
        // A log that was never made has been reported as such.
        if (status != FileStatus::NotFound)
            ReportUnusable("Could not read file: '" + path + "': " + Describe(status) + ".");
        return std::nullopt;
    }
    const std::string text = RunLogText(*bytes);
    std::vector<RunLogEntry> entries;
    for (const std::string_view line : NonEmptyLines(text)) entries.push_back(SplitRunLogLine(line));
    return entries;
}

void RunLogFile::WriteRunLog(const std::vector<RunLogEntry>& entries) {
    EnsureRunLogExists();
    std::string text(kUtf8Mark);
    for (const RunLogEntry& entry : entries)
        if (!entry.LoggedFileName.empty()) text += JoinRunLogLine(entry);
    FileSystem& files = desktop_.Files();
    const std::string path = RunLogPath();
    const std::string rewrite = path + kRewriteSuffix;
    FileStatus status = WriteAllBytes(files, rewrite, text);
    if (status == FileStatus::Ok) status = files.MoveReplacing(rewrite, path);
    if (status != FileStatus::Ok) {
        (void)files.DeleteFileAt(rewrite);  // the old log stays as it was; a leftover is rewritten next time
        ReportUnusable("Could not write file: '" + path + "': " + Describe(status) + ".");
    }
}

bool RunLogFile::UpdateEntries(const std::string& path, const std::string& time, const std::string& status) {
    const std::string name = StoredFileName(desktop_.Files(), path);
    std::optional<std::vector<RunLogEntry>> entries = ReadRunLog();
    if (!entries) return false;
    bool matched = false;
    for (RunLogEntry& entry : *entries) {
        if (entry.LoggedFileName != name) continue;
        entry.LastRunTime = time;
        entry.RunStatus = status;
        matched = true;
    }
    if (!matched) entries->push_back({name, time, status});
    WriteRunLog(*entries);
    return true;
}

bool RunLogFile::RecordRun(const std::string& path, const std::string& failure) {
    std::string status = state_.EscapePlay ? kRunFailed : kRunComplete;
    // One line an entry: a line break of the text must not start another.
    if (state_.EscapePlay && !failure.empty()) status += ": " + OneLine(failure);
    return UpdateEntries(path, desktop_.LocalDateTimeText(), status);
}

bool RunLogFile::ResetRunLogEntry(const std::string& path) {
    return UpdateEntries(path, "", "");
}

void RunLogFile::PruneRunLog(const std::function<bool(const std::string& name)>& listed) {
    std::optional<std::vector<RunLogEntry>> entries = ReadRunLog();
    if (!entries || entries->empty()) return;
    std::erase_if(*entries, [&](const RunLogEntry& entry) { return !listed(entry.LoggedFileName); });
    WriteRunLog(*entries);
}

}  // namespace dexlane
