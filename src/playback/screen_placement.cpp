#include "playback/screen_placement.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace dexlane {

namespace {

// A caption bar is taken hold of by a stretch at least this wide (or the whole
// of a narrower window), along the middle of the bar.
constexpr std::int64_t kCaptionGripWidth = 40;
constexpr std::int64_t kFrameThickness = 4;

std::int32_t ToCoordinate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

// Widths and heights of rectangles from files may not fit in 32 bits.
std::int64_t WidthOf(const Rect& r) {
    return static_cast<std::int64_t>(r.right) - r.left;
}
std::int64_t HeightOf(const Rect& r) {
    return static_cast<std::int64_t>(r.bottom) - r.top;
}

// The lowest Long has no positive twin and gets the largest, so that a width always fits in 32 bits.
std::int64_t Magnitude(std::int32_t value) {
    return std::min<std::int64_t>(value < 0 ? -static_cast<std::int64_t>(value) : value,
                                  std::numeric_limits<std::int32_t>::max());
}

std::int64_t Overlap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
    return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

// The distance between two ranges along one axis, 0 when they overlap.
std::int64_t Gap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
    return std::max<std::int64_t>({0, b0 - a1, a0 - b1});
}

std::int64_t FollowAxis(std::int64_t p, std::int64_t recorded0, std::int64_t recorded1, std::int64_t placed0,
                        std::int64_t placed1) {
    const std::int64_t fromStart = p - recorded0, fromEnd = recorded1 - p;
    return fromStart <= fromEnd ? placed0 + fromStart : placed1 - fromEnd;
}

std::int64_t FitAxis(std::int64_t start, std::int64_t size, std::int64_t area0, std::int64_t area1) {
    return std::clamp(start, area0, std::max(area0, area1 - size));
}

}  // namespace

Rect RecordedWindowRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return {left, top, ToCoordinate(left + Magnitude(width)), ToCoordinate(top + Magnitude(height))};
}

bool CaptionBarOnScreen(const Rect& window, const std::vector<Monitor>& monitors, std::int32_t captionHeight) {
    const std::int64_t middle =
        window.top + std::min<std::int64_t>(HeightOf(window), kFrameThickness + captionHeight / 2);
    const std::int64_t grip = std::min<std::int64_t>(kCaptionGripWidth, std::max<std::int64_t>(1, WidthOf(window)));
    return std::any_of(monitors.begin(), monitors.end(), [&](const Monitor& monitor) {
        const Rect& area = monitor.workArea;
        return middle >= area.top && middle < area.bottom &&
               Overlap(window.left, window.right, area.left, area.right) >= grip;
    });
}

const Monitor& NearestMonitor(const Rect& window, const std::vector<Monitor>& monitors) {
    const auto score = [&](const Monitor& monitor) {
        const Rect& area = monitor.workArea;
        const std::int64_t shared = Overlap(window.left, window.right, area.left, area.right) *
                                    Overlap(window.top, window.bottom, area.top, area.bottom);
        const std::int64_t distance = Gap(window.left, window.right, area.left, area.right) +
                                      Gap(window.top, window.bottom, area.top, area.bottom);
        // More shared area first, then the shorter way.
        return std::pair{-shared, distance};
    };
    return *std::min_element(monitors.begin(), monitors.end(),
                             [&](const Monitor& a, const Monitor& b) { return score(a) < score(b); });
}

Rect FitIntoWorkArea(const Rect& window, const Rect& workArea) {
    const std::int64_t width = std::min(WidthOf(window), WidthOf(workArea));
    const std::int64_t height = std::min(HeightOf(window), HeightOf(workArea));
    const std::int64_t left = FitAxis(window.left, width, workArea.left, workArea.right);
    const std::int64_t top = FitAxis(window.top, height, workArea.top, workArea.bottom);
    return {ToCoordinate(left), ToCoordinate(top), ToCoordinate(left + width), ToCoordinate(top + height)};
}

Rect PlaceOnTodaysScreens(const Rect& recorded, const std::vector<Monitor>& monitors,
                          std::int32_t captionHeight) {
    if (monitors.empty() || CaptionBarOnScreen(recorded, monitors, captionHeight)) return recorded;
    return FitIntoWorkArea(recorded, NearestMonitor(recorded, monitors).workArea);
}

