#include "recording/event_recorder.h"

#include <optional>
#include <utility>

#include "workspace/workspace_writer.h"

namespace dexlane {

namespace {

// The button of a mouse action with the given action value, 0 left, 1 middle,
// 2 right, 3 and 4 the X buttons; empty when it has none.
std::optional<std::size_t> ButtonWith(const MouseAction& action, std::int32_t value) {
    if (action.pointer) {
        const PointerAction xAction =
            value == kButtonPressed ? PointerAction::XButtonPressed : PointerAction::XButtonReleased;
        if (*action.pointer != xAction || (action.Amount != 1 && action.Amount != 2)) return std::nullopt;
        return static_cast<std::size_t>(2 + action.Amount);
    }
    if (action.LeftButton == value) return 0;
    if (action.MiddleButton == value) return 1;
    if (action.RightButton == value) return 2;
    return std::nullopt;
}

// The release of the button that ButtonWith numbers `button`, at `at`.
MouseAction ReleaseOf(std::size_t button, Point at) {
    MouseAction release;
    release.X = at.x;
    release.Y = at.y;
    switch (button) {
        case 0:
            release.LeftButton = kButtonReleased;
            break;
        case 1:
            release.MiddleButton = kButtonReleased;
            break;
        case 2:
            release.RightButton = kButtonReleased;
            break;
        default:
            release.pointer = PointerAction::XButtonReleased;
            release.Amount = static_cast<std::int32_t>(button - 2);
            break;
    }
    return release;
}

}  // namespace

EventRecorder::EventRecorder(Desktop& desktop, const OwnWindows& ownWindows)
    : desktop_(desktop), ownWindows_(ownWindows) {}

void EventRecorder::BeginRecording(OutputStream& RecordingFile, Tick startTick) {
    RecordingFile_ = &RecordingFile;
    RecordedWindowCount_ = 0;
    LastEventTime_ = startTick;
    heldKeyWindowIds_ = {};
    heldButtonWindowIds_ = {};
    lastPointer_ = {};
    WindowTableOverflowed_ = false;
    RecordingFileFailed_ = false;
    HooksReinstalled_ = false;
    monitors_ = desktop_.Monitors();
}

void EventRecorder::EndRecording() {
    RecordingFile_ = nullptr;
}

std::span<const RecordTimeWindow> EventRecorder::RecordedWindows() const {
    return std::span(RecordTimeWindowsArray_).first(static_cast<std::size_t>(RecordedWindowCount_));
}

ScreenRecord EventRecorder::RecordedScreens() const {
    ScreenRecord screens{monitors_, {}};
    for (const RecordTimeWindow& entry : RecordedWindows()) {
        screens.windows.push_back({entry.record.WindowCounter, entry.UnicodeCaption, entry.UnicodeClassName,
                                   entry.clientArea, entry.programFile});
    }
    return screens;
}

void EventRecorder::RecordMouseEvent(const MouseAction& action) {
    if (!IsRecording()) return;
    desktop_.PumpMessages();
    lastPointer_ = {action.X, action.Y};
    if (action.IsMove) {
        // Moves are recorded wherever the pointer is, over Dexlane's windows too.
        WriteMouse(kWindowIdMouseMove, action, TakeTime(action.time));
        return;
    }
    std::int32_t surface = ClassifyPointWindow(action.windowAtPoint, action.seen);
    // A pointer event is stored as a keyboard event, which a task button cannot
    // take: the shell's other surfaces stand in for it.
    if (action.pointer && surface == kWindowIdTaskButton) surface = kWindowIdShell;
    if (surface == kWindowIdTaskButton) {
        // The time before a task-button click is counted into the next event.
        NoteButton(action, kWindowIdTaskButton);
        WriteMouse(kWindowIdTaskButton, action, 0);
        return;
    }
    if (surface != kWindowIdOrdinary) {
        NoteButton(action, surface);
        WriteMouse(surface, action, TakeTime(action.time));
        return;
    }
    const std::optional<std::size_t> released = ButtonWith(action, kButtonReleased);
    const bool pressGone = released && action.seen.root == 0 && heldButtonWindowIds_[*released] != 0;
    std::int32_t windowId = 0;
    if (!IsOwnWindow(action.seen.root) && !pressGone) windowId = LookUpWindowId(action.seen, released.has_value());
    if (windowId == 0 && released) windowId = heldButtonWindowIds_[*released];
    // A press left out ends the hold of its button all the same: the release
    // that comes next is its own.
    NoteButton(action, windowId);
    if (windowId != 0) WriteMouse(windowId, action, TakeTime(action.time));
}

void EventRecorder::RecordKeyboardEvent(const KeyAction& action) {
    if (!IsRecording()) return;
    const bool release = action.KeyUp != 0;
    const auto key = static_cast<std::size_t>(action.KeyCode);
    const bool known = key < heldKeyWindowIds_.size();
    // A key belongs to the foreground window, whichever of its children has the focus.
    std::int32_t windowId = IsOwnWindow(action.seen.root) ? 0 : LookUpWindowId(action.seen, release);
    if (windowId == 0 && release && known) windowId = heldKeyWindowIds_[key];
    if (windowId == 0) return;
    if (known) heldKeyWindowIds_[key] = release ? 0 : windowId;
    WriteKey(windowId, action, TakeTime(action.time));
}

std::int32_t EventRecorder::ClassifyPointWindow(WindowHandle window, const SeenWindow& root) {
    const std::string cls = ClassNameOf(window);
    const std::string parentCls = ClassNameOf(desktop_.ParentOrOwner(window));
    const std::string& rootCaption = root.caption;
    const std::string& rootCls = root.className;

    if (rootCls == "Progman") return kWindowIdDesktop;
    if (rootCls != "Shell_TrayWnd" && rootCls != "BaseBar" && rootCaption != "Start Menu") {
        return kWindowIdOrdinary;
    }
    if (parentCls == "MSTaskSwWClass" && (cls == "SysTabControl32" || cls == "ToolbarWindow32")) {
        return kWindowIdTaskButton;
    }
    return kWindowIdShell;
}

std::int32_t EventRecorder::LookUpWindowId(const SeenWindow& root, bool release) {
    desktop_.PumpMessages();
    for (std::int32_t position = 1; position <= RecordedWindowCount_; ++position) {
        const RecordTimeWindow& entry = RecordTimeWindowsArray_[static_cast<std::size_t>(position - 1)];
        if (entry.TopLevelWindowHandle != root.root) continue;
        if (entry.CaptionReads < 2 || !entry.captionOfSearchedInput) RefreshWindowCaption(root, position, release);
        return position;
    }
    if (const std::int32_t shared = SharedCaptionlessEntry(root)) {
        // Later input of this window finds the entry by its handle.
        RecordTimeWindowsArray_[static_cast<std::size_t>(shared - 1)].TopLevelWindowHandle = root.root;
        return shared;
    }
    if (RecordedWindowCount_ == kWindowCapacity) {
        // No room for another window: its input is left out rather than written
        // with a WindowId that no window record could name.
        if (!std::exchange(WindowTableOverflowed_, true) && OnWindowTableFull) OnWindowTableFull();
        return 0;
    }
    AddRecordedWindow(root, false);
    RefreshWindowCaption(root, RecordedWindowCount_, release);
    return RecordedWindowCount_;
}

std::int32_t EventRecorder::SharedCaptionlessEntry(const SeenWindow& root) {
    // The playback looks for a window without caption by nothing at all: its
    // input goes wherever the focus is. Every popup menu opened (each closed
    // before the next opens) would otherwise take an entry of its own, and
    // fill the table; windows that are open side by side keep theirs.
    if (!root.caption.empty()) return 0;
    const std::string className = root.className.substr(0, kClassNameBufferChars - 1);
    for (std::int32_t position = 1; position <= RecordedWindowCount_; ++position) {
        const RecordTimeWindow& entry = RecordTimeWindowsArray_[static_cast<std::size_t>(position - 1)];
        if (entry.record.WindowCaption.empty() && entry.record.WindowClass == className &&
            !desktop_.IsWindowAlive(entry.TopLevelWindowHandle))
            return position;
    }
    return 0;
}

void EventRecorder::AddRecordedWindow(const SeenWindow& window, bool created) {
    ++RecordedWindowCount_;
    RecordTimeWindow& entry = RecordTimeWindowsArray_[static_cast<std::size_t>(RecordedWindowCount_ - 1)];
    entry = RecordTimeWindow{};
    entry.TopLevelWindowHandle = window.root;
    entry.record.WindowCounter = RecordedWindowCount_;
    entry.record.WindowClass = window.className.substr(0, kClassNameBufferChars - 1);
    entry.UnicodeClassName = window.unicodeClassName;
    entry.record.LeftX = window.rect.left;
    entry.record.TopY = window.rect.top;
    entry.record.Width = window.rect.Width();
    entry.record.Height = window.rect.Height();
    entry.clientArea = desktop_.ClientArea(window.root);
    const std::string program = desktop_.ProcessProgramFile(desktop_.WindowProcess(window.root));
    entry.programFile = program.substr(program.find_last_of("\\/") + 1);
    entry.record.WindowCreated = created;
    entry.record.WindowCaptionAdded = false;
    entry.CaptionReads = 0;
}

void EventRecorder::RefreshWindowCaption(const SeenWindow& window, std::int32_t windowCounter, bool release) {
    desktop_.PumpMessages();
    RecordTimeWindow& entry = RecordTimeWindowsArray_[static_cast<std::size_t>(windowCounter - 1)];
    ++entry.CaptionReads;
    if (entry.CaptionReads >= 2) entry.record.WindowCaptionAdded = true;
    // The playback looks for the window at its first input that is not a
    // release, by the caption it had then. The input itself may retitle it (a
    // toolbar's New, a first typed letter), and a later read would keep a
    // caption that the window never has when the playback looks.
    if (entry.captionOfSearchedInput) return;
    entry.record.WindowCaption = window.caption;
    entry.UnicodeCaption = window.unicodeCaption;
    entry.captionOfSearchedInput = !release;
}

void EventRecorder::NoteButton(const MouseAction& action, std::int32_t windowId) {
    if (const std::optional<std::size_t> button = ButtonWith(action, kButtonPressed))
        heldButtonWindowIds_[*button] = windowId;
    if (const std::optional<std::size_t> button = ButtonWith(action, kButtonReleased))
        heldButtonWindowIds_[*button] = 0;
}

void EventRecorder::ReleaseHeldInput(Tick time) {
    if (!IsRecording()) return;
    bool first = true;
    const auto pause = [&] { return std::exchange(first, false) ? TakeTime(time) : 0; };
    // The buttons first: a click with a key held ends as it was made.
    for (std::size_t button = 0; button < heldButtonWindowIds_.size(); ++button) {
        const std::int32_t windowId = std::exchange(heldButtonWindowIds_[button], 0);
        if (windowId == 0) continue;
        WriteMouse(windowId, ReleaseOf(button, lastPointer_), windowId == kWindowIdTaskButton ? 0 : pause());
    }
    for (std::size_t key = 0; key < heldKeyWindowIds_.size(); ++key) {
        const std::int32_t windowId = std::exchange(heldKeyWindowIds_[key], 0);
        if (windowId == 0) continue;
        KeyAction release;
        release.KeyCode = static_cast<std::int32_t>(key);
        release.KeyUp = 1;
        WriteKey(windowId, release, pause());
    }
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
    if (action.pointer) {
        Write(PointerEventRecord{.WindowId = windowId,
                                 .Action = *action.pointer,
                                 .X = action.X,
                                 .Y = action.Y,
                                 .Amount = action.Amount,
                                 .delta = delta});
        return;
    }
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

}  // namespace dexlane
