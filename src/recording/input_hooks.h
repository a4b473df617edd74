// The two low-level input hooks. While a recording runs, both hand every
// button action, mouse move (while "Record Mouse Move" is checked) and key to
// the event recorder; during a playback only the keyboard hook is installed
// and it just watches for a typed ESC. Passing the input on is the backend's
// job, so the procedures return nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <variant>

#include "platform/desktop.h"
#include "platform/types.h"
#include "platform/ui.h"
#include "recording/event_recorder.h"
#include "shell/app_state.h"

namespace dexlane {

class InputHooks {
public:
    InputHooks(Desktop& desktop, AppState& state, EventRecorder& recorder,
               const ui::MenuItem& recordMouseMove);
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
    HookHandle MouseHookHandle() const { return MouseHookHandle_; }
    HookHandle KeyboardHookHandle() const { return KeyboardHookHandle_; }

    void MouseHookProc(const MouseHookEvent& event);
    void KeyboardHookProc(const KeyboardHookEvent& event);

private:
    using PendingInput = std::variant<MouseAction, KeyAction>;
    // Records the queued input in the order in which it happened.
    void RecordPendingInput();

    Desktop& desktop_;
    AppState& state_;
    EventRecorder& recorder_;
    const ui::MenuItem& mnuRecordMouseMove_;
    HookHandle MouseHookHandle_ = 0;
    HookHandle KeyboardHookHandle_ = 0;
    // The handles are kept after a removal; these say whether they are in place.
    bool mouseHookLive_ = false;
    bool keyboardHookLive_ = false;
    bool RecordingKeyEvent_ = false;
    bool CapsLockOn_ = false;
    bool NumLockOn_ = false;
    bool handlingInput_ = false;  // a hook call further up the stack takes all input
    std::deque<PendingInput> pendingInput_;
};

}  // namespace dexlane
