// Interpreter: plays a workspace file front to back, one record at a time
// straight from the file: the recorded windows, the lock keys, then the events
// with their pauses, until the stream ends, the user presses ESC or a failure
// stops the playback. Version-2 files differ only in their opening and in the
// rules EventReplay applies.
#pragma once

#include <cstdint>
#include <optional>

#include "base/app_state.h"
#include "platform/desktop.h"
#include "playback/event_replay.h"
#include "playback/playback_session.h"
#include "playback/window_table.h"
#include "workspace/workspace_records.h"

namespace dexlane {

class Interpreter {
public:
    Interpreter(Desktop& desktop, AppState& state, WindowTable& windows, PlaybackSession& session,
                EventReplay& eventReplay);

    // Plays the file the session has open, by the rules of its version; on
    // return the file is closed and EscapePlay tells whether the playback was
    // stopped.
    void Play();

    void LoadPlayTimeWindows(std::int32_t kind);
    void ApplyLockKeyState();
    void ReplayEvents(std::int32_t kind);

    bool CheckEscapeKey = false;

    // Under Wine each question for the key's state is a round trip to the
    // server, once per input of a zero-pause run; a press held for less than
    // this is still seen, as GetAsyncKeyState tells of a press since it was
    // last asked.
    static constexpr std::int64_t kEscapeAskMicroseconds = 5000;

private:
    // Reads the opening of the file up to its first RecordKind (0 when there is none).
    std::int32_t ReadOpening();
    void ToggleLockKey(std::uint8_t virtualKey);
    void SetLockKey(std::uint8_t virtualKey, bool on);
    bool Stopped() { return session_.StopRequested() || state_.PlayFileClosed; }
    bool EscapeHeldNow();
    // ESC pressed since it was last asked; not asked again within kEscapeAskMicroseconds.
    bool EscapePressed();
    void ReplayKeyboardEvent(const KeyboardEventRecord& event);
    void ReplayMouseEvent(const MouseEventRecord& event);
    void ReplayPointerEvent(const PointerEventRecord& event);

    Desktop& desktop_;
    AppState& state_;
    WindowTable& windows_;
    PlaybackSession& session_;
    EventReplay& eventReplay_;
    std::optional<std::int64_t> escapeAskedAt_;  // Microseconds
};

}  // namespace dexlane
