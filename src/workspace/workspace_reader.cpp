#include "workspace/workspace_reader.h"

#include <array>
#include <span>
#include <string_view>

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

namespace {

// Well-formed UTF-8: no stray continuation bytes, no overlong or surrogate forms.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        std::uint32_t code = length == 1 ? lead : lead & (0xFFU >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3FU);
        }
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::optional<std::string> WorkspaceReader::ReadUtf8Text(std::int32_t length, const char* what) {
    const std::uint64_t offset = Offset();
    auto text = ReadNamedText(length, what);
    if (text && !IsUtf8(*text)) {
        Fail(std::string(what) + " is not UTF-8", offset);
        return std::nullopt;
    }
    return text;
}

std::optional<ScreenRecord> WorkspaceReader::ReadScreenRecordBody() {
    const std::uint64_t start = RecordOffset();
    const auto size = ReadLong();
    const auto monitorCount = ReadLong();
    if (!size || !monitorCount) return std::nullopt;
    if (*monitorCount < 1 || *monitorCount > kMaxScreenMonitors) {
        Fail("monitor count " + std::to_string(*monitorCount) + " is not between 1 and " +
                 std::to_string(kMaxScreenMonitors), lastValueOffset_);
        return std::nullopt;
    }
    ScreenRecord screens;
    for (std::int32_t i = 0; i < *monitorCount; ++i) {
        std::array<std::int32_t, 10> f{};
        if (!ReadLongs(f)) return std::nullopt;
        screens.monitors.push_back({{f[0], f[1], f[2], f[3]}, {f[4], f[5], f[6], f[7]}, f[8], AsBool(f[9], Offset() - 4)});
    }
    const auto windowCount = ReadLong();
    if (!windowCount) return std::nullopt;
    if (*windowCount < 0 || *windowCount > kMaxWindowRecords) {
        Fail("window count " + std::to_string(*windowCount) + " is not between 0 and " +
                 std::to_string(kMaxWindowRecords), lastValueOffset_);
        return std::nullopt;
    }
    for (std::int32_t i = 0; i < *windowCount; ++i) {
        ScreenWindowRecord window;
        const auto counter = ReadLong();
        if (!counter) return std::nullopt;
        window.WindowCounter = *counter;
        const auto captionLength = ReadLong();
        if (!captionLength) return std::nullopt;
        auto caption = ReadUtf8Text(*captionLength, "caption");
        const auto classLength = caption ? ReadLong() : std::nullopt;
        if (!classLength) return std::nullopt;
        auto className = ReadUtf8Text(*classLength, "class name");
        std::array<std::int32_t, 4> client{};
        if (!className || !ReadLongs(client)) return std::nullopt;
        const auto programLength = ReadLong();
        if (!programLength) return std::nullopt;
        auto program = ReadUtf8Text(*programLength, "program file name");
        if (!program) return std::nullopt;
        window.caption = std::move(*caption);
        window.className = std::move(*className);
        window.clientArea = {client[0], client[1], client[2], client[3]};
        window.programFile = std::move(*program);
        screens.windows.push_back(std::move(window));
    }
    const auto closingSize = ReadLong();
    if (!closingSize) return std::nullopt;
    const std::uint64_t read = Offset() - start;
    if (*size != *closingSize || static_cast<std::uint64_t>(*size) != read) {
        Fail("screen record size " + std::to_string(*size) + " and " + std::to_string(*closingSize) +
                 " do not match its " + std::to_string(read) + " bytes", start + 4);
        return std::nullopt;
    }
    return screens;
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
            if (auto key = ReadKeyboardEventBody()) {
                if (auto pointer = FromKeyboardEvent(*key)) return InputEvent{*pointer};
                return InputEvent{*key};
            }
            return std::nullopt;
        default:
            return InputEvent{UnknownEventRecord{*type}};
    }
}

}  // namespace dexlane
