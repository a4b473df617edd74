// A walk over a whole workspace file in the order the format allows: version
// header (version 3) or none (version 2), an optional password record, up to 70
// window records, an optional lock-key record, then the events. Each complete
// record is handed to a visitor with its byte offset; the result says how the
// walk stopped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/filesystem.h"
#include "workspace/workspace_records.h"

namespace dexlane {

enum class WalkEnd {
    Complete,          // the file ended cleanly after a record (or was empty)
    UnexpectedRecord,  // a record that does not fit where it stands: its kind, a
                       // 71st window record, an unknown version
    Truncated,         // a record cut off by the end of the file or with a length past it
};

class WorkspaceVisitor {
public:
    virtual ~WorkspaceVisitor() = default;
    // Once the version is known (before any record); not called when the header is cut off.
    virtual void OnVersion(std::int32_t /*version*/) {}
    virtual void OnPassword(const PasswordRecord& /*record*/, std::uint64_t /*offset*/) {}
    virtual void OnWindow(const WindowRecord& /*record*/, std::uint64_t /*offset*/) {}
    virtual void OnLockKeys(const LockKeyRecord& /*record*/, std::uint64_t /*offset*/) {}
    // Every event, of whatever kind; after an UnknownEventRecord (which the playback
    // skips) the walk goes on with the record after it, as the playback does.
    virtual void OnEvent(const InputEvent& /*event*/, std::uint64_t /*offset*/) {}
    // The screen record, which may only stand last, after the events.
    virtual void OnScreens(const ScreenRecord& /*record*/, std::uint64_t /*offset*/) {}
};

struct WalkResult {
    // 2 without header, else the stored FormatVersion; empty when the header is cut off.
    std::optional<std::int32_t> version;
    WalkEnd end = WalkEnd::Complete;
    // Complete: the size of the file. Otherwise: where the offending record starts.
    std::uint64_t offset = 0;
    std::string problem;  // one line for the user; empty when Complete
    // Where a boolean field first held neither 0 nor 1 (read as true), if anywhere.
    std::optional<std::uint64_t> oddBooleanOffset;
};

WalkResult WalkWorkspace(InputStream& in, WorkspaceVisitor& visitor);

const char* WalkEndName(WalkEnd end);  // "complete", "unexpected-record", "truncated"

}  // namespace dexlane
