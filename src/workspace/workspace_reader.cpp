#include "workspace/workspace_reader.h"

#include <array>
#include <span>

namespace dexlane {

namespace {

constexpr std::size_t kSkipChunk = 4096;

std::int32_t LongFromBytes(const std::array<unsigned char, 4>& b) {
    const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                            static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return static_cast<std::int32_t>(u);
}

}  // namespace

WorkspaceReader::WorkspaceReader(InputStream& in) : in_(in), recordOffset_(in.Position()) {}

bool WorkspaceReader::ReadExact(void* target, std::size_t size, bool atBoundary) {
    if (Stopped()) return false;
    const std::uint64_t start = in_.Position();
    lastValueOffset_ = start;
    auto* bytes = static_cast<std::byte*>(target);
    std::size_t got = 0;
    while (got < size) {
        const std::size_t n = in_.Read(std::span<std::byte>(bytes + got, size - got));
        if (n == 0) break;
        got += n;
    }
    if (got == size) return true;
    if (got == 0 && atBoundary) {
        state_ = ReaderState::End;
        return false;
    }
    Fail(got == 0
             ? "the file ends where " + std::to_string(size) + " more bytes were expected"
             : "the file ends " + std::to_string(got) + " of " + std::to_string(size) + " bytes into a value",
         start);
    return false;
}

void WorkspaceReader::Fail(std::string problem, std::uint64_t offset) {
    state_ = ReaderState::Truncated;
    problem_ = std::move(problem);
    problemOffset_ = offset;
}

bool WorkspaceReader::CheckLength(std::int32_t length, const char* what) {
    if (Stopped()) return false;
    // The length is normally the value just read: report its offset.
    const std::uint64_t offset = lastValueOffset_;
    if (length < 0) {
        Fail(std::string(what) + " length " + std::to_string(length) + " is negative", offset);
        return false;
    }
    const std::uint64_t left = in_.Remaining();
    if (static_cast<std::uint64_t>(length) > left) {
        Fail(std::string(what) + " length " + std::to_string(length) + " exceeds the " +
                 std::to_string(left) + " bytes left in the file",
             offset);
        return false;
    }
    return true;
}

std::optional<std::int32_t> WorkspaceReader::ReadRecordKind() {
    if (Stopped()) return std::nullopt;
    recordOffset_ = in_.Position();
    std::array<unsigned char, 4> b{};
    if (!ReadExact(b.data(), b.size(), true)) return std::nullopt;
    return LongFromBytes(b);
}

std::optional<std::int32_t> WorkspaceReader::ReadLong() {
    std::array<unsigned char, 4> b{};
    if (!ReadExact(b.data(), b.size(), false)) return std::nullopt;
    return LongFromBytes(b);
}

std::optional<std::int16_t> WorkspaceReader::ReadShort() {
    std::array<unsigned char, 2> b{};
    if (!ReadExact(b.data(), b.size(), false)) return std::nullopt;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
}

std::optional<std::string> WorkspaceReader::ReadText(std::int32_t length) {
    return ReadNamedText(length, "text");
}

std::optional<std::string> WorkspaceReader::ReadNamedText(std::int32_t length, const char* what) {
    if (!CheckLength(length, what)) return std::nullopt;
    std::string text(static_cast<std::size_t>(length), '\0');
    if (!ReadExact(text.data(), text.size(), false)) return std::nullopt;
    return text;
}

std::optional<std::string> WorkspaceReader::ReadWindowText(std::int32_t length, const char* what) {
    // A length no window's text can have is damage, found before the bytes are
    // read: a damaged length would otherwise take the rest of the file.
    if (!Stopped() && length > kLongestWindowText) {
        Fail(std::string(what) + " length " + std::to_string(length) + " is longer than any window's " + what +
                 " (" + std::to_string(kLongestWindowText) + " characters)",
             lastValueOffset_);
        return std::nullopt;
    }
    return ReadNamedText(length, what);
}

bool WorkspaceReader::SkipBytes(std::int32_t length) {
    return SkipNamedBytes(length, "skipped");
}

bool WorkspaceReader::SkipNamedBytes(std::int32_t length, const char* what) {
    if (!CheckLength(length, what)) return false;
    std::array<std::byte, kSkipChunk> chunk{};
    auto left = static_cast<std::size_t>(length);
    while (left > 0) {
        const std::size_t n = left < chunk.size() ? left : chunk.size();
        if (!ReadExact(chunk.data(), n, false)) return false;
        left -= n;
    }
    return true;
}

bool WorkspaceReader::ReadLongs(std::span<std::int32_t> values) {
    for (auto& value : values) {
        const auto v = ReadLong();
        if (!v) return false;
        value = *v;
    }
    return true;
}

bool WorkspaceReader::AsBool(std::int32_t value, std::uint64_t offset) {
    if (value != 0 && value != 1 && !firstOddBoolean_) firstOddBoolean_ = offset;
    return value != 0;
}

std::optional<PasswordRecord> WorkspaceReader::ReadPasswordBody() {
    const auto length = ReadLong();
    if (!length) return std::nullopt;
    auto text = ReadNamedText(*length, "password");
    if (!text) return std::nullopt;
    return PasswordRecord{std::move(*text)};
}

std::optional<std::int32_t> WorkspaceReader::SkipPasswordBody() {
    const auto length = ReadLong();
    if (!length || !SkipNamedBytes(*length, "password")) return std::nullopt;
    return length;
}

std::optional<WindowRecord> WorkspaceReader::ReadWindowRecordBody() {
    WindowRecord w;
    const auto counter = ReadLong();
    const auto captionLength = ReadLong();
    if (!counter || !captionLength) return std::nullopt;
    auto caption = ReadWindowText(*captionLength, "caption");
    const auto classLength = ReadLong();
    if (!caption || !classLength) return std::nullopt;
    auto className = ReadWindowText(*classLength, "class name");
    std::array<std::int32_t, 6> tail{};
    if (!className || !ReadLongs(tail)) return std::nullopt;
    w.WindowCounter = *counter;
    w.WindowCaption = std::move(*caption);
    w.WindowClass = std::move(*className);
    w.LeftX = tail[0];
    w.TopY = tail[1];
    w.Height = tail[2];
    w.Width = tail[3];
    const std::uint64_t tailOffset = Offset() - 4 * tail.size();
    w.WindowCreated = AsBool(tail[4], tailOffset + 16);
    w.WindowCaptionAdded = AsBool(tail[5], tailOffset + 20);
    return w;
}

std::optional<LockKeyRecord> WorkspaceReader::ReadLockKeyBody() {
    const std::uint64_t start = Offset();
    const auto caps = ReadLong();
    const auto num = ReadLong();
    if (!caps || !num) return std::nullopt;
    return LockKeyRecord{AsBool(*caps, start), AsBool(*num, start + 4)};
}

std::optional<MouseEventRecord> WorkspaceReader::ReadMouseEventBody() {
    std::array<std::int32_t, 7> f{};
    if (!ReadLongs(f)) return std::nullopt;
    return MouseEventRecord{f[0], f[1], f[2], f[3], f[4], f[5], f[6]};
}

std::optional<KeyboardEventRecord> WorkspaceReader::ReadKeyboardEventBody() {
    std::array<std::int32_t, 5> f{};
    if (!ReadLongs(f)) return std::nullopt;
    return KeyboardEventRecord{f[0], f[1], f[2], f[3], f[4]};
}

std::optional<InputEvent> WorkspaceReader::ReadEvent() {
    const auto type = ReadShort();
    eventType_ = type;
    if (!type) return std::nullopt;
    switch (*type) {
        case kMouseEventType:
            if (auto mouse = ReadMouseEventBody()) return InputEvent{*mouse};
            return std::nullopt;
        case kKeyboardEventType:
            if (auto key = ReadKeyboardEventBody()) return InputEvent{*key};
            return std::nullopt;
        default:
            return InputEvent{UnknownEventRecord{*type}};
    }
}

}  // namespace dexlane
