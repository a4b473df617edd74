// Writers of workspace records over an OutputStream. Each record goes out in one
// Write call; every writer returns false when the stream did not take it, so the
// caller can report a failed save.
#pragma once

#include <cstdint>
#include <functional>
#include <ranges>
#include <span>
#include <string_view>

#include "platform/filesystem.h"
#include "workspace/workspace_records.h"

namespace dexlane {

// VersionMarker -100 and FormatVersion (3 for every file written by the program).
[[nodiscard]] bool WriteVersionHeader(OutputStream& out, std::int32_t formatVersion = kFormatVersion3);

// RecordKind 100, PasswordLength, the scrambled bytes. The caller writes no
// record at all for an unprotected file.
[[nodiscard]] bool WritePasswordRecord(OutputStream& out, std::string_view scrambledPassword);

// One WindowInfo record. False also for a text longer than a Long can count.
[[nodiscard]] bool WriteWindowRecord(OutputStream& out, const WindowRecord& window);

// One WindowInfo record per entry, in order. `recordOf` maps an entry to its
// WindowRecord, so a table whose entries hold more than the record (a live
// window handle, a caption read count) is written without copying:
//     WriteWindowRecords(file, std::span(table).first(count), &Entry::record);
template <std::ranges::input_range Entries, typename Projection = std::identity>
[[nodiscard]] bool WriteWindowRecords(OutputStream& out, const Entries& entries, Projection recordOf = {}) {
    for (const auto& entry : entries) {
        const WindowRecord& window = std::invoke(recordOf, entry);
        if (!WriteWindowRecord(out, window)) return false;
    }
    return true;
}

[[nodiscard]] bool WriteLockKeyRecord(OutputStream& out, bool capsLockOn, bool numLockOn);
[[nodiscard]] bool WriteLockKeyRecord(OutputStream& out, const LockKeyRecord& lockKeys);

// The screen record, to be written after the last event.
bool WriteScreenRecord(OutputStream& out, const ScreenRecord& screens);

// One event record. recordKind: the RecordKind as a copied record had it (the
// recorder writes 300). An UnknownEventRecord is RecordKind and EventType alone,
// as a file that holds one has it.
[[nodiscard]] bool WriteEvent(OutputStream& out, const InputEvent& event,
                              std::int32_t recordKind = kEventRecordKind);

}  // namespace dexlane
