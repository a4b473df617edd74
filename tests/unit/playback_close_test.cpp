// The command that closes the windows the last playback opened.
#include <gtest/gtest.h>

#include "playback_fixture.h"

namespace dexlane::playback_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Lines = std::vector<std::string>;

class CloseOpenedApplicationsTest : public PlaybackTest {
protected:
    CloseOpenedApplicationsTest() {
        closeControls.aquaMain = &aqua;
        closeControls.aquaCloseButton = &aquaClose;
        closeControls.aquaFileList = &aquaList;
        closeControls.trayClose = &trayClose;
        closeControls.hideStatusWindow = [this] { ++statusWindowHidden; };
    }

    // Before the playback "old" runs; during it "fresh" and a splash screen open.
    void PlayOpeningAnApplication() {
        old = StartApp("old", "Old", "OldClass");
        desktop.DuringPause(100, [this] {
            fresh = StartApp("fresh", "Fresh", "FreshClass");
            splash = StartApp("splash", "Splash", "SplashClass");
        });
        Store(WorkspaceBuilder()
                  .Window("Old", "OldClass")
                  .Window("Fresh", "FreshClass")
                  .Key(1, 'A', 100)
                  .Key(2, 'B', 5));
        ASSERT_FALSE(Play());
        EnableCloseCommands();
    }
    void EnableCloseCommands() {
        form1.CloseButton.SetEnabled(true);
        aquaClose.SetEnabled(true);
        trayClose.SetEnabled(true);
    }
    Lines CloseRequests() { return Actions({sim::EntryKind::PostMessage}); }
    std::size_t FocusesOn(const std::string& control) const {
        std::size_t count = 0;
        for (const auto& entry : desktop.Log().OfKind(sim::EntryKind::Focus)) count += entry.text == control;
        return count;
    }

    ui::Form aqua{toolkit, "DuduzOzed", "Dexlane", 7080, 2790};
    ui::Button aquaClose{aqua, "CloseButton", {0, 0, 705, 545}, ""};
    ui::DropDownList aquaList{aqua, "lstFiles", {750, 210, 1575, 315}};
    ui::MenuItem trayClose{"mnuClose", "&Close"};
    int statusWindowHidden = 0;
    sim::Application old, fresh, splash;
};

TEST_F(CloseOpenedApplicationsTest, ClosesOnlyNewWindowsThatThePlaybackMatched) {
    PlayOpeningAnApplication();
    MarkStart();
    playback.openedApplications.CloseOpenedApplications(form1);
    EXPECT_EQ(CloseRequests(), (Lines{"0 Post fresh Close"}));
    EXPECT_EQ(statusWindowHidden, 1);
    EXPECT_FALSE(form1.CloseButton.Enabled());
    EXPECT_FALSE(aquaClose.Enabled());
    EXPECT_FALSE(trayClose.Enabled());
    // In the Z order at the end of the playback, which brought "fresh" to the front.
    EXPECT_THAT(playback.openedApplications.ListNewWindows(), ElementsAre(fresh.window, splash.window));
}

TEST_F(CloseOpenedApplicationsTest, NothingIsClosedWhenNoMoreWindowsExistThanBefore) {
    PlayOpeningAnApplication();
    desktop.DestroyWindow(old.window);
    desktop.DestroyWindow(splash.window);
    desktop.DestroyWindow(StartApp("gone", "Gone", "X").window);
    playback.openedApplications.SnapshotWindows(playback.openedApplications.WindowsAfterPlay);
    MarkStart();
    playback.openedApplications.CloseOpenedApplications(form1);
    EXPECT_THAT(CloseRequests(), IsEmpty());
    EXPECT_FALSE(form1.CloseButton.Enabled());
    EXPECT_FALSE(trayClose.Enabled());
}

