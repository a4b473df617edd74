#include "workspace_document.h"

#include "workspace/workspace_writer.h"

namespace dexlane::dxln {

namespace {

class DocumentBuilder : public WorkspaceVisitor {
public:
    explicit DocumentBuilder(WorkspaceDocument& document) : document_(document) {}
    void OnPassword(const PasswordRecord& record, std::uint64_t) override { document_.password = record; }
    void OnWindow(const WindowRecord& record, std::uint64_t) override { document_.windows.push_back(record); }
    void OnLockKeys(const LockKeyRecord& record, std::uint64_t) override { document_.lockKeys = record; }
    void OnMouseEvent(const MouseEventRecord& record, std::uint64_t) override {
        document_.events.emplace_back(record);
    }
    void OnKeyboardEvent(const KeyboardEventRecord& record, std::uint64_t) override {
        document_.events.emplace_back(record);
    }

private:
    WorkspaceDocument& document_;
};

bool WriteEvent(OutputStream& out, const MouseEventRecord& event) {
    return WriteMouseEvent(out, event);
}
bool WriteEvent(OutputStream& out, const KeyboardEventRecord& event) {
    return WriteKeyboardEvent(out, event);
}

}  // namespace

WorkspaceDocument ReadDocument(InputStream& in, WalkResult* result) {
    WorkspaceDocument document;
    DocumentBuilder builder(document);
    WalkResult walked = WalkWorkspace(in, builder);
    document.version = walked.version;
    document.end = walked.end;
    if (result) *result = std::move(walked);
    return document;
}

bool WriteDocument(OutputStream& out, const WorkspaceDocument& document) {
    if (document.version != kFormatVersion2 &&
        !WriteVersionHeader(out, document.version.value_or(kFormatVersion3))) {
        return false;
    }
    if (document.password && !WritePasswordRecord(out, document.password->ScrambledPassword)) return false;
    if (!WriteWindowRecords(out, document.windows)) return false;
    if (document.lockKeys && !WriteLockKeyRecord(out, *document.lockKeys)) return false;
    for (const auto& event : document.events) {
        if (!std::visit([&out](const auto& e) { return WriteEvent(out, e); }, event)) return false;
    }
    return true;
}

}  // namespace dexlane::dxln
