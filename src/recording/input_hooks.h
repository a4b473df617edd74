// The two low-level input hooks. While a recording runs, both hand every
// button action, mouse move (while the user wants moves recorded) and key to
// the event recorder; during a playback only the keyboard hook is installed
// and it just watches for a typed ESC. Passing the input on is the backend's
// job, so the procedures return nothing.
//
// Windows removes a low-level hook without telling anyone when its procedure
// has been too slow several times; the recording or the ESC watch would then
// go deaf. WatchHooks, called now and then, notices that from the system's
// last-input time and installs the hooks again.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <variant>

#include "base/app_state.h"
#include "platform/desktop.h"
#include "platform/types.h"
#include "recording/event_recorder.h"

namespace dexlane {

class InputHooks {
public:
    // recordMoves answers, at each move, whether moves are recorded.
    InputHooks(Desktop& desktop, AppState& state, EventRecorder& recorder, std::function<bool()> recordMoves);
    // Removes the hooks still in place: their procedures call back into this object.
    ~InputHooks();
    InputHooks(const InputHooks&) = delete;
    InputHooks& operator=(const InputHooks&) = delete;

    void InstallMouseHook();
    void RemoveMouseHook();
    void InstallKeyboardHook();
    void RemoveKeyboardHook();
    bool IsKeyboardHookInstalled() const;
    void CaptureLockKeyStates();
    bool CapsLockOn() const { return CapsLockOn_; }
    bool NumLockOn() const { return NumLockOn_; }
    bool RecordingKeyEvent() const { return RecordingKeyEvent_; }
    // The user has typed ESC since ForgetEscape (an injected ESC does not count).
    bool EscapeTyped() const { return escapeTyped_; }
    void ForgetEscape() { escapeTyped_ = false; }
    HookHandle MouseHookHandle() const { return MouseHookHandle_; }
    HookHandle KeyboardHookHandle() const { return KeyboardHookHandle_; }

    // Records the input made up to upTo that has reached the hooks and waits
    // in the system's queue, or is still on its way. Run it before the hooks
    // go, once no hook call is recording (WhenInputHandled), so that the
    // input keeps its order.
    void RecordQueuedInput(Tick upTo);
    // Runs `then` when no hook call is recording an input: at once, or when
    // the call further up the stack has recorded all of its input. A handler
    // that ends the recording (the stop button, clicked while the recorder
    // processes messages) would otherwise cut an input short. One waits at a
    // time; a later one replaces it.
    void WhenInputHandled(std::function<void()> then);

    void MouseHookProc(const MouseHookEvent& event);
    void KeyboardHookProc(const KeyboardHookEvent& event);

    // Installs the installed hooks again when the system has had input that
    // none of them saw, both at the previous call and at this one (input that
    // came just before a call may not have reached the hooks yet). Input the
    // program has not processed yet counts as unseen: call it after messages
    // were processed. The keyboard hook alone never sees the mouse, so while
    // it is the only one, the first call installs a mouse hook beside it that
    // only notes that input arrived; RemoveKeyboardHook removes that one too.
    // True when the hooks were installed again.
    bool WatchHooks();
    // How often WatchHooks has installed the hooks again.
    std::int32_t HookReinstallCount() const { return hookReinstallCount_; }

    // Input arriving later than this after the last input the hooks saw is
    // taken as unseen; the slack absorbs the difference between the system's
    // time stamp of an input and the hook's.
    static constexpr std::uint32_t kUnseenInputSlackMs = 50;
    // RecordQueuedInput waits until no input has come for kInputQuietMs,
    // looking every kInputPollMs, and kLongestInputWaitMs at most.
    static constexpr std::uint32_t kInputQuietMs = 150;
    static constexpr std::uint32_t kInputPollMs = 5;
    static constexpr std::uint32_t kLongestInputWaitMs = 2000;

private:
    using PendingInput = std::variant<MouseAction, KeyAction>;
    HookHandle AddMouseHook();
    HookHandle AddKeyboardHook();
    void NoteInputSeen(Tick time);
    bool SeenBy(Tick input) const;
    void ReinstallHooks();
    // Records the queued input in the order in which it happened.
    void RecordPendingInput();
    // Records the queued input unless a call further up the stack does,
    // processing messages first when pumpFirst.
    void HandlePendingInput(bool pumpFirst);
    // Input stamped after the moment RecordQueuedInput records up to.
    bool MadeTooLate(Tick systemTime);

    Desktop& desktop_;
    AppState& state_;
    EventRecorder& recorder_;
    std::function<bool()> recordMoves_;
    HookHandle MouseHookHandle_ = 0;
    HookHandle KeyboardHookHandle_ = 0;
    // The handles are kept after a removal; these say whether they are in place.
    bool mouseHookLive_ = false;
    bool keyboardHookLive_ = false;
    bool RecordingKeyEvent_ = false;
    bool escapeTyped_ = false;
    bool CapsLockOn_ = false;
    bool NumLockOn_ = false;
    bool handlingInput_ = false;             // a hook call further up the stack takes all input
    bool mouseHookOnlyWatches_ = false;      // installed by WatchHooks beside a lone keyboard hook
    Tick lastInputSeen_ = 0;                 // the latest input a hook saw, or the last installation
    std::optional<Tick> unseenAtLastWatch_;  // input the hooks had not seen at the previous WatchHooks
    std::int32_t hookReinstallCount_ = 0;
    std::deque<PendingInput> pendingInput_;
    std::function<void()> afterInput_;  // waits for the hook call further up the stack
    std::optional<Tick> recordUpTo_;    // while RecordQueuedInput runs
    bool laterInputArrived_ = false;
};

}  // namespace dexlane
