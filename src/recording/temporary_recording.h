// The temporary files of a recording that runs or waits to be saved: the
// events in "TempZAD.tuvo" (in TEMP, or beside the program) and, beside the
// program, "TempZAD.windows", the journal of the windows the events refer to.
// Both stay open while the recording is not dealt with, shared for reading
// only, so that no other copy of the program can delete or overwrite them.
// A copy of another program folder has its own journal and, finding
// "TempZAD.tuvo" held, takes "TempZAD 2.tuvo" (and so on). A journal that no
// copy holds any more is what a killed copy left: its recording can be kept.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/filesystem.h"
#include "recording/event_recorder.h"
#include "workspace/workspace_records.h"

namespace dexlane {

// What a journal left behind holds: the events file it belongs to, and the
// windows and lock keys of its recording.
struct OrphanedRecording {
    std::string eventsPath;
    std::vector<WindowRecord> windows;  // by WindowCounter, 1 first
    LockKeyRecord lockKeys;
};

class TemporaryRecording {
public:
    static constexpr const char* kEventsFileName = "TempZAD.tuvo";
    static constexpr const char* kJournalFileName = "TempZAD.windows";
    // The most copies of other program folders that record at once.
    static constexpr int kMostEventsFiles = 9;

    enum class Outcome { Taken, HeldByAnotherCopy, Failed };

    explicit TemporaryRecording(Desktop& desktop) : desktop_(desktop) {}
    TemporaryRecording(const TemporaryRecording&) = delete;
    TemporaryRecording& operator=(const TemporaryRecording&) = delete;

    // Takes the journal and the first events file of `folder` that no other
    // copy holds, both new and empty. Failed: status says why the events file
    // could not be made.
    Outcome Take(const std::string& folder, FileStatus* status);
    // The events file taken; its stream while the recording is not dealt with.
    const std::string& EventsPath() const { return eventsPath_; }
    OutputStream* Events() const { return events_.get(); }
    void JournalLockKeys(bool capsLockOn, bool numLockOn);
    // Appends the windows that are new or changed since the last call.
    void JournalWindows(std::span<const RecordTimeWindow> windows);
    // Hands both files to the disk, the journal first, so that no event on
    // disk refers to a window that is not; false when the events file failed.
    [[nodiscard]] bool Flush();
    // The recording has been dealt with (or the program ends): both files
    // are let go and the journal deleted; the events file stays.
    void Release();

    // The journal of a recording that a copy of this program folder left
    // unsaved when it was killed, if there is one and no copy holds it.
    // A journal whose events file is gone or empty is deleted on the way.
    std::optional<OrphanedRecording> FindOrphan();
    // Deletes what the orphan left: its events file, then its journal.
    void DeleteOrphan(const OrphanedRecording& orphan);

private:
    std::string JournalPath() const;
    // Appends a record to the journal; a journal that failed once takes nothing more.
    template <typename Write>
    void Journal(Write write);

    Desktop& desktop_;
    std::string journalPath_;  // of the journal taken
    std::unique_ptr<OutputStream> journal_;
    std::unique_ptr<OutputStream> events_;
    std::string eventsPath_;
    std::vector<WindowRecord> journaled_;
    bool journalFailed_ = false;
};

}  // namespace dexlane