namespace {

const Monitor& MatchedMonitor(const Monitor& recorded, const std::vector<Monitor>& monitors) {
    const auto same = std::find_if(monitors.begin(), monitors.end(),
                                   [&](const Monitor& m) { return m.rect == recorded.rect; });
    if (same != monitors.end()) return *same;
    const auto primary = std::find_if(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; });
    if (recorded.primary && primary != monitors.end()) return *primary;
    return NearestMonitor(recorded.rect, monitors);
}

// DPIs outside what any monitor has (from a damaged file) scale nothing.
std::int64_t Scaled(std::int64_t value, std::int32_t to, std::int32_t from) {
    constexpr std::int32_t kHighestDpi = 2400;
    if (from <= 0 || to <= 0 || from > kHighestDpi || to > kHighestDpi) return value;
    return value * to / from;
}

// One axis of the window within its work area: its size scaled, and its
// distance from the nearer edge of the area scaled too.
std::pair<std::int64_t, std::int64_t> PlaceAxis(std::int64_t start, std::int64_t end, std::int64_t area0,
                                                std::int64_t area1, std::int64_t today0, std::int64_t today1,
                                                std::int32_t dpi, std::int32_t recordedDpi) {
    const std::int64_t size = Scaled(end - start, dpi, recordedDpi);
    const std::int64_t before = start - area0, after = area1 - end;
    const std::int64_t placed = before <= after ? today0 + Scaled(before, dpi, recordedDpi)
                                                : today1 - Scaled(after, dpi, recordedDpi) - size;
    return {placed, placed + size};
}

}  // namespace

Rect PlaceOnMatchedScreens(const Rect& recorded, const std::vector<Monitor>& recordedMonitors,
                           const std::vector<Monitor>& monitors, std::int32_t captionHeight) {
    if (recordedMonitors.empty() || monitors.empty() || recordedMonitors == monitors)
        return PlaceOnTodaysScreens(recorded, monitors, captionHeight);
    const Monitor& from = NearestMonitor(recorded, recordedMonitors);
    const Monitor& to = MatchedMonitor(from, monitors);
    const auto [left, right] = PlaceAxis(recorded.left, recorded.right, from.workArea.left, from.workArea.right,
                                         to.workArea.left, to.workArea.right, to.dpi, from.dpi);
    const auto [top, bottom] = PlaceAxis(recorded.top, recorded.bottom, from.workArea.top, from.workArea.bottom,
                                         to.workArea.top, to.workArea.bottom, to.dpi, from.dpi);
    const Rect placed = FitIntoWorkArea(
        {ToCoordinate(left), ToCoordinate(top), ToCoordinate(right), ToCoordinate(bottom)}, to.workArea);
    return PlaceOnTodaysScreens(placed, monitors, captionHeight);
}

Point FollowMonitor(Point recordedPoint, const std::vector<Monitor>& recordedMonitors,
                    const std::vector<Monitor>& monitors) {
    if (recordedMonitors.empty() || monitors.empty() || recordedMonitors == monitors) return recordedPoint;
    const Rect at{recordedPoint.x, recordedPoint.y, ToCoordinate(std::int64_t{recordedPoint.x} + 1),
                  ToCoordinate(std::int64_t{recordedPoint.y} + 1)};
    const Monitor& from = NearestMonitor(at, recordedMonitors);
    const Monitor& to = MatchedMonitor(from, monitors);
    const auto x = PlaceAxis(recordedPoint.x, recordedPoint.x, from.rect.left, from.rect.right, to.rect.left,
                             to.rect.right, to.dpi, from.dpi).first;
    const auto y = PlaceAxis(recordedPoint.y, recordedPoint.y, from.rect.top, from.rect.bottom, to.rect.top,
                             to.rect.bottom, to.dpi, from.dpi).first;
    return {ToCoordinate(x), ToCoordinate(y)};
}

Point FollowWindow(Point recordedPoint, const Rect& recorded, const Rect& placed) {
    return {ToCoordinate(FollowAxis(recordedPoint.x, recorded.left, recorded.right, placed.left, placed.right)),
            ToCoordinate(FollowAxis(recordedPoint.y, recorded.top, recorded.bottom, placed.top, placed.bottom))};
}

