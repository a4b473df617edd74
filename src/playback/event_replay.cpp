#include "playback/event_replay.h"

#include <string>

#include "playback/screen_placement.h"

namespace dexlane {

namespace {

constexpr std::uint8_t kShowDesktopKey = 0x4D;  // M, with the Windows key

bool AtShell(std::int32_t windowId) {
    return windowId == kWindowIdShell || windowId == kWindowIdDesktop;
}

}  // namespace

EventReplay::EventReplay(Desktop& desktop, PlaybackWindows& ownWindows, WindowTable& windows,
                         WindowMatching& matching, InputInjector& injector,
                         PlaybackSession& session)
    : desktop_(desktop),
      ownWindows_(ownWindows),
      windows_(windows),
      matching_(matching),
      injector_(injector),
      session_(session) {}

void EventReplay::ReplayKeyboardEvent(const KeyboardEventRecord& event) {
    DesktopShown = false;
    desktop_.PumpMessages();
    if (!CheckWindowId(event.WindowId, false)) return;

    const bool atShell = AtShell(event.WindowId);
    const bool release = event.KeyUp == 1;
    // A key release needs no window step, but keeps its pause: a held key lasts
    // as long as it was held, and typing keeps its tempo.
    if (!release && !atShell) {
        WindowStep(event.WindowId, event.delta, event.KeyCode == static_cast<std::int32_t>(vk::Down));
    }
    desktop_.PumpMessages();
    if (atShell || release) PauseFor(event.delta);
    injector_.InjectKey(event.KeyCode, event.KeyUp, event.KeyExtra, InBrowser(event.WindowId));
    session_.Pacing().InputSent();
}

void EventReplay::ReplayMouseEvent(const MouseEventRecord& event) {
    desktop_.PumpMessages();
    if (!CheckWindowId(event.WindowId, true)) return;
    if (event.WindowId == kWindowIdTaskButton) {
        DesktopShown = false;
        return;
    }

    const bool release = event.LeftButton == kButtonReleased || event.MiddleButton == kButtonReleased ||
                         event.RightButton == kButtonReleased;
    if (!release) {
        switch (event.WindowId) {
            case kWindowIdDesktop:
                if (!DesktopShown) ShowDesktop();
                break;
            case kWindowIdShell:
                DesktopShown = false;
                break;
            case kWindowIdMouseMove:
                PauseFor(event.delta);
                if (rules_.alwaysPlayMouseMoves || ownWindows_.PlayMouseMoves()) {
                    const Point at = PointOf(event, false);
                    injector_.InjectMouse(at.x, at.y, event.LeftButton, event.MiddleButton, event.RightButton,
                                          false);
                }
                session_.Pacing().InputSent();
                return;
            default:
                DesktopShown = false;
                desktop_.PumpMessages();
                WindowStep(event.WindowId, event.delta, false);
                break;
        }
    }
    desktop_.PumpMessages();
    // A release keeps its pause too: a held button lasts as long as it was held.
    if (AtShell(event.WindowId) || release) PauseFor(event.delta);
    const bool press =
        !release && (event.LeftButton == kButtonPressed || event.MiddleButton == kButtonPressed ||
                     event.RightButton == kButtonPressed);
    // The recorded pauses after the wait count from its end.
    if (press && windows_.IsLoaded(event.WindowId) && matching_.AwaitCaptionlessWindow(event.WindowId))
        session_.Pacing().Restart();
    const Point at = PointOf(event, press);
    if (press || release) ownWindows_.KeepStatusClearOf(at);
    if (press && windows_.IsLoaded(event.WindowId) && !session_.StopRequested() &&
        !matching_.CheckClickTarget(event.WindowId, at)) {
        return;
    }
    injector_.InjectMouse(at.x, at.y, event.LeftButton, event.MiddleButton, event.RightButton,
                          InBrowser(event.WindowId));
    session_.Pacing().InputSent();
    if (press) {
        pressedInWindow_ = event.WindowId;
        pressedInClientArea_ = RecordedInClientArea(event.WindowId, {event.X, event.Y});
    }
    if (release) pressedInWindow_ = 0;
}

Point EventReplay::PointOf(const MouseEventRecord& event, bool press) {
    const Point recorded{event.X, event.Y};
    // A drag follows the window its button was pressed in.
    const std::int32_t window = event.WindowId == kWindowIdMouseMove ? pressedInWindow_ : event.WindowId;
    const std::optional<ScreenRecord>& screens = session_.RecordedScreens();
    if (!windows_.IsLoaded(window)) {
        return screens ? FollowMonitor(recorded, screens->monitors, TodaysMonitors()) : recorded;
    }
    const std::optional<WindowParts> now = PartsNow(window);
    if (!now) return recorded;
    const std::optional<WindowParts> then = RecordedParts(window);
    if (!then || !TellsFrameFromClient(*then) || !TellsFrameFromClient(*now))
        return FollowWindow(recorded, windows_.Entry(window).RecordedRect(), now->window);
    const bool inClient =
        !press && window == pressedInWindow_ ? pressedInClientArea_ : RecordedInClientArea(window, recorded);
    return FollowWindowPart(recorded, *then, *now, inClient,
                            NearestMonitor(now->window, TodaysMonitors()).dpi,
                            NearestMonitor(then->window, screens->monitors).dpi);
}

std::optional<WindowParts> EventReplay::RecordedParts(std::int32_t WindowId) const {
    const ScreenWindowRecord* recorded = session_.RecordedScreenWindow(WindowId);
    const std::optional<ScreenRecord>& screens = session_.RecordedScreens();
    if (recorded == nullptr || !screens || screens->monitors.empty()) return std::nullopt;
    return WindowParts{windows_.Entry(WindowId).RecordedRect(), recorded->clientArea};
}

std::optional<WindowParts> EventReplay::PartsNow(std::int32_t WindowId) {
    const WindowTableEntry& entry = windows_.Entry(WindowId);
    if (entry.PlacedRect) return WindowParts{*entry.PlacedRect, entry.PlacedClientArea};
    // A window the playback does not place (a popup menu that the system
    // opened where it fits) is followed to where it is.
    const WindowHandle live = matching_.LiveWindowOf(WindowId);
    if (live == 0) return std::nullopt;
    return WindowParts{desktop_.WindowRect(live), desktop_.ClientArea(live)};
}

bool EventReplay::RecordedInClientArea(std::int32_t WindowId, Point recordedPoint) const {
    if (!windows_.IsLoaded(WindowId)) return false;
    const std::optional<WindowParts> parts = RecordedParts(WindowId);
    if (!parts) return false;
    return parts->client.Contains(recordedPoint);
}

const std::vector<Monitor>& EventReplay::TodaysMonitors() {
    if (!todaysMonitors_) todaysMonitors_ = desktop_.Monitors();
    return *todaysMonitors_;
}

void EventReplay::ReplayPointerEvent(const PointerEventRecord& event) {
    desktop_.PumpMessages();
    if (!CheckWindowId(event.WindowId, false)) return;
    if (event.WindowId != kWindowIdDesktop) DesktopShown = false;
    const bool atShell = AtShell(event.WindowId);
    const bool release = event.Action == PointerAction::XButtonReleased;
    if (!release && !atShell) WindowStep(event.WindowId, event.delta, false);
    desktop_.PumpMessages();
    if (atShell || release) PauseFor(event.delta);
    injector_.InjectPointer(event.X, event.Y, event.Action, event.Amount);
    session_.Pacing().InputSent();
}

void EventReplay::WindowStep(std::int32_t WindowId, std::int32_t delta, bool pauseInMatchedBrowser) {
    WindowTableEntry& entry = windows_.Entry(WindowId);
    // A browser gets no pause: the wait for its page takes the place of the recorded delay.
    if (entry.WindowHandleAssigned) {
        if (!entry.IsBrowser() || pauseInMatchedBrowser) PauseFor(delta);
        matching_.ActivateRecordedWindow(entry.TopLevelWindowHandle, WindowId);
        injector_.WaitForBrowserPage(entry.TopLevelWindowHandle, WindowId);
        return;
    }
    desktop_.PumpMessages();
    if (!entry.IsBrowser()) PauseFor(delta);
    matching_.FindRecordedWindow(WindowId);
    // The search, with its retry and the activation, is a wait of its own.
    session_.Pacing().Restart();
    if (entry.WindowHandleAssigned) injector_.WaitForBrowserPage(entry.TopLevelWindowHandle, WindowId);
}

void EventReplay::PauseFor(std::int32_t delta) {
    session_.Pacing().PauseFor(session_.ScaledPause(delta));
}

bool EventReplay::InBrowser(std::int32_t WindowId) const {
    return windows_.IsLoaded(WindowId) && windows_.Entry(WindowId).IsBrowser();
}

void EventReplay::ShowDesktop() {
    desktop_.LegacyKeyEvent(static_cast<std::uint8_t>(vk::LWin), 0, 0);
    desktop_.LegacyKeyEvent(kShowDesktopKey, 0, 0);
    desktop_.LegacyKeyEvent(static_cast<std::uint8_t>(vk::LWin), 0, keyeventf::KeyUp);
    desktop_.LegacyKeyEvent(kShowDesktopKey, 0, keyeventf::KeyUp);
    desktop_.PumpMessages();
    DesktopShown = true;
    desktop_.Pause(kShowDesktopPauseMs);
    session_.Pacing().Restart();
}

bool EventReplay::CheckWindowId(std::int32_t WindowId, bool isMouseEvent) {
    if (windows_.IsLoaded(WindowId) || AtShell(WindowId)) return true;
    if (isMouseEvent && (WindowId == kWindowIdTaskButton || WindowId == kWindowIdMouseMove)) return true;
    session_.AbortPlayback(PlayOutcome::FileUnusable, "The workspace file '" + session_.Path() +
                                                          "' is damaged: an event is meant for window " +
                                                          std::to_string(WindowId) +
                                                          ", which the file does not describe.");
    return false;
}

}  // namespace dexlane
