// What a playback switches in the real main windows: the Close commands, the
// focus after the close command, and Options > "Play Mouse Move".
#include "shell/main_windows_around_playback.h"

#include <gtest/gtest.h>

#include "main_windows_fixture.h"

namespace dexlane::main_windows_test {
namespace {

class MainWindowsAroundPlaybackTest : public MainWindowsTest {
protected:
    std::size_t FocusesOn(const std::string& control) const {
        std::size_t count = 0;
        for (const auto& entry : desktop.Log().OfKind(sim::EntryKind::Focus)) count += entry.text == control;
        return count;
    }

    Tray tray{desktop, toolkit, state, {classic, aqua}, menus};
    MainWindowsAroundPlayback around{{classic, aqua}, statusWindow, runLog, tray};
};

TEST_F(MainWindowsAroundPlaybackTest, TheCloseCommandsOfBothWindowsAndTheTraySwitchTogether) {
    around.EnableCloseCommands();
    EXPECT_TRUE(classic.closeButton.Enabled());
    EXPECT_TRUE(aqua.closeButton.Enabled());
    EXPECT_TRUE(classic.mnuClose.Enabled());

    around.DisableCloseCommands();
    EXPECT_FALSE(classic.closeButton.Enabled());
    EXPECT_FALSE(aqua.closeButton.Enabled());
    EXPECT_FALSE(classic.mnuClose.Enabled());

    around.EnableCloseCommands();
    around.DisableCloseButtons();  // the start of a playback leaves the tray's "&Close" as it was
    EXPECT_FALSE(classic.closeButton.Enabled());
    EXPECT_FALSE(aqua.closeButton.Enabled());
    EXPECT_TRUE(classic.mnuClose.Enabled());
}

TEST_F(MainWindowsAroundPlaybackTest, FocusGoesBackToTheFileListOfTheWindowUsed) {
    struct Case {
        const char* name;
        bool fromAqua;
        bool classicShown;
        std::size_t classicFocus, aquaFocus;
    };
    const Case cases[] = {
        {"Classic window shown", false, true, 1, 0},
        {"tray menu with Classic window hidden", false, false, 0, 0},
        {"Aqua window", true, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.classicShown ? classic.Show() : classic.Hide();
        if (c.fromAqua) aqua.Show();
        const std::size_t classicBefore = FocusesOn("ClassicMainWindow.fileList");
        const std::size_t aquaBefore = FocusesOn("AquaMainWindow.fileList");
        around.FocusFileList(c.fromAqua ? static_cast<ui::Form&>(aqua) : classic);
        EXPECT_EQ(FocusesOn("ClassicMainWindow.fileList") - classicBefore, c.classicFocus);
        EXPECT_EQ(FocusesOn("AquaMainWindow.fileList") - aquaBefore, c.aquaFocus);
        aqua.Hide();
    }
}

TEST_F(MainWindowsAroundPlaybackTest, MouseMovesPlayAsTheHiddenOptionsMenuSays) {
    EXPECT_TRUE(around.PlayMouseMoves());
    classic.mnuPlayMouseMove.SetChecked(false);
    EXPECT_FALSE(around.PlayMouseMoves());
}

}  // namespace
}  // namespace dexlane::main_windows_test
