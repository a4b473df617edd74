// A whole workspace file as values, as `dxln build` takes it from JSON and
// writes it through the program's record writers.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "platform/filesystem.h"
#include "workspace/workspace_records.h"

namespace dexlane::dxln {

using EventRecord = std::variant<MouseEventRecord, KeyboardEventRecord, UnknownEventRecord>;

struct WorkspaceDocument {
    std::int32_t version = kFormatVersion3;  // 2: no header
    std::optional<PasswordRecord> password;
    std::vector<WindowRecord> windows;
    std::optional<LockKeyRecord> lockKeys;
    std::vector<EventRecord> events;
};

// The file the document describes: the header for version 3, then the records.
// False when the stream refused a write.
bool WriteDocument(OutputStream& out, const WorkspaceDocument& document);

}  // namespace dexlane::dxln
