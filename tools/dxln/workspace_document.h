// A whole workspace file as values: what `dxln dump` prints and `dxln build`
// writes. Reading goes through the streaming walk; writing through the record
// writers of the program.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "platform/filesystem.h"
#include "workspace/workspace_records.h"
#include "workspace/workspace_walk.h"

namespace dexlane::dxln {

using EventRecord = std::variant<MouseEventRecord, KeyboardEventRecord>;

struct WorkspaceDocument {
    std::optional<std::int32_t> version;  // empty when the header is cut off
    std::optional<PasswordRecord> password;
    std::vector<WindowRecord> windows;
    std::optional<LockKeyRecord> lockKeys;
    std::vector<EventRecord> events;
    WalkEnd end = WalkEnd::Complete;
};

// Every complete record of the file, and how reading stopped.
WorkspaceDocument ReadDocument(InputStream& in, WalkResult* result = nullptr);

// The file the document describes: the header for version 3, then the records.
// False when the stream refused a write.
bool WriteDocument(OutputStream& out, const WorkspaceDocument& document);

}  // namespace dexlane::dxln
