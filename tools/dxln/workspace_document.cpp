#include "workspace_document.h"

#include "workspace/workspace_writer.h"

namespace dexlane::dxln {

bool WriteDocument(OutputStream& out, const WorkspaceDocument& document) {
    if (document.version != kFormatVersion2 && !WriteVersionHeader(out, document.version)) return false;
    if (document.password && !WritePasswordRecord(out, document.password->ScrambledPassword)) return false;
    if (!WriteWindowRecords(out, document.windows)) return false;
    if (document.lockKeys && !WriteLockKeyRecord(out, *document.lockKeys)) return false;
    for (const auto& event : document.events) {
        if (!WriteEvent(out, event)) return false;
    }
    return !document.screens || WriteScreenRecord(out, *document.screens);
}

}  // namespace dexlane::dxln
