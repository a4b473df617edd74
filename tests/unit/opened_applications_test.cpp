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
    }
    Lines CloseRequests() { return Actions({sim::EntryKind::PostMessage}); }
    // What the close command switched in the program's windows, from the call named first.
    Lines WindowCallsSince(std::size_t first) const {
        return {surroundings.calls.begin() + static_cast<std::ptrdiff_t>(first), surroundings.calls.end()};
    }

    ui::Form aqua{toolkit, "AquaMainWindow", "Dexlane ", 7080, 2790};
    sim::Application old, fresh, splash;
};

TEST_F(CloseOpenedApplicationsTest, ClosesOnlyNewWindowsThatThePlaybackMatched) {
    PlayOpeningAnApplication();
    MarkStart();
    const std::size_t before = surroundings.calls.size();
    playback.engine.openedApplications.CloseOpenedApplications(mainWindow);
    EXPECT_EQ(CloseRequests(), (Lines{"0 Post fresh Close"}));
    EXPECT_EQ(WindowCallsSince(before),
              (Lines{"HideStatusWindow", "DisableCloseCommands", "FocusFileList ClassicMainWindow"}));
    // In the Z order at the end of the playback, which brought "fresh" to the front.
    EXPECT_THAT(playback.engine.openedApplications.ListNewWindows(),
                ElementsAre(fresh.window, splash.window));
}

// Fewer windows at the end than at the start: the playback opened "fresh" and
// closed others. What it opened is closed all the same; windows that were
// there before, or that it never matched, are not.
TEST_F(CloseOpenedApplicationsTest, WhatThePlaybackOpenedIsClosedAlsoWhenItClosedOtherWindows) {
    PlayOpeningAnApplication();
    desktop.DestroyWindow(old.window);
    desktop.DestroyWindow(splash.window);
    desktop.DestroyWindow(StartApp("gone", "Gone", "X").window);
    playback.engine.openedApplications.SnapshotWindows(playback.engine.openedApplications.WindowsAfterPlay);
    MarkStart();
    const std::size_t before = surroundings.calls.size();
    playback.engine.openedApplications.CloseOpenedApplications(mainWindow);
    EXPECT_EQ(CloseRequests(), (Lines{"0 Post fresh Close"}));
    EXPECT_EQ(WindowCallsSince(before),
              (Lines{"HideStatusWindow", "DisableCloseCommands", "FocusFileList ClassicMainWindow"}));
}

// Nothing new at the end: nothing is closed.
TEST_F(CloseOpenedApplicationsTest, NothingIsClosedWhenThePlaybackOpenedNothing) {
    old = StartApp("old", "Old", "OldClass");
    Store(WorkspaceBuilder().Window("Old", "OldClass").Key(1, 'A', 100));
    ASSERT_FALSE(Play());
    MarkStart();
    playback.engine.openedApplications.CloseOpenedApplications(mainWindow);
    EXPECT_THAT(CloseRequests(), IsEmpty());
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
    MarkStart();
    playback.engine.openedApplications.CloseOpenedApplications(mainWindow);
    EXPECT_EQ(CloseRequests(), (Lines{"0 Post fresh Close"}));
    EXPECT_TRUE(desktop.IsWindowAlive(later));
}

TEST_F(CloseOpenedApplicationsTest, MainWindowWhoseButtonWasUsedIsNeverClosed) {
    desktop.DuringPause(100, [this] {
        mainWindow.Show();
        Name(mainWindow.Window(), "form1");
        fresh = StartApp("fresh", "Fresh", "FreshClass");
    });
    Store(WorkspaceBuilder()
              .Window("Dexlane", "DexlaneForm")
              .Window("Fresh", "FreshClass")
              .Key(1, 'A', 100)
              .Key(2, 'B', 5));
    ASSERT_FALSE(Play());
    MarkStart();
    playback.engine.openedApplications.CloseOpenedApplications(mainWindow);
    EXPECT_EQ(CloseRequests(), (Lines{"0 Post fresh Close"}));
}

TEST_F(CloseOpenedApplicationsTest, TheWindowWhoseCommandRanGetsTheFocusBack) {
    PlayOpeningAnApplication();
    for (const ui::Form* window : {&mainWindow, &aqua}) {
        SCOPED_TRACE(window->Name());
        playback.engine.openedApplications.CloseOpenedApplications(*window);
        EXPECT_EQ(surroundings.calls.back(), "FocusFileList " + window->Name());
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
    MarkStart();
    playback.engine.openedApplications.CloseOpenedApplications(mainWindow);
    EXPECT_THAT(CloseRequests(), IsEmpty());
}

}  // namespace
}  // namespace dexlane::playback_testing
