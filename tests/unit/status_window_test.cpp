// The status window in the corner of the work area.
#include <gtest/gtest.h>

#include "main_windows_fixture.h"

namespace dexlane::main_windows_test {
namespace {

class StatusWindowTest : public MainWindowsTest {};

TEST_F(StatusWindowTest, TheStatusWindowSitsInTheWorkAreasBottomRightCornerWhereverTheTaskbarIs) {
    struct Case {
        const char* taskbar;
        Rect workArea;  // pixels
    };
    constexpr std::int32_t W = sim::SimDesktop::kScreenWidth, H = sim::SimDesktop::kScreenHeight;
    const Case cases[] = {
        {"bottom", {0, 0, W, H - 30}},
        {"top", {0, 30, W, H}},
        {"left", {60, 0, W, H}},
        {"right", {0, 0, W - 60, H}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taskbar);
        desktop.SetWorkArea(c.workArea);
        statusWindow.ShowSettingUpStatus();
        const StatusStrip* status = statusWindow.Strip();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->LeftTwips(), c.workArea.right * 15 - 4335);
        EXPECT_EQ(status->TopTwips(), c.workArea.bottom * 15 - 375);
        EXPECT_EQ(desktop.WindowRect(status->Window()), (Rect{c.workArea.right - 289, c.workArea.bottom - 25,
                                                              c.workArea.right, c.workArea.bottom}));
        statusWindow.HideStatusWindow();
    }
}

// Twips and pixels rarely divide evenly (433.5 pixels at 144 DPI, 7.5 twips a
// pixel at 192): the strip still fills its corner of the work area exactly.
TEST_F(StatusWindowTest, TheStripEndsExactlyAtTheWorkAreasEdgesAtEveryDpi) {
    struct Case {
        std::int32_t dpi;
        Rect screen, workArea;
    };
    const Case cases[] = {
        {96, {0, 0, 1024, 768}, {0, 0, 1024, 738}},     {120, {0, 0, 1280, 1024}, {0, 0, 1280, 994}},
        {144, {0, 0, 1920, 1080}, {0, 0, 1920, 1040}},  {144, {0, 0, 1367, 769}, {61, 31, 1367, 769}},
        {168, {0, 0, 2560, 1440}, {0, 0, 2560, 1392}},  {192, {0, 0, 3840, 2160}, {0, 0, 3840, 2099}},
        {192, {0, 0, 1921, 1081}, {0, 47, 1921, 1081}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi");
        desktop.SetMonitors({{.rect = c.screen, .workArea = c.workArea, .dpi = c.dpi, .primary = true}});
        const std::int32_t width = ui::TwipsToPixels(StatusStrip::kWidth, c.dpi);
        const std::int32_t height = ui::TwipsToPixels(StatusStrip::kHeight, c.dpi);
        const Rect& a = c.workArea;
        statusWindow.ShowSettingUpStatus();
        EXPECT_EQ(desktop.WindowRect(statusWindow.Strip()->Window()),
                  (Rect{a.right - width, a.bottom - height, a.right, a.bottom}));
        // A point on the strip sends it to the bottom left corner.
        statusWindow.KeepClearOf({a.right - 10, a.bottom - 10});
        EXPECT_EQ(desktop.WindowRect(statusWindow.Strip()->Window()),
                  (Rect{a.left, a.bottom - height, a.left + width, a.bottom}));
        statusWindow.HideStatusWindow();
    }
}

TEST_F(StatusWindowTest, TheStatusWindowIsCreatedToShowItsTextAndDestroyedToHide) {
    statusWindow.ShowSettingUpStatus();
    StatusStrip* status = statusWindow.Strip();
    ASSERT_NE(status, nullptr);
    const WindowHandle window = status->Window();
    EXPECT_TRUE(status->IsShown());
    EXPECT_TRUE(status->Topmost());
    EXPECT_FALSE(status->ShowsInTaskbar());
    EXPECT_EQ(status->Border(), ui::BorderStyle::None);
    EXPECT_EQ(status->BackColour(), (ui::Colour{255, 255, 192}));
    EXPECT_EQ(status->statusText.Text(), "Setting up the Workspace. Keep ESC key pressed to abort");
    EXPECT_EQ(status->statusText.Bounds(), (ui::TwipsRect{0, 0, 4335, 375}));
    EXPECT_TRUE(status->statusText.HasBorder());
    EXPECT_EQ(status->statusText.BackColour(), (ui::Colour{255, 255, 192}));

    statusWindow.ShowSuccessStatus();
    ASSERT_EQ(statusWindow.Strip(), status);
    EXPECT_EQ(status->statusText.Text(), "         Your Workspace has been successfully setup");

    statusWindow.HideStatusWindow();
    EXPECT_EQ(statusWindow.Strip(), nullptr);
    EXPECT_FALSE(desktop.IsWindowAlive(window));
    statusWindow.HideStatusWindow();  // nothing left to hide

    statusWindow.ShowSuccessStatus();
    ASSERT_NE(statusWindow.Strip(), nullptr);
    EXPECT_NE(statusWindow.Strip()->Window(), window);
}

// The strip moves out of the way of a click a playback is about to make.
TEST_F(StatusWindowTest, TheStripMovesToAnotherCornerWhenItLiesWhereTheNextInputGoes) {
    constexpr std::int32_t W = sim::SimDesktop::kScreenWidth, H = sim::SimDesktop::kScreenHeight - 30;
    const Rect bottomRight{W - 289, H - 25, W, H}, bottomLeft{0, H - 25, 289, H};
    struct Case {
        const char* name;
        std::vector<Point> points;
        Rect where;
    };
    const Case cases[] = {
        {"a point elsewhere", {{500, 300}}, bottomRight},
        {"a point on the strip", {{W - 100, H - 10}}, bottomLeft},
        {"a point just beside it", {{W - 295, H - 10}}, bottomLeft},
        {"then a point in the bottom left corner", {{W - 100, H - 10}, {100, H - 10}}, bottomRight},
        {"a point where both bottom corners would cover it", {{W - 100, H - 10}, {W - 100, H - 10}}, bottomLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        statusWindow.ShowSettingUpStatus();
        for (const Point point : c.points) statusWindow.KeepClearOf(point);
        EXPECT_EQ(desktop.WindowRect(statusWindow.Strip()->Window()), c.where);
        statusWindow.HideStatusWindow();
    }
    desktop.SetWorkArea({0, 0, 289, 50});  // a work area no wider than the strip
    statusWindow.ShowSettingUpStatus();
    statusWindow.KeepClearOf({100, 40});
    EXPECT_EQ(desktop.WindowRect(statusWindow.Strip()->Window()), (Rect{0, 0, 289, 25}));
}

}  // namespace
}  // namespace dexlane::main_windows_test