TEST_F(CloseOpenedApplicationsTest, PlaybackStoppedHalfwayClosesWhatItMatchedSoFar) {
    desktop.DuringPause(100, [this] { fresh = StartApp("fresh", "Fresh", "FreshClass"); });
    desktop.DuringPause(3000, [this] { desktop.UserTypeKey(vk::Escape); });
    Store(WorkspaceBuilder()
              .Window("Fresh", "FreshClass")
              .Window("Later", "LaterClass")
              .Key(1, 'A', 100)
              .Key(2, 'B', 3000));
    const auto later = desktop.CreateTopLevelWindow({.caption = "Later", .className = "LaterClass"});
    EXPECT_TRUE(Play());
    EnableCloseCommands();
    MarkStart();
    playback.openedApplications.CloseOpenedApplications(form1);
    EXPECT_EQ(CloseRequests(), (Lines{"0 Post fresh Close"}));
    EXPECT_TRUE(desktop.IsWindowAlive(later));
}

TEST_F(CloseOpenedApplicationsTest, MainWindowWhoseButtonWasUsedIsNeverClosed) {
    desktop.DuringPause(100, [this] {
        form1.Show();
        Name(form1.Window(), "form1");
        fresh = StartApp("fresh", "Fresh", "FreshClass");
    });
    Store(WorkspaceBuilder()
              .Window("Dexlane", "DexlaneForm")
              .Window("Fresh", "FreshClass")
              .Key(1, 'A', 100)
              .Key(2, 'B', 5));
    ASSERT_FALSE(Play());
    MarkStart();
    playback.openedApplications.CloseOpenedApplications(form1);
    EXPECT_EQ(CloseRequests(), (Lines{"0 Post fresh Close"}));
}

TEST_F(CloseOpenedApplicationsTest, FocusGoesBackToTheFileListOfTheWindowUsed) {
    struct Case {
        const char* name;
        bool fromAqua;
        bool form1Shown;
        std::size_t form1Focus, aquaFocus;
    };
    const Case cases[] = {
        {"Classic window shown", false, true, 1, 0},
        {"tray menu with Classic window hidden", false, false, 0, 0},
        {"Aqua window", true, false, 0, 1},
    };
    PlayOpeningAnApplication();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.form1Shown ? form1.Show() : form1.Hide();
        if (c.fromAqua) aqua.Show();
        const std::size_t form1Before = FocusesOn("Form1.lstFiles");
        const std::size_t aquaBefore = FocusesOn("DuduzOzed.lstFiles");
        playback.openedApplications.CloseOpenedApplications(c.fromAqua ? aqua
                                                                       : static_cast<ui::Form&>(form1));
        EXPECT_EQ(FocusesOn("Form1.lstFiles") - form1Before, c.form1Focus);
        EXPECT_EQ(FocusesOn("DuduzOzed.lstFiles") - aquaBefore, c.aquaFocus);
        aqua.Hide();
    }
}

// A window handle may be given to a new window once its window is gone; an
// entry the next playback leaves unmatched must not keep the old value.
TEST_F(CloseOpenedApplicationsTest, WindowThatReusesAnEarlierPlaybacksHandleIsNotClosed) {
    PlayOpeningAnApplication();
    const WindowHandle earlier = fresh.window;
    desktop.DestroyWindow(earlier);
    desktop.ReuseHandleForNextWindow(earlier);
    WindowHandle reused = 0;
    desktop.DuringPause(5, [&] { reused = StartApp("reused", "Reused", "ReusedClass").window; });
    // The next playback matches nothing: its windows have no caption.
    Store(WorkspaceBuilder().Window("", "OldClass").Window("", "FreshClass").Key(1, 'A', 5));
    ASSERT_FALSE(Play());
    ASSERT_EQ(reused, earlier);
    EnableCloseCommands();
    MarkStart();
    playback.openedApplications.CloseOpenedApplications(form1);
    EXPECT_THAT(CloseRequests(), IsEmpty());
}

}  // namespace
}  // namespace dexlane::playback_testing
