#include "workspace/workspace_writer.h"

#include <initializer_list>
#include <limits>
#include <string>

namespace dexlane {

namespace {

// Collects one record in file layout, so that it reaches the stream in one Write.
class RecordBytes {
public:
    void Long(std::int32_t value) {
        const auto u = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) Byte(u >> shift);
    }
    void Short(std::int16_t value) {
        const auto u = static_cast<std::uint16_t>(value);
        Byte(u);
        Byte(u >> 8U);
    }
    void Bool(bool value) { Long(value ? 1 : 0); }
    // Length then text; false when the text is too long for a Long to count.
    bool Text(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
        Long(static_cast<std::int32_t>(text.size()));
        bytes_.append(text);
        return true;
    }
    void RectLongs(const Rect& r) {
        for (const std::int32_t value : {r.left, r.top, r.right, r.bottom}) Long(value);
    }
    std::size_t Size() const { return bytes_.size(); }
    // Overwrites the Long at offset.
    void PatchLong(std::size_t offset, std::int32_t value) {
        const auto u = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFFU);
    }
    bool WriteTo(OutputStream& out) const {
        return out.Write(std::span(reinterpret_cast<const std::byte*>(bytes_.data()), bytes_.size()));
    }

private:
    void Byte(std::uint32_t value) { bytes_.push_back(static_cast<char>(value & 0xFFU)); }
    std::string bytes_;
};

}  // namespace

bool WriteVersionHeader(OutputStream& out, std::int32_t formatVersion) {
    RecordBytes r;
    r.Long(kVersionMarker);
    r.Long(formatVersion);
    return r.WriteTo(out);
}

bool WritePasswordRecord(OutputStream& out, std::string_view scrambledPassword) {
    RecordBytes r;
    r.Long(kPasswordRecordKind);
    return r.Text(scrambledPassword) && r.WriteTo(out);
}

bool WriteWindowRecord(OutputStream& out, const WindowRecord& window) {
    RecordBytes r;
    r.Long(kWindowRecordKind);
    r.Long(window.WindowCounter);
    if (!r.Text(window.WindowCaption) || !r.Text(window.WindowClass)) return false;
    r.Long(window.LeftX);
    r.Long(window.TopY);
    r.Long(window.Height);
    r.Long(window.Width);
    r.Bool(window.WindowCreated);
    r.Bool(window.WindowCaptionAdded);
    return r.WriteTo(out);
}

bool WriteScreenRecord(OutputStream& out, const ScreenRecord& screens) {
    RecordBytes r;
    r.Long(kScreenRecordKind);
    r.Long(0);  // RecordSize, once the size is known
    r.Long(static_cast<std::int32_t>(screens.monitors.size()));
    for (const Monitor& monitor : screens.monitors) {
        r.RectLongs(monitor.rect);
        r.RectLongs(monitor.workArea);
        r.Long(monitor.dpi);
        r.Bool(monitor.primary);
    }
    r.Long(static_cast<std::int32_t>(screens.windows.size()));
    for (const ScreenWindowRecord& window : screens.windows) {
        r.Long(window.WindowCounter);
        if (!r.Text(window.caption) || !r.Text(window.className)) return false;
        r.RectLongs(window.clientArea);
        if (!r.Text(window.programFile)) return false;
    }
    const std::size_t size = r.Size() + 4;
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return false;
    r.Long(static_cast<std::int32_t>(size));
    r.PatchLong(4, static_cast<std::int32_t>(size));
    return r.WriteTo(out);
}

bool WriteLockKeyRecord(OutputStream& out, bool capsLockOn, bool numLockOn) {
    RecordBytes r;
    r.Long(kLockKeyRecordKind);
    r.Bool(capsLockOn);
    r.Bool(numLockOn);
    return r.WriteTo(out);
}

bool WriteLockKeyRecord(OutputStream& out, const LockKeyRecord& lockKeys) {
    return WriteLockKeyRecord(out, lockKeys.CapsLockOn, lockKeys.NumLockOn);
}

namespace {

bool WriteEventFields(OutputStream& out, std::int32_t recordKind, std::int16_t eventType,
                      std::initializer_list<std::int32_t> fields) {
    RecordBytes r;
    r.Long(recordKind);
    r.Short(eventType);
    for (const std::int32_t value : fields) r.Long(value);
    return r.WriteTo(out);
}

}  // namespace

bool WriteEvent(OutputStream& out, const InputEvent& event, std::int32_t recordKind) {
    return std::visit(
        Overload{
            [&](const MouseEventRecord& e) {
                return WriteEventFields(
                    out, recordKind, kMouseEventType,
                    {e.WindowId, e.X, e.Y, e.LeftButton, e.MiddleButton, e.RightButton, e.delta});
            },
            [&](const KeyboardEventRecord& e) {
                return WriteEventFields(out, recordKind, kKeyboardEventType,
                                        {e.WindowId, e.KeyCode, e.KeyUp, e.KeyExtra, e.delta});
            },
            [&](const PointerEventRecord& e) { return WriteEvent(out, ToKeyboardEvent(e), recordKind); },
            [&](const UnknownEventRecord& e) { return WriteEventFields(out, recordKind, e.EventType, {}); },
        },
        event);
}

}  // namespace dexlane
