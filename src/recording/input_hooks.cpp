#include "recording/input_hooks.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace dexlane {
namespace {

// The mouse messages that are recorded, with their button actions, or the
// pointer action they are recorded as.
struct RecordedMessage {
    std::uint32_t message;
    std::int32_t left, middle, right;
    bool isMove;
    std::optional<PointerAction> pointer = std::nullopt;
};
constexpr RecordedMessage kRecordedMessages[] = {
    {wm::LButtonDown, kButtonPressed, kButtonNoAction, kButtonNoAction, false},
    {wm::LButtonUp, kButtonReleased, kButtonNoAction, kButtonNoAction, false},
    {wm::RButtonDown, kButtonNoAction, kButtonNoAction, kButtonPressed, false},
    {wm::RButtonUp, kButtonNoAction, kButtonNoAction, kButtonReleased, false},
    {wm::MButtonDown, kButtonNoAction, kButtonPressed, kButtonNoAction, false},
    {wm::MButtonUp, kButtonNoAction, kButtonReleased, kButtonNoAction, false},
    {wm::MouseMove, kButtonNoAction, kButtonNoAction, kButtonNoAction, true},
    {wm::MouseWheel, kButtonNoAction, kButtonNoAction, kButtonNoAction, false, PointerAction::Wheel},
    {wm::MouseHWheel, kButtonNoAction, kButtonNoAction, kButtonNoAction, false,
     PointerAction::HorizontalWheel},
    {wm::XButtonDown, kButtonNoAction, kButtonNoAction, kButtonNoAction, false,
     PointerAction::XButtonPressed},
    {wm::XButtonUp, kButtonNoAction, kButtonNoAction, kButtonNoAction, false, PointerAction::XButtonReleased},
};

std::optional<MouseAction> MouseActionOf(const MouseHookEvent& event) {
    const auto* found = std::ranges::find(kRecordedMessages, event.message, &RecordedMessage::message);
    if (found == std::end(kRecordedMessages)) return std::nullopt;
    MouseAction action;
    action.LeftButton = found->left;
    action.MiddleButton = found->middle;
    action.RightButton = found->right;
    action.IsMove = found->isMove;
    action.pointer = found->pointer;
    // The wheel's signed amount, or the X button, in the high word.
    if (found->pointer) action.Amount = static_cast<std::int16_t>(event.mouseData >> 16);
    action.X = event.pt.x;
    action.Y = event.pt.y;
    action.windowAtPoint = event.windowAtPoint;
    action.seen = event.seen;
    action.time = event.time;
    return action;
}

}  // namespace

InputHooks::InputHooks(Desktop& desktop, AppState& state, EventRecorder& recorder,
                       std::function<bool()> recordMoves)
    : desktop_(desktop), state_(state), recorder_(recorder), recordMoves_(std::move(recordMoves)) {}

InputHooks::~InputHooks() {
    if (mouseHookLive_) RemoveMouseHook();
    if (keyboardHookLive_) RemoveKeyboardHook();
}

void InputHooks::InstallMouseHook() {
    // An installation still in place would otherwise stay for good, its handle
    // lost, and every input would be recorded twice.
    if (mouseHookLive_) RemoveMouseHook();
    MouseHookHandle_ = AddMouseHook();
    mouseHookLive_ = MouseHookHandle_ != 0;
    mouseHookOnlyWatches_ = false;
}

void InputHooks::RemoveMouseHook() {
    desktop_.RemoveHook(MouseHookHandle_);
    mouseHookLive_ = false;
    mouseHookOnlyWatches_ = false;
}

void InputHooks::InstallKeyboardHook() {
    // A failed installation leaves the handle 0: that input is then not captured.
    if (keyboardHookLive_) {
        desktop_.RemoveHook(KeyboardHookHandle_);
        keyboardHookLive_ = false;
    }
    KeyboardHookHandle_ = AddKeyboardHook();
    keyboardHookLive_ = KeyboardHookHandle_ != 0;
}

void InputHooks::RemoveKeyboardHook() {
    if (IsKeyboardHookInstalled()) desktop_.RemoveHook(KeyboardHookHandle_);
    keyboardHookLive_ = false;
    if (mouseHookOnlyWatches_) RemoveMouseHook();
}

HookHandle InputHooks::AddMouseHook() {
    // Input from before an installation cannot have been seen by it.
    lastInputSeen_ = desktop_.TickCount();
    return desktop_.InstallMouseHook([this](const MouseHookEvent& event) { MouseHookProc(event); });
}

HookHandle InputHooks::AddKeyboardHook() {
    lastInputSeen_ = desktop_.TickCount();
    return desktop_.InstallKeyboardHook([this](const KeyboardHookEvent& event) { KeyboardHookProc(event); });
}

bool InputHooks::WatchHooks() {
    if (!mouseHookLive_ && !keyboardHookLive_) {
        unseenAtLastWatch_.reset();
        return false;
    }
    if (!mouseHookLive_) {
        InstallMouseHook();
        mouseHookOnlyWatches_ = mouseHookLive_;
    }
    const std::optional<Tick> lastInput = desktop_.LastInputTime();
    if (!lastInput) return false;
    if (unseenAtLastWatch_ && !SeenBy(*unseenAtLastWatch_)) {
        unseenAtLastWatch_.reset();
        ReinstallHooks();
        return true;
    }
    unseenAtLastWatch_ = SeenBy(*lastInput) ? std::nullopt : lastInput;
    return false;
}

