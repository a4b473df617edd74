// The version header that opens a workspace file: the marker and the format
// version. Files of version 2 have none; their first Long is their first
// record.
#pragma once

#include <cstdint>
#include <optional>

#include "workspace/workspace_reader.h"

namespace dexlane {

// The version of a file whose header is cut off after the marker.
constexpr std::int32_t kVersionUnreadable = 0;

struct VersionHeader {
    // 2 for a file without header (also an empty file or one shorter than a
    // Long), else the stored FormatVersion (kVersionUnreadable when cut off).
    std::int32_t version = kVersionUnreadable;
    // The RecordKind the header step has read already and the records start
    // with: the first Long of a file without header, and the marker of a
    // header that says 2 (version 2 has no header: the marker is a record out
    // of place there). Empty when the records start behind the header.
    std::optional<std::int32_t> firstKind;
};

// Reads the header at the start of reader's file.
VersionHeader ReadVersionHeader(WorkspaceReader& reader);

}  // namespace dexlane