bool TellsFrameFromClient(const WindowParts& parts) {
    const Rect& w = parts.window;
    const Rect& c = parts.client;
    return c.left < c.right && c.top < c.bottom && c.left >= w.left && c.top >= w.top && c.right <= w.right &&
           c.bottom <= w.bottom;
}

namespace {

// The scale of a ratio of DPIs given as a fraction.
constexpr std::int64_t kDpiScaleUnit = 1 << 16;

// One axis of a window: its start, its client area's start and end, its end.
struct AxisParts {
    std::int64_t start, clientStart, clientEnd, end;
};

AxisParts XParts(const WindowParts& parts) {
    return {parts.window.left, parts.client.left, parts.client.right, parts.window.right};
}
AxisParts YParts(const WindowParts& parts) {
    return {parts.window.top, parts.client.top, parts.client.bottom, parts.window.bottom};
}

std::int64_t KeptWithin(std::int64_t placedValue, std::int64_t recordedValue, std::int64_t recorded0,
                        std::int64_t recorded1, std::int64_t placed0, std::int64_t placed1) {
    if (recordedValue < recorded0 || recordedValue >= recorded1) return placedValue;
    return std::clamp(placedValue, placed0, std::max(placed0, placed1 - 1));
}

std::int64_t FollowClientAxis(std::int64_t p, const AxisParts& recorded, const AxisParts& placed,
                              std::int32_t dpi, std::int32_t recordedDpi) {
    const std::int64_t fromStart = p - recorded.clientStart, fromEnd = recorded.clientEnd - p;
    const std::int64_t q = fromStart <= fromEnd ? placed.clientStart + Scaled(fromStart, dpi, recordedDpi)
                                                : placed.clientEnd - Scaled(fromEnd, dpi, recordedDpi);
    return KeptWithin(q, p, recorded.clientStart, recorded.clientEnd, placed.clientStart, placed.clientEnd);
}

// alongNum / alongDen: how the frame above the client area grew.
std::int64_t FollowFrameAxis(std::int64_t p, const AxisParts& recorded, const AxisParts& placed,
                             std::int64_t alongNum, std::int64_t alongDen) {
    std::int64_t q = 0;
    if (p < recorded.clientStart && recorded.start < recorded.clientStart) {
        q = placed.start + (p - recorded.start) * (placed.clientStart - placed.start) /
                               (recorded.clientStart - recorded.start);
    } else if (p >= recorded.clientEnd && recorded.clientEnd < recorded.end) {
        q = placed.end -
            (recorded.end - p) * (placed.end - placed.clientEnd) / (recorded.end - recorded.clientEnd);
    } else {
        const std::int64_t fromStart = p - recorded.start, fromEnd = recorded.end - p;
        q = fromStart <= fromEnd ? placed.start + fromStart * alongNum / alongDen
                                 : placed.end - fromEnd * alongNum / alongDen;
    }
    return KeptWithin(q, p, recorded.start, recorded.end, placed.start, placed.end);
}

}  // namespace

Point FollowWindowPart(Point recordedPoint, const WindowParts& recorded, const WindowParts& placed,
                       bool inClient, std::int32_t dpi, std::int32_t recordedDpi) {
    if (inClient) {
        return {ToCoordinate(
                    FollowClientAxis(recordedPoint.x, XParts(recorded), XParts(placed), dpi, recordedDpi)),
                ToCoordinate(
                    FollowClientAxis(recordedPoint.y, YParts(recorded), YParts(placed), dpi, recordedDpi))};
    }
    std::int64_t alongNum = std::int64_t{placed.client.top} - placed.window.top;
    std::int64_t alongDen = std::int64_t{recorded.client.top} - recorded.window.top;
    if (alongNum <= 0 || alongDen <= 0) {
        alongNum = Scaled(kDpiScaleUnit, dpi, recordedDpi);
        alongDen = kDpiScaleUnit;
    }
    return {
        ToCoordinate(FollowFrameAxis(recordedPoint.x, XParts(recorded), XParts(placed), alongNum, alongDen)),
        ToCoordinate(FollowFrameAxis(recordedPoint.y, YParts(recorded), YParts(placed), alongNum, alongDen))};
}

}  // namespace dexlane