void InputHooks::NoteInputSeen(Tick time) {
    if (static_cast<std::int32_t>(time - lastInputSeen_) > 0) lastInputSeen_ = time;
}

bool InputHooks::SeenBy(Tick input) const {
    // Signed, so that the comparison holds across the tick counter's wrap.
    return static_cast<std::int32_t>(input - lastInputSeen_) <=
           static_cast<std::int32_t>(kUnseenInputSlackMs);
}

void InputHooks::ReinstallHooks() {
    // Removing a hook the system has dropped fails, and does no harm.
    if (keyboardHookLive_) InstallKeyboardHook();
    if (mouseHookLive_) {
        const bool onlyWatches = mouseHookOnlyWatches_;
        InstallMouseHook();
        mouseHookOnlyWatches_ = onlyWatches && mouseHookLive_;
    }
    ++hookReinstallCount_;
    if (recorder_.IsRecording()) recorder_.NoteHooksReinstalled();
}

bool InputHooks::IsKeyboardHookInstalled() const {
    return KeyboardHookHandle_ != 0;
}

void InputHooks::CaptureLockKeyStates() {
    // Any set bit counts: toggled on, or held down at this moment.
    CapsLockOn_ = desktop_.KeyState(static_cast<std::int32_t>(vk::Capital)) != 0;
    NumLockOn_ = desktop_.KeyState(static_cast<std::int32_t>(vk::NumLock)) != 0;
}

void InputHooks::MouseHookProc(const MouseHookEvent& event) {
    if (event.code != kHookAction) return;
    NoteInputSeen(event.time);
    if (MadeTooLate(event.systemTime)) return;
    if (mouseHookOnlyWatches_) return;
    // Queued before the messages are processed, so that input delivered during
    // that processing comes after this one.
    if (const std::optional<MouseAction> action = MouseActionOf(event)) {
        if (!action->IsMove || recordMoves_()) pendingInput_.emplace_back(*action);
    }
    HandlePendingInput(true);
}

void InputHooks::KeyboardHookProc(const KeyboardHookEvent& event) {
    if (event.code != kHookAction) return;
    NoteInputSeen(event.time);
    // Only a typed ESC stops a playback: the playback's own replay of a recorded
    // ESC is injected.
    if (event.vkCode == vk::Escape && (event.flags & llkhf::Injected) == 0) escapeTyped_ = true;
    if (state_.PlaybackActive || MadeTooLate(event.systemTime)) return;
    KeyAction action;
    action.KeyCode = static_cast<std::int32_t>(event.vkCode);
    action.KeyUp = (event.flags & llkhf::Up) != 0 ? 1 : 0;
    action.foregroundWindow = event.foregroundWindow;
    action.seen = event.seen;
    action.time = event.time;
    pendingInput_.emplace_back(action);
    HandlePendingInput(false);
}

void InputHooks::HandlePendingInput(bool pumpFirst) {
    // A call nested into another hook call leaves its input to that call: if
    // every call processed messages itself, a pile of waiting input would
    // nest one call per input and exhaust the stack.
    if (handlingInput_) return;
    handlingInput_ = true;
    if (pumpFirst) desktop_.PumpMessages();
    RecordPendingInput();
    handlingInput_ = false;
    if (afterInput_) {
        const std::function<void()> then = std::move(afterInput_);
        afterInput_ = nullptr;
        then();
    }
}

void InputHooks::WhenInputHandled(std::function<void()> then) {
    if (!handlingInput_) {
        then();
        return;
    }
    afterInput_ = std::move(then);
}

void InputHooks::RecordQueuedInput(Tick upTo) {
    // Input made before upTo can still be on its way: the thread of the window
    // it went to passes it to the hooks, and may lag far behind the click that
    // ends the recording. It is taken until it stops coming, or until input
    // made after upTo arrives, which is left out.
    recordUpTo_ = upTo;
    laterInputArrived_ = false;
    const Tick start = desktop_.TickCount();
    Tick lastArrival = start;
    while (!laterInputArrived_) {
        const Tick now = desktop_.TickCount();
        if (desktop_.DeliverQueuedHookEvents() > 0) {
            lastArrival = now;
        } else if (TicksBetween(lastArrival, now) >= kInputQuietMs ||
                   TicksBetween(start, now) >= kLongestInputWaitMs) {
            break;
        }
        desktop_.Pause(kInputPollMs);
    }
    recordUpTo_.reset();
}

bool InputHooks::MadeTooLate(Tick systemTime) {
    if (!recordUpTo_ || static_cast<std::int32_t>(systemTime - *recordUpTo_) <= 0) return false;
    laterInputArrived_ = true;
    return true;
}

void InputHooks::RecordPendingInput() {
    // The recorder processes messages while it identifies a window, so further
    // hook calls arrive nested; their input waits in the queue and is recorded
    // here in the order in which it happened.
    while (!pendingInput_.empty()) {
        const PendingInput input = std::move(pendingInput_.front());
        pendingInput_.pop_front();
        if (const auto* mouse = std::get_if<MouseAction>(&input)) {
            recorder_.RecordMouseEvent(*mouse);
        } else {
            RecordingKeyEvent_ = true;
            recorder_.RecordKeyboardEvent(std::get<KeyAction>(input));
            RecordingKeyEvent_ = false;
        }
    }
}

}  // namespace dexlane
