#include "playback/interpreter.h"

#include <string>

#include "workspace/workspace_records.h"

namespace dexlane {

Interpreter::Interpreter(Desktop& desktop, AppState& state, WindowTable& windows, PlaybackSession& session,
                         EventReplay& eventReplay)
    : desktop_(desktop), state_(state), windows_(windows), session_(session), eventReplay_(eventReplay) {}

void Interpreter::Play() {
    eventReplay_.UseRules(InterpreterRules::ForVersion(session_.FormatVersion()));
    if (session_.IsOpen()) {
        std::int32_t kind = ReadOpening();
        if (kind == kPasswordRecordKind) {
            // The driver has asked for the password already.
            if (session_.Reader().SkipPasswordBody()) {
                kind = session_.ReadRecordKind();
            } else {
                session_.AbortOnDamage();
            }
        }
        // A file that ends with its opening (or is empty) holds nothing to set up:
        // Dexlane never writes one, a damaged copy is one.
        if (!state_.PlayFileClosed && session_.AtEnd()) session_.AbortOnNoRecording();
        if (!state_.PlayFileClosed) LoadPlayTimeWindows(kind);
        session_.Close();
    }
    // However the playback ended, no key or button it pressed stays held.
    session_.ReleaseHeldInput();
}

std::int32_t Interpreter::ReadOpening() {
    state_.PlayFileClosed = false;
    if (session_.IsEmpty()) {
        session_.AbortOnNoRecording();
        return 0;
    }
    // The session has read the version header.
    return session_.ReadRecordKind();
}

void Interpreter::LoadPlayTimeWindows(std::int32_t kind) {
    if (kind == kWindowRecordKind) {
        if (EscapeHeldNow() || session_.StopRequested()) {
            state_.EscapePlay = true;
            return;
        }
        while (kind == kWindowRecordKind) {
            if (windows_.IsFull()) {
                session_.AbortPlayback(
                    PlayOutcome::FileUnusable,
                    "The workspace file '" + session_.Path() + "' is damaged: it describes more than " +
                        std::to_string(WindowTable::kCapacity) + " windows. It cannot be played.");
                return;
            }
            const std::optional<WindowRecord> record = session_.Reader().ReadWindowRecordBody();
            if (!record) {
                session_.AbortOnDamage();
                return;
            }
            windows_.Load(*record);
            kind = session_.ReadRecordKind();
        }
    }
    if (kind == kLockKeyRecordKind) {
        ApplyLockKeyState();
        kind = session_.ReadRecordKind();
    }
    ReplayEvents(kind);
}

void Interpreter::ApplyLockKeyState() {
    const std::optional<LockKeyRecord> record = session_.Reader().ReadLockKeyBody();
    if (!record) {
        session_.AbortOnDamage();
        return;
    }
    SetLockKey(static_cast<std::uint8_t>(vk::Capital), record->CapsLockOn);
    SetLockKey(static_cast<std::uint8_t>(vk::NumLock), record->NumLockOn);
}

void Interpreter::SetLockKey(std::uint8_t virtualKey, bool on) {
    // Non-zero: toggled on, or held down.
    const bool onNow = desktop_.KeyState(virtualKey) != 0;
    if (onNow != on) ToggleLockKey(virtualKey);
}

void Interpreter::ToggleLockKey(std::uint8_t virtualKey) {
    desktop_.LegacyKeyEvent(virtualKey, 0, 0);
    desktop_.LegacyKeyEvent(virtualKey, 0, keyeventf::KeyUp);
}

void Interpreter::ReplayEvents(std::int32_t kind) {
    CheckEscapeKey = true;
    escapeAskedAt_.reset();
    // The first recorded pause counts from here: the password window and the set-up are behind us.
    session_.Pacing().Restart();
    while (!Stopped() && kind == kEventRecordKind) {
        desktop_.PumpMessages();
        desktop_.PumpMessages();
        if (session_.StopRequested() || (CheckEscapeKey && EscapePressed())) {
            state_.EscapePlay = true;
            break;
        }
        // A message handled above may have closed the file (the program's shutdown).
        if (state_.PlayFileClosed) break;
        const std::optional<InputEvent> event = session_.Reader().ReadEvent();
        if (!event) {
            session_.AbortOnDamage();
            break;
        }
        std::visit(Overload{[this](const KeyboardEventRecord& key) { ReplayKeyboardEvent(key); },
                            [this](const MouseEventRecord& mouse) { ReplayMouseEvent(mouse); },
                            [this](const PointerEventRecord& pointer) { ReplayPointerEvent(pointer); },
                            // No body we know of: the next Long is taken as the next kind.
                            [](const UnknownEventRecord&) {}},
                   *event);
        if (!Stopped()) kind = session_.ReadRecordKind();
        desktop_.PumpMessages();
    }
    // The events end with the file, or with the screen record that closes it
    // (read when the file was opened). Any other record here (one out of its
    // order, or bytes that are no workspace file at all) is damage, not the
    // end of the recording.
    if (!Stopped() && kind == kScreenRecordKind && session_.RecordedScreens()) return;
    if (!Stopped() && !session_.AtEnd()) session_.AbortOnMisplacedRecord(kind);
}

void Interpreter::ReplayKeyboardEvent(const KeyboardEventRecord& event) {
    desktop_.PumpMessages();
    if (Stopped()) return;
    if (event.KeyCode == static_cast<std::int32_t>(vk::Escape)) {
        // The replayed ESC must not stop the playback: forget it and stop polling
        // until an input of another kind has been read.
        desktop_.AsyncKeyState(static_cast<std::int32_t>(vk::Escape));
        CheckEscapeKey = false;
    } else {
        CheckEscapeKey = true;
    }
    eventReplay_.ReplayKeyboardEvent(event);
}

void Interpreter::ReplayMouseEvent(const MouseEventRecord& event) {
    desktop_.PumpMessages();
    if (Stopped()) return;
    if (event.WindowId != kWindowIdMouseMove) CheckEscapeKey = true;
    eventReplay_.ReplayMouseEvent(event);
    desktop_.PumpMessages();
}

void Interpreter::ReplayPointerEvent(const PointerEventRecord& event) {
    desktop_.PumpMessages();
    if (Stopped()) return;
    CheckEscapeKey = true;
    eventReplay_.ReplayPointerEvent(event);
    desktop_.PumpMessages();
}

bool Interpreter::EscapePressed() {
    const std::int64_t now = desktop_.Microseconds();
    if (escapeAskedAt_ && now - *escapeAskedAt_ < kEscapeAskMicroseconds) return false;
    escapeAskedAt_ = now;
    return desktop_.AsyncKeyState(static_cast<std::int32_t>(vk::Escape)) != 0;
}

bool Interpreter::EscapeHeldNow() {
    return desktop_.AsyncKeyState(static_cast<std::int32_t>(vk::Escape)) < 0;
}

}  // namespace dexlane
