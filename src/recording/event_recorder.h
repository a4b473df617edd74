// The event recorder: turns each captured input into one event record of the
// open temporary recording file and ties it to a top-level window, kept in
// RecordTimeWindowsArray. Clicks and keys aimed at Dexlane's own windows are
// never recorded.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/desktop.h"
#include "platform/filesystem.h"
#include "platform/types.h"
#include "shell/own_windows.h"

namespace dexlane {

// One entry of RecordTimeWindowsArray: the fields of a window record plus the
// live handle and the count of caption reads, which are not saved.
struct RecordTimeWindow {
    WindowHandle TopLevelWindowHandle = 0;
    std::int32_t WindowCounter = 0;
    std::string WindowClass;
    std::int32_t WindowClassNameLength = 0;
    std::string WindowCaption;
    std::int32_t WindowCaptionLength = 0;
    std::int32_t LeftX = 0;
    std::int32_t TopY = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool WindowCreated = false;
    bool WindowCaptionAdded = false;
    std::int32_t CaptionReads = 0;
};

// Special WindowId values of mouse events.
namespace window_id {
constexpr std::int32_t MouseMove = -10;
constexpr std::int32_t Desktop = -8;
constexpr std::int32_t ShellSurface = -7;
constexpr std::int32_t TaskButton = -4;
constexpr std::int32_t OrdinaryWindow = -1;  // ClassifyPointWindow: not a shell surface
}  // namespace window_id

// Button actions of a mouse event.
namespace button {
constexpr std::int32_t None = 0, Pressed = 1, Released = 2;
}

// A mouse input as the hook saw it: the window under the pointer and the time
// were read when the input happened.
struct MouseAction {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t LeftButton = button::None;
    std::int32_t MiddleButton = button::None;
    std::int32_t RightButton = button::None;
    bool IsMove = false;
    WindowHandle windowAtPoint = 0;
    Tick time = 0;
};

// A key input: the foreground window and the time were read when it happened.
struct KeyAction {
    std::int32_t KeyCode = 0;
    std::int32_t KeyUp = 0;  // 0 pressed, 1 released
    std::int32_t KeyExtra = 0;
    WindowHandle foregroundWindow = 0;
    Tick time = 0;
};

class EventRecorder {
public:
    static constexpr std::int32_t kWindowCapacity = 70;
    static constexpr std::int32_t kClassNameBufferChars = 100;

    EventRecorder(Desktop& desktop, const OwnWindows& ownWindows);

    // Starts recording onto an open, empty RecordingFile: the window table is
    // emptied and the first event's delta counts from startTick.
    void BeginRecording(OutputStream& RecordingFile, Tick startTick);
    // Forgets the file (before it is closed); later input is not recorded.
    void EndRecording();
    bool IsRecording() const { return RecordingFile_ != nullptr; }

    void RecordMouseEvent(const MouseAction& action);
    void RecordKeyboardEvent(const KeyAction& action);
    // -8 desktop, -7 other shell surface, -4 task button, -1 ordinary window.
    std::int32_t ClassifyPointWindow(WindowHandle window);

    // Entries 1..RecordedWindowCount, in order (index 0 is WindowCounter 1).
    std::span<const RecordTimeWindow> RecordedWindows() const;
    std::int32_t RecordedWindowCount() const { return RecordedWindowCount_; }
    const RecordTimeWindow& RecordedWindow(std::int32_t windowCounter) const;
    Tick LastEventTime() const { return LastEventTime_; }
    // Input to a window beyond the 70th was left out of the recording.
    bool WindowTableOverflowed() const { return WindowTableOverflowed_; }
    // A record could not be written; nothing was written after it.
    bool RecordingFileFailed() const { return RecordingFileFailed_; }

private:
    // WindowCounter of root, adding an entry when it is new; 0 when the table is full.
    std::int32_t LookUpWindowId(WindowHandle root);
    void AddRecordedWindow(WindowHandle window, bool created);
    void RefreshWindowCaption(WindowHandle window, std::int32_t windowCounter);
    bool IsOwnWindow(WindowHandle root) const;
    // delta of an input at `time`; advances LastEventTime unless the input is
    // older than the previous recorded one, which then gets delta 0.
    std::int32_t TakeTime(Tick time);
    void WriteMouse(std::int32_t windowId, const MouseAction& action, std::int32_t delta);
    std::string ClassNameOf(WindowHandle window);
    std::string CaptionOf(WindowHandle window);

    Desktop& desktop_;
    const OwnWindows& ownWindows_;
    OutputStream* RecordingFile_ = nullptr;
    std::array<RecordTimeWindow, kWindowCapacity> RecordTimeWindowsArray_{};
    std::int32_t RecordedWindowCount_ = 0;
    Tick LastEventTime_ = 0;
    bool WindowTableOverflowed_ = false;
    bool RecordingFileFailed_ = false;
};

}  // namespace dexlane
