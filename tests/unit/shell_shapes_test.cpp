// The status window in the corner of the work area, the rounded picture
// buttons, the Aqua window's translucency and the narrower windows of old
// Windows versions.
#include <gtest/gtest.h>

#include "main_windows_fixture.h"

namespace dexlane::main_windows_test {
namespace {

class ShapesTest : public MainWindowsTest {};

TEST_F(ShapesTest, TheStatusWindowSitsInTheWorkAreasBottomRightCornerWhereverTheTaskbarIs) {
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
        shapes.ShowSettingUpStatus();
        const Form11* status = shapes.StatusWindow();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->LeftTwips(), c.workArea.right * 15 - 4335);
        EXPECT_EQ(status->TopTwips(), c.workArea.bottom * 15 - 375);
        EXPECT_EQ(desktop.WindowRect(status->Window()), (Rect{c.workArea.right - 289, c.workArea.bottom - 25,
                                                              c.workArea.right, c.workArea.bottom}));
        shapes.HideStatusWindow();
    }
}

TEST_F(ShapesTest, TheStatusWindowIsCreatedToShowItsTextAndDestroyedToHide) {
    shapes.ShowSettingUpStatus();
    Form11* status = shapes.StatusWindow();
    ASSERT_NE(status, nullptr);
    const WindowHandle window = status->Window();
    EXPECT_TRUE(status->IsShown());
    EXPECT_TRUE(status->Topmost());
    EXPECT_FALSE(status->ShowsInTaskbar());
    EXPECT_EQ(status->Border(), ui::BorderStyle::None);
    EXPECT_EQ(status->BackColour(), (ui::Colour{255, 255, 192}));
    EXPECT_EQ(status->Label1.Text(), "Setting up the Workspace. Keep ESC key pressed to abort");
    EXPECT_EQ(status->Label1.Bounds(), (ui::TwipsRect{0, 0, 4335, 375}));
    EXPECT_TRUE(status->Label1.HasBorder());
    EXPECT_EQ(status->Label1.BackColour(), (ui::Colour{255, 255, 192}));

    shapes.ShowSuccessStatus();
    ASSERT_EQ(shapes.StatusWindow(), status);
    EXPECT_EQ(status->Label1.Text(), "         Your Workspace has been successfully setup");

    shapes.HideStatusWindow();
    EXPECT_EQ(shapes.StatusWindow(), nullptr);
    EXPECT_FALSE(desktop.IsWindowAlive(window));
    shapes.HideStatusWindow();  // nothing left to hide

    shapes.ShowSuccessStatus();
    ASSERT_NE(shapes.StatusWindow(), nullptr);
    EXPECT_NE(shapes.StatusWindow()->Window(), window);
}

TEST_F(ShapesTest, PictureButtonsGetTheRoundedRegionsOfTheirLook) {
    shapes.ShapeMainWindows(form1, aqua);
    struct Case {
        const char* name;
        const ui::Button& button;
        ui::RoundedRegion region;
    };
    const Case cases[] = {
        {"Classic Schedule", form1.Schedule, {1, 1, 123, 26, 20, 20}},
        {"Classic NewButton", form1.NewButton, {1, 1, 46, 35, 30, 30}},
        {"Classic OpenButton", form1.OpenButton, {1, 1, 46, 35, 30, 30}},
        {"Classic CloseButton", form1.CloseButton, {1, 1, 46, 35, 30, 30}},
        {"Aqua Schedule", aqua.Schedule, {1, 1, 123, 26, 25, 25}},
        // 705 x 535: (697 / 15, 520 / 15) rounded
        {"Aqua NewButton", aqua.NewButton, {1, 1, 46, 35, 25, 25}},
        {"Aqua OpenButton", aqua.OpenButton, {1, 1, 46, 35, 25, 25}},
        {"Aqua CloseButton", aqua.CloseButton, {1, 1, 46, 35, 25, 25}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.button.Region(), c.region) << c.name;
    EXPECT_FALSE(form1.Toggle.Region());
    EXPECT_FALSE(aqua.Toggle.Region());
    EXPECT_EQ(form1.WidthTwips(), 7080);
}

TEST_F(ShapesTest, RegionsFollowTheScreensTwipsPerPixel) {
    // At 120 dots per inch (12 twips per pixel) the Classic NewButton's
    // (705 - 8) / 12 = 58.08 and (545 - 15) / 12 = 44.17.
    EXPECT_EQ(ButtonRegion(705, 545, region_rules::kClassicBigButton, 12, 12),
              (ui::RoundedRegion{1, 1, 58, 44, 30, 30}));
    // Halves go to the even neighbour: 606 / 12 = 50.5 and 630 / 12 = 52.5.
    EXPECT_EQ(ButtonRegion(614, 645, region_rules::kClassicBigButton, 12, 12),
              (ui::RoundedRegion{1, 1, 50, 52, 30, 30}));
    // The recording window's stop button, in both looks.
    EXPECT_EQ(ButtonRegion(705, 535, region_rules::kStopButtonAqua, 15, 15),
              (ui::RoundedRegion{1, 1, 46, 35, 25, 25}));
    EXPECT_EQ(ButtonRegion(705, 545, region_rules::kStopButtonClassic, 15, 15),
              (ui::RoundedRegion{1, 1, 46, 35, 30, 30}));
}

TEST_F(ShapesTest, TheAquaWindowIsTranslucent) {
    shapes.MakeWindowTranslucent(aqua);
    EXPECT_EQ(aqua.Alpha(), 229);
    EXPECT_EQ(form1.Alpha(), 255);
}

// Windows 98 and NT 4: narrower windows whose right edge cuts the Schedule
// button off; rectangular buttons and an opaque Aqua window.
TEST_F(ShapesTest, VersionFourNarrowsBothWindowsAndLeavesTheRefinementsOut) {
    desktop.SetVersion({4, 0, 1381, kPlatformWin32Nt});
    shapes.ShapeMainWindows(form1, aqua);
    shapes.MakeWindowTranslucent(aqua);
    constexpr std::int32_t kCut = 1855 + 85;
    for (MainWindow* window : {static_cast<MainWindow*>(&form1), static_cast<MainWindow*>(&aqua)}) {
        SCOPED_TRACE(window->Name());
        EXPECT_EQ(window->WidthTwips(), 7080 - kCut);
        EXPECT_EQ(window->MSFlexGrid1.Bounds().width, 7065 - kCut);
        EXPECT_GE(window->Schedule.Bounds().left, window->WidthTwips());
        for (const ui::Button* button :
             {&window->Schedule, &window->NewButton, &window->OpenButton, &window->CloseButton})
            EXPECT_FALSE(button->Region()) << button->Name();
    }
    EXPECT_EQ(aqua.Alpha(), 255);

    // The grid's columns follow its narrower width: 5125 / 3 = 1708.33.
    ASSERT_EQ(menus.RefreshFileLists(), 1);
    EXPECT_EQ(form1.MSFlexGrid1.ColWidth(0), 1708);
    EXPECT_EQ(form1.MSFlexGrid1.ColWidth(1), 1808);
    EXPECT_EQ(form1.MSFlexGrid1.ColWidth(2), 1608);
}

}  // namespace
}  // namespace dexlane::main_windows_test
