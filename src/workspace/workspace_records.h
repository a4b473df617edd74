// The records of a workspace file and of the temporary recording file, and the
// numbers that identify them on disk. Values are little-endian, unaligned, texts
// are raw ANSI bytes (Windows-1252 in practice) preceded by their length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/types.h"

namespace dexlane {

// The first Long of a file with a version header, followed by the version.
constexpr std::int32_t kVersionMarker = -100;
constexpr std::int32_t kFormatVersion3 = 3;  // the version that is written
constexpr std::int32_t kFormatVersion2 = 2;  // no header; read only

// RecordKind: the Long that starts every record after the header.
constexpr std::int32_t kPasswordRecordKind = 100;
constexpr std::int32_t kWindowRecordKind = 200;
constexpr std::int32_t kLockKeyRecordKind = 250;
constexpr std::int32_t kEventRecordKind = 300;
// After the last event: the screens and windows a recording was made on.
constexpr std::int32_t kScreenRecordKind = 400;

// EventType: the Short after RecordKind 300.
constexpr std::int16_t kMouseEventType = 1;
constexpr std::int16_t kKeyboardEventType = 2;

// The window table of a recording and of a playback has this many entries.
constexpr std::int32_t kMaxWindowRecords = 70;
// A screen record describes at least one and at most this many monitors.
constexpr std::int32_t kMaxScreenMonitors = 32;

// WindowId values of a mouse event that name no recorded window.
constexpr std::int32_t kWindowIdTaskButton = -4;
constexpr std::int32_t kWindowIdShell = -7;
constexpr std::int32_t kWindowIdDesktop = -8;
constexpr std::int32_t kWindowIdMouseMove = -10;

// Button actions of a mouse event.
constexpr std::int32_t kButtonNoAction = 0;
constexpr std::int32_t kButtonPressed = 1;
constexpr std::int32_t kButtonReleased = 2;

// Sizes on disk, each including RecordKind (and EventType for events).
constexpr std::size_t kVersionHeaderSize = 8;
constexpr std::size_t kLockKeyRecordSize = 12;
constexpr std::size_t kMouseEventSize = 34;
constexpr std::size_t kKeyboardEventSize = 26;
constexpr std::size_t kUnknownEventSize = 6;
constexpr std::size_t kWindowRecordFixedSize = 40;  // ten Longs, without the two texts

// RecordKind 100. PasswordLength is the size of the scrambled text.
struct PasswordRecord {
    std::string ScrambledPassword;
    friend bool operator==(const PasswordRecord&, const PasswordRecord&) = default;
};

// RecordKind 200, fields in file order; the two lengths are the sizes of the texts.
struct WindowRecord {
    std::int32_t WindowCounter = 0;
    std::string WindowCaption;
    std::string WindowClass;
    std::int32_t LeftX = 0;
    std::int32_t TopY = 0;
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    bool WindowCreated = false;       // stored as a Long, 1 or 0; a reader takes non-zero as true
    bool WindowCaptionAdded = false;  // stored as a Long, 1 or 0
    friend bool operator==(const WindowRecord&, const WindowRecord&) = default;
};

// RecordKind 250.
struct LockKeyRecord {
    bool CapsLockOn = false;
    bool NumLockOn = false;
    friend bool operator==(const LockKeyRecord&, const LockKeyRecord&) = default;
};

// RecordKind 400, the last record of a file, after the events: what the
// recording was made on. Its layout: RecordKind; RecordSize (the record's bytes,
// RecordKind to the end); the monitor count, then per monitor its rectangle,
// work area (left, top, right, bottom each), DPI and primary flag; the window
// count, then per recorded window its WindowCounter, its caption and class in
// UTF-8 (length in bytes, then the bytes), its client area (left, top, right,
// bottom) and the file name of its program; last, RecordSize once more, so
// that a reader finds the record from the end of the file. A reader that ends
// the event stream at the first record that is not an input event stops here.
struct ScreenWindowRecord {
    std::int32_t WindowCounter = 0;
    std::string caption;      // in full, UTF-8
    std::string className;    // UTF-8
    Rect clientArea;          // screen pixels, when the window was first recorded
    std::string programFile;  // "notepad.exe"; empty when it could not be known
    friend bool operator==(const ScreenWindowRecord&, const ScreenWindowRecord&) = default;
};

struct ScreenRecord {
    std::vector<Monitor> monitors;  // one of them primary
    std::vector<ScreenWindowRecord> windows;
    friend bool operator==(const ScreenRecord&, const ScreenRecord&) = default;
};

// RecordKind 300, EventType 1.
struct MouseEventRecord {
    std::int32_t WindowId = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t LeftButton = kButtonNoAction;
    std::int32_t MiddleButton = kButtonNoAction;
    std::int32_t RightButton = kButtonNoAction;
    std::int32_t delta = 0;  // milliseconds since the previous recorded event
    friend bool operator==(const MouseEventRecord&, const MouseEventRecord&) = default;
};

// RecordKind 300, EventType 2.
struct KeyboardEventRecord {
    std::int32_t WindowId = 0;
    std::int32_t KeyCode = 0;
    std::int32_t KeyUp = 0;     // 0 pressed, 1 released
    std::int32_t KeyExtra = 0;  // written as 0; playback sends the key only when it is 0
    std::int32_t delta = 0;
    friend bool operator==(const KeyboardEventRecord&, const KeyboardEventRecord&) = default;
};

// RecordKind 300 with an EventType other than 1 or 2. No body follows: the
// playback skips it and reads the next Long as the next RecordKind.
struct UnknownEventRecord {
    std::int16_t EventType = 0;
    friend bool operator==(const UnknownEventRecord&, const UnknownEventRecord&) = default;
};

// What a pointer event records: a turn of either wheel, or an X button.
enum class PointerAction : std::int32_t {
    Wheel = 'W',            // the vertical wheel
    HorizontalWheel = 'H',  // the horizontal wheel (tilt)
    XButtonPressed = 'D',
    XButtonReleased = 'U',
};

// The wheels and the X buttons, which the format has no mouse field for. On
// disk a keyboard event (EventType 2) carries them: KeyExtra holds the action
// in its low byte and Amount in the bits above it, KeyCode the point (Y in
// the high and X in the low 16 bits, each signed), KeyUp stays 0. A reader that
// knows only keys sends no keystroke for a KeyExtra other than 0 and keeps the
// pause (KeyUp 0 is no release), so every other event of the file plays as
// before.
struct PointerEventRecord {
    std::int32_t WindowId = 0;  // a recorded window, or -7 or -8 as for a button
    PointerAction Action = PointerAction::Wheel;
    std::int32_t X = 0;  // screen pixels, -32768 to 32767
    std::int32_t Y = 0;
    // Wheels: the amount in the system's units (120 a notch), positive away
    // from the user or to the right. X buttons: 1 (back) or 2 (forward).
    std::int32_t Amount = 0;
    std::int32_t delta = 0;
    friend bool operator==(const PointerEventRecord&, const PointerEventRecord&) = default;
};

// Converts between a pointer event and the keyboard event that stores it;
// FromKeyboardEvent gives nothing for a keyboard event that stores none.
KeyboardEventRecord ToKeyboardEvent(const PointerEventRecord& event);
std::optional<PointerEventRecord> FromKeyboardEvent(const KeyboardEventRecord& event);

// Every input event a file can hold, as the reader hands it on and the writer
// takes it. Whoever handles events visits this variant with an Overload of one
// handler per kind, so a new kind that someone forgets does not compile.
using InputEvent =
    std::variant<MouseEventRecord, KeyboardEventRecord, PointerEventRecord, UnknownEventRecord>;

// Lambdas as one visitor: std::visit(Overload{[](const MouseEventRecord&) {...}, ...}, event).
template <typename... Handlers>
struct Overload : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overload(Handlers...) -> Overload<Handlers...>;

}  // namespace dexlane
