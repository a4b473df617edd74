// The event recorder: turns each captured input into one event record of the
// open temporary recording file and ties it to a top-level window, kept in
// RecordTimeWindowsArray. Clicks and keys aimed at Dexlane's own windows are
// never recorded.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/own_windows.h"
#include "platform/desktop.h"
#include "platform/filesystem.h"
#include "platform/types.h"
#include "workspace/workspace_records.h"

namespace dexlane {

// One entry of RecordTimeWindowsArray: the fields of a window record plus the
// live handle, the count of caption reads and the texts as the wide functions
// give them (UTF-8), which the window record has no room for.
struct RecordTimeWindow {
    WindowHandle TopLevelWindowHandle = 0;
    WindowRecord record;  // WindowCounter, class, caption, rectangle, flags
    Rect clientArea;          // when the window was first met
    std::string programFile;  // the file name of its program
    std::int32_t CaptionReads = 0;
    // The caption was read at an input the playback looks for the window at
    // (anything but a release): what that input did to the caption is not kept.
    bool captionOfSearchedInput = false;
    std::string UnicodeClassName;
    std::string UnicodeCaption;  // read with the ANSI caption, so it follows the same reads
};

// What ClassifyPointWindow answers for a window that is not part of the shell.
constexpr std::int32_t kWindowIdOrdinary = -1;

// A mouse input as the hook saw it: the window under the pointer, its root
// and the time were read when the input happened.
struct MouseAction {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t LeftButton = kButtonNoAction;
    std::int32_t MiddleButton = kButtonNoAction;
    std::int32_t RightButton = kButtonNoAction;
    bool IsMove = false;
    std::optional<PointerAction> pointer;  // a wheel or an X button, with its Amount
    std::int32_t Amount = 0;
    WindowHandle windowAtPoint = 0;
    SeenWindow seen;
    Tick time = 0;
};

// A key input: the foreground window, its root and the time were read when it happened.
struct KeyAction {
    std::int32_t KeyCode = 0;
    std::int32_t KeyUp = 0;  // 0 pressed, 1 released
    std::int32_t KeyExtra = 0;
    WindowHandle foregroundWindow = 0;
    SeenWindow seen;
    Tick time = 0;
};

class EventRecorder {
public:
    static constexpr std::int32_t kWindowCapacity = kMaxWindowRecords;
    static constexpr std::int32_t kClassNameBufferChars = 100;

    EventRecorder(Desktop& desktop, const OwnWindows& ownWindows);

    // Starts recording onto an open, empty RecordingFile: the window table is
    // emptied and the first event's delta counts from startTick.
    void BeginRecording(OutputStream& RecordingFile, Tick startTick);
    // Writes the release of every key and button whose press was recorded and
    // whose release was not, at `time` (the first after the pause up to it), so
    // that no playback of the file leaves them down: the stop steps end with it.
    void ReleaseHeldInput(Tick time);
    // Forgets the file (before it is closed); later input is not recorded.
    void EndRecording();
    bool IsRecording() const { return RecordingFile_ != nullptr; }

    void RecordMouseEvent(const MouseAction& action);
    void RecordKeyboardEvent(const KeyAction& action);
    // -8 desktop, -7 other shell surface, -4 task button, -1 ordinary window;
    // root is the window's root as it was seen when the input arrived.
    std::int32_t ClassifyPointWindow(WindowHandle window, const SeenWindow& root);

    // Entries 1..RecordedWindowCount, in order (index 0 is WindowCounter 1).
    std::span<const RecordTimeWindow> RecordedWindows() const;
    // What the recording was made on: the monitors when it began, and what the
    // window records cannot hold of each recorded window.
    ScreenRecord RecordedScreens() const;
    std::int32_t RecordedWindowCount() const { return RecordedWindowCount_; }
    Tick LastEventTime() const { return LastEventTime_; }
    // Input to a window beyond the 70th was left out of the recording.
    bool WindowTableOverflowed() const { return WindowTableOverflowed_; }
    // Runs with the first input of a recording that is left out for want of
    // room in the table, while the user can still stop and save.
    std::function<void()> OnWindowTableFull;
    // A record could not be written; nothing was written after it.
    bool RecordingFileFailed() const { return RecordingFileFailed_; }
    // The file could not take what was written to it: nothing more goes in.
    void NoteRecordingFileFailed() { RecordingFileFailed_ = true; }
    // The system had dropped the input hooks and they were installed again:
    // input between the drop and the new installation is missing.
    bool HooksReinstalled() const { return HooksReinstalled_; }
    void NoteHooksReinstalled() { HooksReinstalled_ = true; }

private:
    // WindowCounter of root, adding an entry when it is new; 0 when the table
    // is full. A release's caption read does not replace one read at a press.
    std::int32_t LookUpWindowId(const SeenWindow& root, bool release);
    // The entry a window without caption shares with a closed one of its class, if any.
    std::int32_t SharedCaptionlessEntry(const SeenWindow& root);
    void AddRecordedWindow(const SeenWindow& window, bool created);
    void RefreshWindowCaption(const SeenWindow& window, std::int32_t windowCounter, bool release);
    // Notes a recorded button action: a press is held until its release.
    void NoteButton(const MouseAction& action, std::int32_t windowId);
    bool IsOwnWindow(WindowHandle root) const;
    // delta of an input that happened at `time`; advances LastEventTime unless
    // the input is older than the previous recorded one, which then gets 0.
    std::int32_t TakeTime(Tick time);
    void WriteMouse(std::int32_t windowId, const MouseAction& action, std::int32_t delta);
    void WriteKey(std::int32_t windowId, const KeyAction& action, std::int32_t delta);
    void Write(const InputEvent& event);
    std::string ClassNameOf(WindowHandle window);

    Desktop& desktop_;
    const OwnWindows& ownWindows_;
    OutputStream* RecordingFile_ = nullptr;
    std::array<RecordTimeWindow, kWindowCapacity> RecordTimeWindowsArray_{};
    std::int32_t RecordedWindowCount_ = 0;
    std::vector<Monitor> monitors_;  // taken when the recording begins
    Tick LastEventTime_ = 0;
    // The WindowId that the press of a key (by its virtual-key code) or of a
    // button (left, middle, right, X button 1 and 2) still held was recorded
    // against; 0 for one not held. A release that reaches no window, one of
    // Dexlane's or one the table has no room for belongs to that window.
    std::array<std::int32_t, 256> heldKeyWindowIds_{};
    std::array<std::int32_t, 5> heldButtonWindowIds_{};
    Point lastPointer_;  // where the last recorded mouse input was
    bool WindowTableOverflowed_ = false;
    bool RecordingFileFailed_ = false;
    bool HooksReinstalled_ = false;
};

}  // namespace dexlane
