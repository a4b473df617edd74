#include "workspace/version_header.h"

namespace dexlane {

VersionHeader ReadVersionHeader(WorkspaceReader& reader) {
    const std::optional<std::int32_t> first = reader.ReadRecordKind();
    if (first != kVersionMarker) return {kFormatVersion2, first};
    const std::int32_t version = reader.ReadLong().value_or(kVersionUnreadable);
    if (version == kFormatVersion2) return {version, kVersionMarker};
    return {version, std::nullopt};
}

}  // namespace dexlane
