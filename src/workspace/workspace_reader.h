// Streaming reader of workspace files and of the temporary recording file.
// It reads one field or one record body at a time straight from the stream and
// never holds the file. Every read returns std::nullopt when it cannot deliver a
// complete value; State() then says why:
//   End       - the file ended cleanly where a record could start;
//   Truncated - the file ended inside a record, or a length field claims more
//               bytes than the file has left (found before anything is allocated).
// A value that was cut short is never handed on. Once the reader has stopped
// (End or Truncated) every further read fails too.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/filesystem.h"
#include "workspace/workspace_records.h"

namespace dexlane {

enum class ReaderState { Reading, End, Truncated };

class WorkspaceReader {
public:
    // Longer than any caption or class name a window can have: a window
    // record that claims more is damaged.
    static constexpr std::int32_t kLongestWindowText = 65535;

    explicit WorkspaceReader(InputStream& in);

    // The Long at a record boundary (a RecordKind, or the first Long of a file):
    // nothing left is End, a partial Long is Truncated. Remembers where the
    // record starts (RecordOffset()).
    std::optional<std::int32_t> ReadRecordKind();

    // Fields inside a record: running out of bytes is Truncated.
    std::optional<std::int32_t> ReadLong();
    std::optional<std::int16_t> ReadShort();
    // `length` bytes of text; a negative length or one past the end of the file
    // is Truncated without allocating.
    std::optional<std::string> ReadText(std::int32_t length);
    // Skips `length` bytes without keeping them (same checks as ReadText).
    bool SkipBytes(std::int32_t length);

    // Record bodies, read after their RecordKind (and EventType for events).
    std::optional<PasswordRecord> ReadPasswordBody();
    // Reads PasswordLength and skips the scrambled bytes; returns the length.
    std::optional<std::int32_t> SkipPasswordBody();
    std::optional<WindowRecord> ReadWindowRecordBody();
    std::optional<LockKeyRecord> ReadLockKeyBody();
    // An event after its RecordKind: the EventType and the body of that type. An
    // EventType the format does not know has no body and reads as UnknownEventRecord.
    std::optional<InputEvent> ReadEvent();
    // The EventType of the event last read by ReadEvent, also when its body was cut short.
    std::optional<std::int16_t> EventType() const { return eventType_; }

    ReaderState State() const { return state_; }
    bool Stopped() const { return state_ != ReaderState::Reading; }
    // Byte offset of the next value to read.
    std::uint64_t Offset() const { return in_.Position(); }
    // Byte offset of the RecordKind of the record being read.
    std::uint64_t RecordOffset() const { return recordOffset_; }
    // What went wrong, for diagnostics ("caption length 5000 exceeds the 12 bytes left"),
    // and the offset of the value that could not be read. Empty while reading or at End.
    const std::string& Problem() const { return problem_; }
    std::uint64_t ProblemOffset() const { return problemOffset_; }
    // Offset of the first boolean field read that held neither 0 nor 1. Such a
    // value reads as true; it is kept for `dxln check`, since writing the record
    // back would change it to 1.
    std::optional<std::uint64_t> FirstOddBoolean() const { return firstOddBoolean_; }

    // The screen record after its RecordKind, up to and with its closing RecordSize.
    std::optional<ScreenRecord> ReadScreenRecordBody();

private:
    std::optional<MouseEventRecord> ReadMouseEventBody();
    std::optional<KeyboardEventRecord> ReadKeyboardEventBody();
    bool ReadExact(void* target, std::size_t size, bool atBoundary);
    bool ReadLongs(std::span<std::int32_t> values);
    bool AsBool(std::int32_t value, std::uint64_t offset);
    bool CheckLength(std::int32_t length, const char* what);
    std::optional<std::string> ReadNamedText(std::int32_t length, const char* what);
    // A window's caption or class name, no longer than kLongestWindowText.
    std::optional<std::string> ReadWindowText(std::int32_t length, const char* what);
    std::optional<std::string> ReadUtf8Text(std::int32_t length, const char* what);
    bool SkipNamedBytes(std::int32_t length, const char* what);
    void Fail(std::string problem, std::uint64_t offset);

    InputStream& in_;
    ReaderState state_ = ReaderState::Reading;
    std::uint64_t recordOffset_ = 0;
    std::uint64_t lastValueOffset_ = 0;
    std::string problem_;
    std::uint64_t problemOffset_ = 0;
    std::optional<std::uint64_t> firstOddBoolean_;
    std::optional<std::int16_t> eventType_;
};

}  // namespace dexlane
