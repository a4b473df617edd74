// Where a recorded window goes on today's screens, and where the points
// recorded in it go once it is there.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace dexlane {

// The window rectangle of a window record (its sizes may be stored negative;
// their magnitudes count), kept within the range of screen coordinates.
Rect RecordedWindowRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

// True when the window's caption bar lies in the work area of some monitor,
// far enough for the user to take hold of it.
bool CaptionBarOnScreen(const Rect& window, const std::vector<Monitor>& monitors, std::int32_t captionHeight);

// The monitor whose work area holds most of the window, or lies nearest to it.
const Monitor& NearestMonitor(const Rect& window, const std::vector<Monitor>& monitors);

// The window moved the least way into the work area, shrunk only where the
// work area is smaller than the window.
Rect FitIntoWorkArea(const Rect& window, const Rect& workArea);

// Where a recorded window goes when nothing is known of the screens it was
// recorded on: its own rectangle while its caption bar is on today's screens,
// else into the nearest work area.
Rect PlaceOnTodaysScreens(const Rect& recorded, const std::vector<Monitor>& monitors,
                          std::int32_t captionHeight);

// Where a recorded window goes when the screens it was recorded on are known:
// on the same screens, its own rectangle; else onto today's monitor matched
// with its own (the same rectangle; else primary with primary, the others by
// nearness), keeping its distances from the nearer edges of the work area,
// its size scaled by the ratio of the DPIs and shrunk only where it must be.
// Either way its caption bar ends up on today's screens.
Rect PlaceOnMatchedScreens(const Rect& recorded, const std::vector<Monitor>& recordedMonitors,
                           const std::vector<Monitor>& monitors, std::int32_t captionHeight);

// A point recorded on the desktop, the shell or nowhere in particular (a
// move): on the matched monitor, at its distances from the monitor's nearer
// edges, scaled by the DPIs. Unchanged on the same screens.
Point FollowMonitor(Point recordedPoint, const std::vector<Monitor>& recordedMonitors,
                    const std::vector<Monitor>& monitors);

// A point recorded in a window at `recorded`, for the same window placed at
// `placed`: each coordinate keeps its distance from the window's nearer edge,
// so that what is anchored to either side of a shrunk window is still hit.
Point FollowWindow(Point recordedPoint, const Rect& recorded, const Rect& placed);

// A window's rectangle and its client area's, in screen pixels.
struct WindowParts {
    Rect window;
    Rect client;
};

// True when the client area is not empty and lies within the window: then
// its points can be told from the frame's.
bool TellsFrameFromClient(const WindowParts& parts);

// A point recorded in the window with the parts `recorded`, for the same
// window with the parts `placed`; inClient says which part it belongs to.
// - A point of the client area keeps its distance from the client area's
//   nearer edges, scaled by the ratio of today's DPI to the recorded one.
// - A point of the frame keeps its place across the band of the frame it lies
//   in (a border, the caption and menu bars above the client area) in
//   proportion to the band's thickness, and along the band its distance from
//   the window's nearer edge, scaled as the frame above the client area was:
//   a caption bar's button is hit whatever the frame's metrics or the DPI.
// A point recorded inside its part stays inside it as placed.
Point FollowWindowPart(Point recordedPoint, const WindowParts& recorded, const WindowParts& placed,
                       bool inClient, std::int32_t dpi, std::int32_t recordedDpi);

}  // namespace dexlane
