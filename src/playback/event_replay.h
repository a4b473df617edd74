// EventReplay: replays one recorded event: the recorded pause, the step that
// finds and activates the event's window, and the input itself.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/desktop.h"
#include "playback/input_injector.h"
#include "playback/playback_session.h"
#include "playback/playback_windows.h"
#include "playback/screen_placement.h"
#include "playback/window_matching.h"
#include "playback/window_table.h"
#include "workspace/workspace_records.h"

namespace dexlane {

class EventReplay {
public:
    static constexpr std::uint32_t kShowDesktopPauseMs = 2000;

    EventReplay(Desktop& desktop, PlaybackWindows& ownWindows, WindowTable& windows,
                WindowMatching& matching, InputInjector& injector, PlaybackSession& session);

    void UseRules(const InterpreterRules& rules) {
        rules_ = rules;
        matching_.UseRules(rules);
    }

    void ReplayKeyboardEvent(const KeyboardEventRecord& event);
    void ReplayMouseEvent(const MouseEventRecord& event);
    // A wheel turn or an X button: a press and a turn take the window step of a
    // button's press, a release keeps its pause as a button's release does.
    void ReplayPointerEvent(const PointerEventRecord& event);

    // Cleared by the driver at the start of every playback.
    bool DesktopShown = false;

    // Cleared with DesktopShown: no button is held when a playback starts.
    void ForgetPressedButton() {
        pressedInWindow_ = 0;
        todaysMonitors_.reset();
    }

private:
    // The search, activation and waits before the input of an event for entry WindowId.
    void WindowStep(std::int32_t WindowId, std::int32_t delta, bool pauseInMatchedBrowser);
    void PauseFor(std::int32_t delta);
    // Where the event's point lies now: in its window, or, for a move while a
    // button is held, in the window the button was pressed in, as placed. A
    // point follows the part of the window it was recorded in (the frame or
    // the client area); while a button is held, the part it was pressed in.
    Point PointOf(const MouseEventRecord& event, bool press);
    // The recorded window and client area of entry WindowId, from the screen record.
    std::optional<WindowParts> RecordedParts(std::int32_t WindowId) const;
    // Where the window of entry WindowId and its client area are now.
    std::optional<WindowParts> PartsNow(std::int32_t WindowId);
    bool RecordedInClientArea(std::int32_t WindowId, Point recordedPoint) const;
    const std::vector<Monitor>& TodaysMonitors();
    bool InBrowser(std::int32_t WindowId) const;
    void ShowDesktop();
    // Events naming no loaded window do not come from a recording; they stop the playback.
    bool CheckWindowId(std::int32_t WindowId, bool isMouseEvent);

    Desktop& desktop_;
    PlaybackWindows& ownWindows_;
    WindowTable& windows_;
    WindowMatching& matching_;
    InputInjector& injector_;
    PlaybackSession& session_;
    InterpreterRules rules_;
    std::int32_t pressedInWindow_ = 0;  // the WindowId of the last press, until its release
    bool pressedInClientArea_ = false;  // and whether it was recorded in the client area
    // Taken once a playback, when a point first follows its monitor.
    std::optional<std::vector<Monitor>> todaysMonitors_;
};

}  // namespace dexlane
