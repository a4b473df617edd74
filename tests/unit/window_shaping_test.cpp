// The rounded picture buttons, the Aqua window's translucency and the
// narrower windows of old Windows versions.
#include <gtest/gtest.h>

#include "main_windows_fixture.h"

namespace dexlane::main_windows_test {
namespace {

class WindowShapingTest : public MainWindowsTest {};

TEST_F(WindowShapingTest, PictureButtonsGetTheRoundedRegionsOfTheirLook) {
    shaping.ShapeMainWindows({classic, aqua});
    struct Case {
        const char* name;
        const ui::Button& button;
        ui::RoundedRegion region;
    };
    const Case cases[] = {
        {"Classic Schedule", classic.scheduleButton, {1, 1, 123, 26, 20, 20}},
        {"Classic newButton", classic.newButton, {1, 1, 46, 35, 30, 30}},
        {"Classic openButton", classic.openButton, {1, 1, 46, 35, 30, 30}},
        {"Classic closeButton", classic.closeButton, {1, 1, 46, 35, 30, 30}},
        {"Aqua Schedule", aqua.scheduleButton, {1, 1, 123, 26, 25, 25}},
        // 705 x 535: (697 / 15, 520 / 15) rounded
        {"Aqua newButton", aqua.newButton, {1, 1, 46, 35, 25, 25}},
        {"Aqua openButton", aqua.openButton, {1, 1, 46, 35, 25, 25}},
        {"Aqua closeButton", aqua.closeButton, {1, 1, 46, 35, 25, 25}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.button.Region(), c.region) << c.name;
    EXPECT_FALSE(classic.toggleButton.Region());
    EXPECT_FALSE(aqua.toggleButton.Region());
    EXPECT_EQ(classic.WidthTwips(), 7080);
}

TEST_F(WindowShapingTest, RegionsFollowTheScreensTwipsPerPixel) {
    // At 120 dots per inch (12 twips per pixel) the Classic newButton's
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

TEST_F(WindowShapingTest, TheAquaWindowIsTranslucent) {
    shaping.MakeWindowTranslucent(aqua);
    EXPECT_EQ(aqua.Alpha(), 229);
    EXPECT_EQ(classic.Alpha(), 255);
}

// Windows 98 and NT 4: narrower windows whose right edge cuts the Schedule
// button off; rectangular buttons and an opaque Aqua window.
TEST_F(WindowShapingTest, VersionFourNarrowsBothWindowsAndLeavesTheRefinementsOut) {
    desktop.SetVersion({4, 0, 1381, kPlatformWin32Nt});
    shaping.ShapeMainWindows({classic, aqua});
    shaping.MakeWindowTranslucent(aqua);
    constexpr std::int32_t kCut = 1855 + 85;
    for (MainWindow* window : {static_cast<MainWindow*>(&classic), static_cast<MainWindow*>(&aqua)}) {
        SCOPED_TRACE(window->Name());
        EXPECT_EQ(window->WidthTwips(), 7080 - kCut);
        EXPECT_EQ(window->fileGrid.Bounds().width, 7065 - kCut);
        EXPECT_GE(window->scheduleButton.Bounds().left, window->WidthTwips());
        for (const ui::Button* button :
             {&window->scheduleButton, &window->newButton, &window->openButton, &window->closeButton})
            EXPECT_FALSE(button->Region()) << button->Name();
    }
    EXPECT_EQ(aqua.Alpha(), 255);

    // The grid's columns follow its narrower width: 5125 / 3 = 1708.33.
    ASSERT_TRUE(menus.RefreshFileLists());
    EXPECT_EQ(classic.fileGrid.ColWidth(0), 1708);
    EXPECT_EQ(classic.fileGrid.ColWidth(1), 1808);
    EXPECT_EQ(classic.fileGrid.ColWidth(2), 1608);
}

}  // namespace
}  // namespace dexlane::main_windows_test
