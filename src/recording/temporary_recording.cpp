#include "recording/temporary_recording.h"

#include "workspace/memory_streams.h"
#include "workspace/workspace_reader.h"
#include "workspace/workspace_writer.h"

namespace dexlane {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// "TempZAD.tuvo", then "TempZAD 2.tuvo" and on.
std::string EventsFileName(int number) {
    const std::string name = TemporaryRecording::kEventsFileName;
    if (number == 1) return name;
    const std::size_t dot = name.rfind('.');
    return name.substr(0, dot) + " " + std::to_string(number) + name.substr(dot);
}

// A file that another copy has open for writing cannot be opened so again.
bool HeldByAnotherCopy(FileSystem& files, const std::string& path) {
    std::unique_ptr<OutputStream> probe = files.OpenWrite(path, WriteMode::Append);
    if (!probe) return true;
    (void)probe->Close();
    return false;
}

// The journal's records after its first line, the later of two records of
// one window winning; nothing from a record on that is cut off or misplaced.
void ReadJournalRecords(std::string_view bytes, OrphanedRecording& orphan) {
    MemoryInputStream in(bytes);
    WorkspaceReader reader(in);
    while (const std::optional<std::int32_t> kind = reader.ReadRecordKind()) {
        if (*kind == kLockKeyRecordKind) {
            const std::optional<LockKeyRecord> lockKeys = reader.ReadLockKeyBody();
            if (!lockKeys) return;
            orphan.lockKeys = *lockKeys;
            continue;
        }
        if (*kind != kWindowRecordKind) return;
        const std::optional<WindowRecord> window = reader.ReadWindowRecordBody();
        if (!window) return;
        const auto index = static_cast<std::size_t>(window->WindowCounter) - 1;
        if (window->WindowCounter < 1 || index > orphan.windows.size()) return;
        if (index == orphan.windows.size()) {
            orphan.windows.push_back(*window);
        } else {
            orphan.windows[index] = *window;
        }
    }
}

}  // namespace

std::string TemporaryRecording::JournalPath() const {
    return JoinPath(desktop_.ProgramFolder(), kJournalFileName);
}

TemporaryRecording::Outcome TemporaryRecording::Take(const std::string& folder, FileStatus* status) {
    Release();
    FileSystem& files = desktop_.Files();
    journalPath_ = JournalPath();
    FileStatus journalStatus = FileStatus::Ok;
    journal_ = files.OpenWrite(journalPath_, WriteMode::Truncate, &journalStatus);
    // Only a copy of this program folder holds this journal.
    if (!journal_ && files.FileExists(journalPath_) && journalStatus == FileStatus::AccessDenied)
        return Outcome::HeldByAnotherCopy;
    // Without a journal the recording still runs; a kill would leave nothing to keep.
    journalFailed_ = journal_ == nullptr;

    FileStatus firstStatus = FileStatus::Ok;
    for (int number = 1; number <= kMostEventsFiles; ++number) {
        const std::string path = folder + "\\" + EventsFileName(number);
        if (number == 1) eventsPath_ = path;
        // Opening it truncates what could not be deleted, or says why not.
        if (files.FileExists(path)) (void)files.DeleteFileAt(path);
        FileStatus eventsStatus = FileStatus::Ok;
        events_ = files.OpenWrite(path, WriteMode::Truncate, &eventsStatus);
        if (events_) {
            eventsPath_ = path;
            Journal([&](OutputStream& journal) {
                const std::string line = path + std::string(kLineEnd);
                return journal.Write(std::as_bytes(std::span(line)));
            });
            return Outcome::Taken;
        }
        if (number == 1) firstStatus = eventsStatus;
        // Held by a copy of another program folder: the next name may be free.
        if (eventsStatus != FileStatus::AccessDenied || !files.FileExists(path)) break;
    }
    if (status) *status = firstStatus;
    const std::string firstPath = eventsPath_;
    Release();
    eventsPath_ = firstPath;
    return Outcome::Failed;
}

template <typename Write>
void TemporaryRecording::Journal(Write write) {
    if (!journal_ || journalFailed_) return;
    if (!write(*journal_)) journalFailed_ = true;
}

void TemporaryRecording::JournalLockKeys(bool capsLockOn, bool numLockOn) {
    Journal([&](OutputStream& journal) { return WriteLockKeyRecord(journal, capsLockOn, numLockOn); });
}

void TemporaryRecording::JournalWindows(std::span<const RecordTimeWindow> windows) {
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const WindowRecord& window = windows[i].record;
        if (i < journaled_.size() && journaled_[i] == window) continue;
        Journal([&](OutputStream& journal) { return WriteWindowRecord(journal, window); });
        if (i < journaled_.size()) {
            journaled_[i] = window;
        } else {
            journaled_.push_back(window);
        }
    }
}

bool TemporaryRecording::Flush() {
    Journal([](OutputStream& journal) { return journal.Flush(); });
    return events_ && events_->Flush();
}

void TemporaryRecording::Release() {
    if (events_) {
        (void)events_->Close();  // what it lacks was reported when it was written
        events_.reset();
    }
    if (journal_) {
        (void)journal_->Close();
        journal_.reset();
        (void)desktop_.Files().DeleteFileAt(journalPath_);
    }
    journaled_.clear();
    journalFailed_ = false;
}

std::optional<OrphanedRecording> TemporaryRecording::FindOrphan() {
    FileSystem& files = desktop_.Files();
    const std::string journalPath = JournalPath();
    if (journal_ || !files.FileExists(journalPath) || HeldByAnotherCopy(files, journalPath)) return std::nullopt;
    const std::optional<std::string> bytes = ReadAllBytes(files, journalPath);
    if (!bytes) return std::nullopt;
    OrphanedRecording orphan;
    const std::size_t lineEnd = bytes->find(kLineEnd);
    if (lineEnd != std::string::npos) {
        orphan.eventsPath = bytes->substr(0, lineEnd);
        ReadJournalRecords(std::string_view(*bytes).substr(lineEnd + kLineEnd.size()), orphan);
    }
    std::unique_ptr<InputStream> events =
        orphan.eventsPath.empty() ? nullptr : files.OpenRead(orphan.eventsPath);
    const bool hasEvents = events && events->Size() > 0;
    events.reset();
    // Its events file was taken meanwhile by a copy of another folder, which records into it.
    if (hasEvents && HeldByAnotherCopy(files, orphan.eventsPath)) return std::nullopt;
    if (!hasEvents) {
        (void)files.DeleteFileAt(journalPath);  // a recording without any input: nothing to keep
        return std::nullopt;
    }
    return orphan;
}

void TemporaryRecording::DeleteOrphan(const OrphanedRecording& orphan) {
    FileSystem& files = desktop_.Files();
    (void)files.DeleteFileAt(orphan.eventsPath);
    (void)files.DeleteFileAt(JournalPath());
}

}  // namespace dexlane
