#include "workspace/workspace_walk.h"

#include "workspace/workspace_reader.h"

namespace dexlane {

namespace {

class Walk {
public:
    Walk(InputStream& in, WorkspaceVisitor& visitor) : reader_(in), visitor_(visitor) {}

    WalkResult Run() {
        WalkResult result = Records();
        result.oddBooleanOffset = reader_.FirstOddBoolean();
        return result;
    }

private:
    WalkResult Records() {
        // Without a version header the first Long is already the first record's kind.
        auto kind = reader_.ReadRecordKind();
        if (kind == kVersionMarker) {
            if (!ReadVersionAfterMarker()) return result_;
            kind = reader_.ReadRecordKind();
        } else {
            result_.version = kFormatVersion2;
            visitor_.OnVersion(kFormatVersion2);
        }
        if (kind == kPasswordRecordKind) {
            const auto password = reader_.ReadPasswordBody();
            if (!password) return CutShort("password record");
            visitor_.OnPassword(*password, reader_.RecordOffset());
            kind = reader_.ReadRecordKind();
        }
        for (std::int32_t windows = 0; kind == kWindowRecordKind; ++windows) {
            if (windows == kMaxWindowRecords)
                return Unexpected("a window record beyond the 70 the table holds");
            const auto window = reader_.ReadWindowRecordBody();
            if (!window) return CutShort("window record");
            visitor_.OnWindow(*window, reader_.RecordOffset());
            kind = reader_.ReadRecordKind();
        }
        if (kind == kLockKeyRecordKind) {
            const auto lockKeys = reader_.ReadLockKeyBody();
            if (!lockKeys) return CutShort("lock-key record");
            visitor_.OnLockKeys(*lockKeys, reader_.RecordOffset());
            kind = reader_.ReadRecordKind();
        }
        while (kind == kEventRecordKind) {
            if (!ReadEvent()) return result_;
            kind = reader_.ReadRecordKind();
        }
        if (kind == kScreenRecordKind) {
            const auto screens = reader_.ReadScreenRecordBody();
            if (!screens) return CutShort("screen record");
            visitor_.OnScreens(*screens, reader_.RecordOffset());
            kind = reader_.ReadRecordKind();
            if (kind) return Unexpected("record kind " + std::to_string(*kind) + " after the screen record");
        }
        if (kind) return Unexpected("record kind " + std::to_string(*kind) + " does not fit here");
        return EndOfFile("record kind");
    }

    // After the marker: the FormatVersion, which must be 3. False when the walk is over.
    bool ReadVersionAfterMarker() {
        const auto version = reader_.ReadLong();
        if (!version) return (CutShort("version header"), false);
        result_.version = version;
        visitor_.OnVersion(*version);
        if (*version == kFormatVersion3) return true;
        if (*version == kFormatVersion2) {
            Unexpected("a version header, which version-2 files do not have,");
        } else {
            Unexpected("unknown format version " + std::to_string(*version));
        }
        return false;
    }

    bool ReadEvent() {
        const auto event = reader_.ReadEvent();
        if (!event) return (CutShort(CutEventName()), false);
        visitor_.OnEvent(*event, reader_.RecordOffset());
        return true;
    }

    const char* CutEventName() const {
        switch (reader_.EventType().value_or(0)) {
            case kMouseEventType:
                return "mouse event";
            case kKeyboardEventType:
                return "keyboard event";
            default:
                return "event record";
        }
    }

    WalkResult EndOfFile(const char* what) {
        if (reader_.State() == ReaderState::End) {
            result_.end = WalkEnd::Complete;
            result_.offset = reader_.Offset();
            return result_;
        }
        return CutShort(what);
    }

    WalkResult CutShort(const std::string& what) {
        result_.end = WalkEnd::Truncated;
        result_.offset = reader_.RecordOffset();
        result_.problem = what + " at offset " + std::to_string(result_.offset) +
                          " is cut short: " + reader_.Problem() + " (at offset " +
                          std::to_string(reader_.ProblemOffset()) + ")";
        return result_;
    }

    WalkResult Unexpected(const std::string& what) {
        result_.end = WalkEnd::UnexpectedRecord;
        result_.offset = reader_.RecordOffset();
        result_.problem = what + " at offset " + std::to_string(result_.offset);
        return result_;
    }

    WorkspaceReader reader_;
    WorkspaceVisitor& visitor_;
    WalkResult result_;
};

}  // namespace

WalkResult WalkWorkspace(InputStream& in, WorkspaceVisitor& visitor) {
    return Walk(in, visitor).Run();
}

const char* WalkEndName(WalkEnd end) {
    switch (end) {
        case WalkEnd::Complete:
            return "complete";
        case WalkEnd::UnexpectedRecord:
            return "unexpected-record";
        case WalkEnd::Truncated:
            return "truncated";
    }
    return "truncated";
}

}  // namespace dexlane
