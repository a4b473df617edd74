#include "workspace_document.h"

#include "workspace/workspace_writer.h"

namespace dexlane::dxln {

namespace {

bool WriteEvent(OutputStream& out, const MouseEventRecord& event) {
    return WriteMouseEvent(out, event);
}
bool WriteEvent(OutputStream& out, const KeyboardEventRecord& event) {
    return WriteKeyboardEvent(out, event);
}
bool WriteEvent(OutputStream& out, const UnknownEventRecord& event) {
    return WriteUnknownEvent(out, event);
}

}  // namespace

bool WriteDocument(OutputStream& out, const WorkspaceDocument& document) {
    if (document.version != kFormatVersion2 && !WriteVersionHeader(out, document.version)) return false;
    if (document.password && !WritePasswordRecord(out, document.password->ScrambledPassword)) return false;
    if (!WriteWindowRecords(out, document.windows)) return false;
    if (document.lockKeys && !WriteLockKeyRecord(out, *document.lockKeys)) return false;
    for (const auto& event : document.events) {
        if (!std::visit([&out](const auto& e) { return WriteEvent(out, e); }, event)) return false;
    }
    return true;
}

}  // namespace dexlane::dxln
