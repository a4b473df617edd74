#include "recording/event_recorder.h"

#include <algorithm>

#include "workspace/workspace_writer.h"

namespace dexlane {

EventRecorder::EventRecorder(Desktop& desktop, const OwnWindows& ownWindows)
    : desktop_(desktop), ownWindows_(ownWindows) {}

void EventRecorder::BeginRecording(OutputStream& RecordingFile, Tick startTick) {
    RecordingFile_ = &RecordingFile;
    RecordedWindowCount_ = 0;
    LastEventTime_ = startTick;
    WindowTableOverflowed_ = false;
    RecordingFileFailed_ = false;
    HooksReinstalled_ = false;
}

void EventRecorder::EndRecording() {
    RecordingFile_ = nullptr;
}

std::span<const RecordTimeWindow> EventRecorder::RecordedWindows() const {
    return std::span(RecordTimeWindowsArray_).first(static_cast<std::size_t>(RecordedWindowCount_));
}

void EventRecorder::RecordMouseEvent(const MouseAction& action) {
    if (!IsRecording()) return;
    desktop_.PumpMessages();
    if (action.IsMove) {
        // Moves are recorded wherever the pointer is, over Dexlane's windows too.
        WriteMouse(kWindowIdMouseMove, action, TakeTime(action.time));
        return;
    }
    const WindowHandle window = action.windowAtPoint;
    const std::int32_t surface = ClassifyPointWindow(window);
    if (surface == kWindowIdTaskButton) {
        // The time before a task-button click is counted into the next event.
        WriteMouse(kWindowIdTaskButton, action, 0);
        return;
    }
    if (surface != kWindowIdOrdinary) {
        WriteMouse(surface, action, TakeTime(action.time));
        return;
    }
    const WindowHandle root = desktop_.RootAncestor(window);
    if (IsOwnWindow(root)) return;
    const std::int32_t windowId = LookUpWindowId(root);
    if (windowId == 0) return;
    WriteMouse(windowId, action, TakeTime(action.time));
}

void EventRecorder::RecordKeyboardEvent(const KeyAction& action) {
    if (!IsRecording()) return;
    // A key belongs to the foreground window, whichever of its children has the focus.
    const WindowHandle root = desktop_.RootAncestor(action.foregroundWindow);
    if (IsOwnWindow(root)) return;
    const std::int32_t windowId = LookUpWindowId(root);
    if (windowId == 0) return;
    WriteKey(windowId, action, TakeTime(action.time));
}

std::int32_t EventRecorder::ClassifyPointWindow(WindowHandle window) {
    const std::string cls = ClassNameOf(window);
    const std::string parentCls = ClassNameOf(desktop_.ParentOrOwner(window));
    const WindowHandle root = desktop_.RootAncestor(window);
    const std::string rootCaption = CaptionOf(root);
    const std::string rootCls = ClassNameOf(root);

    if (rootCls == "Progman") return kWindowIdDesktop;
    if (rootCls != "Shell_TrayWnd" && rootCls != "BaseBar" && rootCaption != "Start Menu") {
        return kWindowIdOrdinary;
    }
    if (parentCls == "MSTaskSwWClass" && (cls == "SysTabControl32" || cls == "ToolbarWindow32")) {
        return kWindowIdTaskButton;
    }
    return kWindowIdShell;
}

std::int32_t EventRecorder::LookUpWindowId(WindowHandle root) {
    desktop_.PumpMessages();
    for (std::int32_t position = 1; position <= RecordedWindowCount_; ++position) {
        const RecordTimeWindow& entry = RecordTimeWindowsArray_[static_cast<std::size_t>(position - 1)];
        if (entry.TopLevelWindowHandle != root) continue;
        if (entry.CaptionReads < 2) RefreshWindowCaption(root, position);
        return position;
    }
    if (RecordedWindowCount_ == kWindowCapacity) {
        // No room for another window: its input is left out rather than written
        // with a WindowId that no window record could name.
        WindowTableOverflowed_ = true;
        return 0;
    }
    AddRecordedWindow(root, false);
    RefreshWindowCaption(root, RecordedWindowCount_);
    return RecordedWindowCount_;
}

void EventRecorder::AddRecordedWindow(WindowHandle window, bool created) {
    ++RecordedWindowCount_;
    RecordTimeWindow& entry = RecordTimeWindowsArray_[static_cast<std::size_t>(RecordedWindowCount_ - 1)];
    entry = RecordTimeWindow{};
    entry.TopLevelWindowHandle = window;
    entry.record.WindowCounter = RecordedWindowCount_;
    entry.record.WindowClass = ClassNameOf(window);
    const Rect rect = desktop_.WindowRect(window);
    entry.record.LeftX = rect.left;
    entry.record.TopY = rect.top;
    entry.record.Width = rect.Width();
    entry.record.Height = rect.Height();
    entry.record.WindowCreated = created;
    entry.record.WindowCaptionAdded = false;
    entry.CaptionReads = 0;
}

void EventRecorder::RefreshWindowCaption(WindowHandle window, std::int32_t windowCounter) {
    desktop_.PumpMessages();
    std::string caption = CaptionOf(window);
    RecordTimeWindow& entry = RecordTimeWindowsArray_[static_cast<std::size_t>(windowCounter - 1)];
    ++entry.CaptionReads;
    entry.record.WindowCaption = std::move(caption);
    if (entry.CaptionReads >= 2) entry.record.WindowCaptionAdded = true;
}

bool EventRecorder::IsOwnWindow(WindowHandle root) const {
    return ownWindows_.Contains(root);
}

std::int32_t EventRecorder::TakeTime(Tick time) {
    const std::uint32_t elapsed = TicksBetween(LastEventTime_, time);
    // A difference past half the counter's range means the input happened
    // before the previous recorded one (it was delivered late): no negative
    // or wrapped pause, and the clock stays where it was.
    if (static_cast<std::int32_t>(elapsed) < 0) return 0;
    LastEventTime_ = time;
    return static_cast<std::int32_t>(elapsed);
}

void EventRecorder::WriteMouse(std::int32_t windowId, const MouseAction& action, std::int32_t delta) {
    Write(MouseEventRecord{.WindowId = windowId,
                           .X = action.X,
                           .Y = action.Y,
                           .LeftButton = action.LeftButton,
                           .MiddleButton = action.MiddleButton,
                           .RightButton = action.RightButton,
                           .delta = delta});
}

void EventRecorder::WriteKey(std::int32_t windowId, const KeyAction& action, std::int32_t delta) {
    Write(KeyboardEventRecord{.WindowId = windowId,
                              .KeyCode = action.KeyCode,
                              .KeyUp = action.KeyUp,
                              .KeyExtra = action.KeyExtra,
                              .delta = delta});
}

void EventRecorder::Write(const InputEvent& event) {
    if (RecordingFile_ == nullptr || RecordingFileFailed_) return;
    // A record may be cut off; anything written after it would be misread.
    if (!WriteEvent(*RecordingFile_, event)) RecordingFileFailed_ = true;
}

std::string EventRecorder::ClassNameOf(WindowHandle window) {
    std::string name = desktop_.ClassName(window, kClassNameBufferChars);
    if (name.size() >= static_cast<std::size_t>(kClassNameBufferChars)) {
        name.resize(static_cast<std::size_t>(kClassNameBufferChars - 1));
    }
    return name;
}

std::string EventRecorder::CaptionOf(WindowHandle window) {
    const std::int32_t length = std::max(desktop_.CaptionLength(window), 0);
    return desktop_.Caption(window, length + 1);
}

}  // namespace dexlane
