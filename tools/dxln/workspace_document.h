// A whole workspace file as values, as `dxln build` takes it from JSON and
// writes it through the program's record writers.
#pragma once

#include <optional>
#include <vector>

#include "platform/filesystem.h"
#include "workspace/workspace_records.h"

namespace dexlane::dxln {

struct WorkspaceDocument {
    std::int32_t version = kFormatVersion3;  // 2: no header
    std::optional<PasswordRecord> password;
    std::vector<WindowRecord> windows;
    std::optional<LockKeyRecord> lockKeys;
    std::vector<InputEvent> events;
    std::optional<ScreenRecord> screens;  // after the events
};

// The file the document describes: the header for version 3, then the records.
// False when the stream refused a write.
bool WriteDocument(OutputStream& out, const WorkspaceDocument& document);

}  // namespace dexlane::dxln
