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

private:
    using PendingInput = std::variant<MouseAction, KeyAction>;
    HookHandle AddMouseHook();
    HookHandle AddKeyboardHook();
    void NoteInputSeen(Tick time);
    bool SeenBy(Tick input) const;
    void ReinstallHooks();
    // Records the queued input in the order in which it happened.
    void RecordPendingInput();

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
};

}  // namespace dexlane
