// The main window's place in "SETTINGS.INI", and where it comes back on
// today's screens.
#include <gtest/gtest.h>

#include "main_windows_fixture.h"
#include "shell/window_place.h"

namespace dexlane::main_windows_test {
namespace {

class WindowPlaceTest : public MainWindowsTest {
protected:
    WindowPlace place{desktop, settings};

    void Store(const std::string& key, const std::string& value) {
        ASSERT_TRUE(desktop.WriteProfileValue(kSettings, "Settings", key, value));
    }
};

TEST_F(WindowPlaceTest, TheSavedPlaceComesBackForBothWindowsAndAPlaceThatIsGoneMovesOnScreen) {
    // The sim's screen: 1024 x 768 pixels, its work area 30 pixels short of
    // the bottom, 15 twips a pixel. -1: against the work area's right or
    // bottom edge, which depends on the window's size.
    struct Case {
        const char* what;
        const char* left;
        const char* top;
        std::int32_t expectedLeft, expectedTop;
    };
    for (const Case c : {
             Case{"on screen", "3000", "1500", 3000, 1500},
             Case{"on a monitor right of this one, now gone", "30000", "1500", -1, 1500},
             Case{"above the screen", "3000", "-9000", 3000, 0},
             Case{"below the work area", "3000", "11400", 3000, -1},
         }) {
        SCOPED_TRACE(c.what);
        Store("WindowLeft", c.left);
        Store("WindowTop", c.top);
        place.Restore({classic, aqua});
        for (MainWindow* window : {static_cast<MainWindow*>(&classic), static_cast<MainWindow*>(&aqua)}) {
            const std::int32_t right = (1024 - window->WidthTwips() / 15) * 15;
            const std::int32_t bottom = (738 - window->HeightTwips() / 15) * 15;
            EXPECT_EQ(window->LeftTwips(), c.expectedLeft < 0 ? right : c.expectedLeft) << window->Name();
            EXPECT_EQ(window->TopTwips(), c.expectedTop < 0 ? bottom : c.expectedTop) << window->Name();
        }
    }
}

TEST_F(WindowPlaceTest, WithoutAPlaceOrWithOneThatIsNoNumberTheWindowsStayWhereTheyAre) {
    const std::int32_t left = classic.LeftTwips();
    const std::int32_t top = classic.TopTwips();
    for (const auto& [leftText, topText] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"3000", ""}, {"left", "1500"}, {"3000", "15x"}, {"99999999999", "1500"}}) {
        SCOPED_TRACE(leftText + "," + topText);
        Store("WindowLeft", leftText);
        Store("WindowTop", topText);
        place.Restore({classic, aqua});
        EXPECT_EQ(classic.LeftTwips(), left);
        EXPECT_EQ(classic.TopTwips(), top);
    }
}

TEST_F(WindowPlaceTest, SaveWritesTheShownWindowsPlaceBesideTheLook) {
    Store("ViewCategory", "Funky");
    aqua.Move(4500, 2250, aqua.WidthTwips(), aqua.HeightTwips());
    place.Save(aqua);
    EXPECT_EQ(desktop.ReadProfileValue(kSettings, "Settings", "WindowLeft", ""), "4500");
    EXPECT_EQ(desktop.ReadProfileValue(kSettings, "Settings", "WindowTop", ""), "2250");
    EXPECT_EQ(desktop.ReadProfileValue(kSettings, "Settings", "ViewCategory", ""), "Funky");
    place.Restore({classic, aqua});
    EXPECT_EQ(classic.LeftTwips(), 4500);
    EXPECT_EQ(classic.TopTwips(), 2250);
}

}  // namespace
}  // namespace dexlane::main_windows_test
