// Windows on today's screens: a window whose caption bar is off every work
// area is brought into the nearest one, shrunk only where it must be, and the
// points recorded in it follow it there.
#include <gtest/gtest.h>

#include <limits>

#include "playback/screen_placement.h"
#include "playback_fixture.h"

namespace dexlane::playback_testing {
namespace {

using Lines = std::vector<std::string>;

constexpr std::int32_t kCaption = 19;

Monitor MonitorAt(Rect rect, bool primary = true, std::int32_t taskbar = 30) {
    return {.rect = rect, .workArea = {rect.left, rect.top, rect.right, rect.bottom - taskbar}, .dpi = 96,
            .primary = primary};
}

TEST(ScreenPlacementTest, AWindowMovesOnlyWhenItsCaptionBarIsOffEveryWorkArea) {
    const std::vector<Monitor> small{MonitorAt({0, 0, 1280, 1024})};
    const std::vector<Monitor> twoSideBySide{MonitorAt({0, 0, 1280, 1024}), MonitorAt({1280, 0, 2560, 1024}, false)};
    struct Case {
        const char* name;
        std::vector<Monitor> monitors;
        Rect recorded;
        Rect placed;
    };
    const Case cases[] = {
        {"wholly on screen", small, {100, 100, 500, 400}, {100, 100, 500, 400}},
        {"maximized, its frame past the edges", small, {-8, -8, 1288, 1002}, {-8, -8, 1288, 1002}},
        {"partly off the right edge, caption reachable", small, {1100, 200, 1500, 500}, {1100, 200, 1500, 500}},
        {"recorded further right than this screen reaches", small, {1500, 600, 1900, 900}, {880, 600, 1280, 900}},
        {"on a monitor that is gone, to the left", small, {-1500, 100, -1000, 500}, {0, 100, 500, 500}},
        {"caption above the top edge", small, {100, -200, 500, 300}, {100, 0, 500, 500}},
        {"caption under the taskbar", small, {300, 1000, 700, 1300}, {300, 694, 700, 994}},
        {"larger than the work area", small, {2000, 0, 4560, 1440}, {0, 0, 1280, 994}},
        {"minimized and parked off screen", small, {-32000, -32000, -31840, -31969}, {0, 0, 160, 31}},
        {"on the second monitor", twoSideBySide, {1500, 600, 1900, 900}, {1500, 600, 1900, 900}},
        {"beyond the second monitor", twoSideBySide, {2700, 600, 3100, 900}, {2160, 600, 2560, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceOnTodaysScreens(c.recorded, c.monitors, kCaption), c.placed);
    }
}

TEST(ScreenPlacementTest, WithTheRecordedScreensAWindowKeepsItsPlaceOnTheMatchedMonitor) {
    const auto at = [](Rect rect, std::int32_t dpi, bool primary, std::int32_t taskbar) {
        Monitor m = MonitorAt(rect, primary, taskbar);
        m.dpi = dpi;
        return m;
    };
    const std::vector<Monitor> wide{at({0, 0, 1920, 1080}, 96, true, 40)};
    const std::vector<Monitor> smaller{at({0, 0, 1280, 1024}, 96, true, 30)};
    const std::vector<Monitor> twoSideBySide{at({0, 0, 1280, 1024}, 96, true, 30), at({1280, 0, 2560, 1024}, 96, false, 0)};
    struct Case {
        const char* name;
        std::vector<Monitor> recordedOn, today;
        Rect recorded, placed;
    };
    const Case cases[] = {
        {"the same screens", wide, wide, {1500, 600, 1900, 900}, {1500, 600, 1900, 900}},
        {"a smaller screen: the distances from the nearer edges stay", wide, smaller, {1500, 600, 1900, 900},
         {860, 554, 1260, 854}},
        {"another DPI: the size and the distances scale",
         {at({0, 0, 1024, 768}, 96, true, 30)}, {at({0, 0, 1536, 1152}, 144, true, 30)}, {100, 100, 500, 400},
         {150, 150, 750, 600}},
        {"the second monitor gone", twoSideBySide, smaller, {1500, 100, 1900, 400}, {220, 100, 620, 400}},
        {"larger than today's work area", wide, smaller, {0, 0, 1920, 1040}, {0, 0, 1280, 994}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceOnMatchedScreens(c.recorded, c.recordedOn, c.today, kCaption), c.placed);
    }
}

TEST(ScreenPlacementTest, PointsOffEveryWindowFollowTheirMonitor) {
    const std::vector<Monitor> recordedOn{MonitorAt({0, 0, 1920, 1080}), MonitorAt({1920, 0, 3200, 1024}, false)};
    const std::vector<Monitor> today{MonitorAt({0, 0, 1280, 1024})};
    struct Case {
        const char* name;
        std::vector<Monitor> monitors;
        Point recorded, expected;
    };
    const Case cases[] = {
        {"the same screens", recordedOn, {1900, 1070}, {1900, 1070}},
        {"near the primary's bottom right corner", today, {1900, 1070}, {1260, 1014}},
        {"near the primary's top left corner", today, {30, 40}, {30, 40}},
        {"on the monitor that is gone", today, {2000, 500}, {80, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FollowMonitor(c.recorded, recordedOn, c.monitors), c.expected);
    }
}

TEST(ScreenPlacementTest, RecordedSizesFromAnyFileGiveARectangleWhoseSizeFits) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(RecordedWindowRect(10, 20, -300, -200), (Rect{10, 20, 310, 220}));
    EXPECT_EQ(RecordedWindowRect(kMax, kMax, kMax, kMax), (Rect{kMax, kMax, kMax, kMax}));
    const Rect widest = RecordedWindowRect(kMin, kMin, kMin, kMin);
    EXPECT_EQ(widest, (Rect{kMin, kMin, -1, -1}));
    const Rect placed = PlaceOnTodaysScreens(widest, {MonitorAt({0, 0, 1280, 1024})}, kCaption);
    EXPECT_EQ(placed, (Rect{0, 0, 1280, 994}));
}

TEST(ScreenPlacementTest, PointsKeepTheirDistanceFromTheNearerEdgeOfTheirWindow) {
    const Rect recorded{100, 100, 500, 400};
    struct Case {
        const char* name;
        Rect placed;
        Point recordedPoint;
        Point expected;
    };
    const Case cases[] = {
        {"same place", recorded, {150, 120}, {150, 120}},
        {"moved", {300, 50, 700, 350}, {150, 120}, {350, 70}},
        {"shrunk, near the top left", {0, 0, 200, 150}, {110, 130}, {10, 30}},
        {"shrunk, near the bottom right", {0, 0, 200, 150}, {480, 390}, {180, 140}},
        {"grown, a point at the right edge", {100, 100, 900, 600}, {495, 110}, {895, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FollowWindow(c.recordedPoint, recorded, c.placed), c.expected);
    }
}

bool Inside(Point p, const Rect& r) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A window recorded with a frame of 4 pixels, a caption bar and a menu bar of
// 19 each above its client area, at 96 DPI, played where its frame or the DPI
// differ: a click on a caption button or a menu item follows the frame, a
// click in the client area follows the client area.
TEST(ScreenPlacementTest, PointsInTheFrameFollowTheFrameAndPointsInTheClientAreaFollowIt) {
    const WindowParts recorded{{100, 100, 500, 400}, {104, 142, 496, 396}};
    const Point closeButton{486, 113}, menuItem{120, 132}, text{150, 200}, nearBottomRight{490, 390};
    struct Case {
        const char* name;
        std::int32_t frame, bar, dpi;  // today's border, caption and menu bar heights, DPI
        Rect placed;
    };
    const Case cases[] = {
        {"as recorded", 4, 19, 96, {100, 100, 500, 400}},
        {"a thicker frame", 8, 30, 96, {100, 100, 500, 400}},
        {"144 dpi", 6, 28, 144, {150, 150, 750, 600}},
        {"144 dpi, moved and shrunk", 6, 28, 144, {0, 0, 300, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect& w = c.placed;
        const WindowParts placed{
            w, {w.left + c.frame, w.top + c.frame + 2 * c.bar, w.right - c.frame, w.bottom - c.frame}};
        const Rect captionBar{w.left + c.frame, w.top + c.frame, w.right - c.frame, w.top + c.frame + c.bar};
        const Rect closeBox{captionBar.right - c.bar, captionBar.top, captionBar.right, captionBar.bottom};
        const Rect menuBar{captionBar.left, captionBar.bottom, captionBar.right, captionBar.bottom + c.bar};
        const auto follow = [&](Point p, bool inClient) {
            return FollowWindowPart(p, recorded, placed, inClient, c.dpi, 96);
        };
        EXPECT_TRUE(Inside(follow(closeButton, false), closeBox));
        const Point item = follow(menuItem, false);
        EXPECT_TRUE(Inside(item, menuBar));
        EXPECT_LT(item.x, menuBar.left + 2 * c.bar);  // still over the first item
        // Distances from the client area's nearer edges, scaled by the DPIs.
        const std::int32_t scale = c.dpi / 48;  // 2 at 96 dpi, 3 at 144
        const Rect& client = placed.client;
        const Point textNow = follow(text, true);
        const Point cornerNow = follow(nearBottomRight, true);
        if (client.Width() > 200) {
            EXPECT_EQ(textNow, (Point{client.left + 46 * scale / 2, client.top + 58 * scale / 2}));
        }
        EXPECT_EQ(cornerNow, (Point{client.right - 6 * scale / 2, client.bottom - 6 * scale / 2}));
        EXPECT_TRUE(Inside(textNow, client));
    }
}

class PlaybackOnOtherScreensTest : public PlaybackTest {};

// Recorded on a 1920x1080 screen, played on 1280x1024: the window comes onto
// the screen, and the click between two letters still lands between them.
TEST_F(PlaybackOnOtherScreensTest, AWindowRecordedOffTodaysScreenComesOnItAndItsClicksFollow) {
    desktop.SetMonitors({MonitorAt({0, 0, 1280, 1024})});
    const auto notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad", {1500, 600, 1900, 900})
              .Move({1650, 700}, 10)
              .LeftDown(1, {1650, 700}, 10)
              .Move({1700, 720}, 10)
              .LeftUp(1, {1700, 720}, 0)
              .Move({1890, 890}, 10));
    EXPECT_FALSE(Play());
    EXPECT_EQ(desktop.WindowRect(notepad.window), (Rect{880, 600, 1280, 900}));
    // The drag follows the window its button went down in; a move with no
    // button held stays where it was recorded.
    EXPECT_EQ(Actions({sim::EntryKind::MoveWindow, sim::EntryKind::SetCursorPos, sim::EntryKind::MouseEvent}),
              (Lines{"10 Cursor 1650,700", "20 Move notepad 880,600 400x300", "1020 Cursor 1030,700",
                     "1020 Button LeftDown", "1030 Cursor 1080,720", "1030 Cursor 1080,720", "1030 Button LeftUp",
                     "1040 Cursor 1890,890"}));
}

TEST_F(PlaybackOnOtherScreensTest, AFileWithItsScreenRecordIsPlacedOnTheMatchedMonitor) {
    desktop.SetMonitors({MonitorAt({0, 0, 1280, 1024})});
    const auto notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad", {1500, 600, 1900, 900})
              .LockKeys(false, false)
              .LeftDown(1, {1890, 610}, 10)
              .LeftUp(1, {1890, 610}, 0)
              .Screens({{MonitorAt({0, 0, 1920, 1080}, true, 40)},
                        {{1, "Untitled - Notepad", "Notepad", {1504, 623, 1896, 896}, "notepad.exe"}}}));
    EXPECT_FALSE(Play());
    EXPECT_EQ(desktop.WindowRect(notepad.window), (Rect{860, 554, 1260, 854}));
    EXPECT_EQ(desktop.Log().Last(sim::EntryKind::SetCursorPos)->numbers, (std::vector<std::int64_t>{1250, 564}));
}

TEST_F(PlaybackOnOtherScreensTest, OnTheScreenItWasRecordedOnEveryWindowGetsItsRecordedRectangle) {
    desktop.SetMonitors({MonitorAt({0, 0, 1920, 1080})});
    StartApp("notepad", "Untitled - Notepad", "Notepad");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad", {1500, 600, 1900, 900})
              .LeftDown(1, {1650, 700}, 10)
              .LeftUp(1, {1650, 700}, 0));
    EXPECT_FALSE(Play());
    EXPECT_EQ(Actions({sim::EntryKind::MoveWindow, sim::EntryKind::SetCursorPos}),
              (Lines{"10 Move notepad 1500,600 400x300", "1010 Cursor 1650,700", "1010 Cursor 1650,700"}));
}

// Played where the frame is thicker, or at 144 dpi: the click on the caption
// bar's close button and the click in the text each land where they belong.
TEST_F(PlaybackOnOtherScreensTest, AClickOnTheCaptionBarFollowsTheFrameAndAClickInTheClientAreaFollowsIt) {
    const Monitor recordedOn{{0, 0, 1024, 768}, {0, 0, 1024, 738}, 96, true};
    struct Case {
        const char* name;
        std::int32_t frame, caption, dpi;
        Rect placed;
    };
    const Case cases[] = {
        {"a thicker frame", 8, 30, 96, {100, 100, 500, 400}},
        {"144 dpi", 6, 28, 144, {150, 150, 750, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.SetMonitors({{recordedOn.rect, recordedOn.workArea, c.dpi, true}});
        desktop.SetSystemMetric(sm::CxSizeFrame, c.frame);
        desktop.SetSystemMetric(sm::CyCaption, c.caption);
        const auto notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
        Store(WorkspaceBuilder()
                  .Window("Untitled - Notepad", "Notepad", {100, 100, 500, 400})
                  .LockKeys(false, false)
                  .LeftDown(1, {486, 113}, 10)
                  .LeftUp(1, {486, 113}, 0)
                  .LeftDown(1, {150, 200}, 10)
                  .LeftUp(1, {150, 200}, 0)
                  .Screens({{recordedOn},
                            {{1, "Untitled - Notepad", "Notepad", {104, 123, 496, 396}, "notepad.exe"}}}));
        const std::size_t mark = desktop.Log().Mark();
        EXPECT_FALSE(Play());
        ASSERT_EQ(desktop.WindowRect(notepad.window), c.placed);
        std::vector<Point> points;
        for (const sim::TimelineEntry& entry : desktop.Log().Since(mark)) {
            if (entry.kind == sim::EntryKind::SetCursorPos)
                points.push_back({static_cast<std::int32_t>(entry.numbers[0]),
                                  static_cast<std::int32_t>(entry.numbers[1])});
        }
        ASSERT_FALSE(points.empty());
        const Rect& w = c.placed;
        const Rect closeBox{w.right - c.frame - c.caption, w.top + c.frame, w.right - c.frame,
                            w.top + c.frame + c.caption};
        EXPECT_TRUE(Inside(points.front(), closeBox)) << points.front().x << "," << points.front().y;
        // 46 and 77 pixels into the client area at 96 dpi.
        const Point text{w.left + c.frame + 46 * c.dpi / 96, w.top + c.frame + c.caption + 77 * c.dpi / 96};
        EXPECT_EQ(points.back(), text) << points.back().x << "," << points.back().y;
        desktop.DestroyWindow(notepad.window);
    }
}

}  // namespace
}  // namespace dexlane::playback_testing
