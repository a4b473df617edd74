// Version-2 files: no header, mouse moves always replayed, a target counts as
// active when one of its own windows is in front, and a failure message
// without the caption.
#include <gtest/gtest.h>

#include "playback_fixture.h"

namespace dexlane::playback_testing {
namespace {

using ::testing::IsEmpty;

using Lines = std::vector<std::string>;

class PlaybackVersion2Test : public PlaybackTest {
protected:
    // The same body, with or without the version header.
    static WorkspaceBuilder Body(std::int32_t version) {
        return WorkspaceBuilder(version)
            .Window("Target", "TargetClass")
            .LockKeys(false, false)
            .Move({10, 10}, 30)
            .Key(1, 'A', 20)
            .Move({20, 20}, 40)
            .LeftDown(1, {30, 30}, 50)
            .LeftUp(1, {30, 30}, 0);
    }
};

TEST_F(PlaybackVersion2Test, SameBodyPlaysAlikeExceptThatMouseMovesAlwaysMove) {
    surroundings.playMouseMoves = false;
    const Lines version3{"0 Pause 30",
                         "30 Pause 20",
                         "50 Foreground target",
                         "50 Pause 500",
                         "550 Move target 50,60 400x300",
                         "550 Pause 1000",
                         "1550 Key A down",
                         "1550 Key A up",
                         "1550 Pause 40",
                         "1590 Pause 50",
                         "1640 Cursor 30,30",
                         "1640 Button LeftDown",
                         "1640 Button LeftUp"};
    const Lines version2{"0 Pause 30",           "30 Cursor 10,10",      "30 Pause 20",
                         "50 Foreground target", "50 Pause 500",         "550 Move target 50,60 400x300",
                         "550 Pause 1000",       "1550 Key A down",      "1550 Key A up",
                         "1550 Pause 40",        "1590 Cursor 20,20",    "1590 Pause 50",
                         "1640 Cursor 30,30",    "1640 Button LeftDown", "1640 Button LeftUp"};
    for (const std::int32_t version : {kFormatVersion3, kFormatVersion2}) {
        SCOPED_TRACE(version);
        const auto target = StartApp("target", "Target", "TargetClass");
        const auto other = StartApp("other", "Other", "OtherClass");
        Store(Body(version));
        EXPECT_FALSE(Play());
        EXPECT_EQ(Actions(), version == kFormatVersion3 ? version3 : version2);
        desktop.DestroyWindow(target.window);
        desktop.DestroyWindow(other.window);
    }
}

TEST_F(PlaybackVersion2Test, TargetWhoseDialogIsInFrontIsActivatedOnlyInVersion3) {
    for (const std::int32_t version : {kFormatVersion3, kFormatVersion2}) {
        SCOPED_TRACE(version);
        const auto target = StartApp("target", "Target", "TargetClass");
        const WindowHandle dialog = desktop.CreateTopLevelWindow(
            {.caption = "Save As", .className = "#32770", .process = target.process, .owner = target.window});
        desktop.SetForegroundByUser(dialog);
        Store(WorkspaceBuilder(version).Window("Target", "TargetClass").Key(1, 'A', 10));
        EXPECT_FALSE(Play());
        const Lines expected = version == kFormatVersion3
                                   ? Lines{"0 Pause 10", "10 Foreground target", "10 Pause 500",
                                           "510 Move target 50,60 400x300", "510 Pause 1000"}
                                   : Lines{"0 Pause 10", "10 Move target 50,60 400x300", "10 Pause 1000"};
        EXPECT_EQ(
            Actions({sim::EntryKind::SetForegroundWindow, sim::EntryKind::MoveWindow, sim::EntryKind::Pause}),
            expected);
        desktop.DestroyWindow(target.window);
    }
}

// Owner links that loop back (a program can set them so) must not hang the
// search for the foreground's top ancestor; the target is within the loop,
// so it counts as active.
TEST_F(PlaybackVersion2Test, OwnerCycleAroundTheForegroundEndsTheAncestorWalk) {
    const auto target = StartApp("target", "Target", "TargetClass");
    const WindowHandle dialog = desktop.CreateTopLevelWindow(
        {.caption = "Find", .className = "#32770", .process = target.process, .owner = target.window});
    desktop.ForceOwner(target.window, dialog);
    desktop.SetForegroundByUser(dialog);
    Store(WorkspaceBuilder(kFormatVersion2).Window("Target", "TargetClass").Key(1, 'A', 10));
    EXPECT_FALSE(Play());
    EXPECT_EQ(Actions({sim::EntryKind::SetForegroundWindow, sim::EntryKind::MoveWindow}),
              (Lines{"10 Move target 50,60 400x300"}));
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(PlaybackVersion2Test, MissingWindowIsReportedWithoutItsCaption) {
    Store(WorkspaceBuilder(kFormatVersion2).Window("Untitled - Notepad", "Notepad").Key(1, 'A', 10));
    EXPECT_TRUE(Play());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text,
              "Can not find window or application that was open during recording. See Help section  'Error "
              "Messages'  for more information.");
    EXPECT_EQ(Messages()[0].flags, ui::mb::Ok | ui::mb::SetForeground);
}

TEST_F(PlaybackVersion2Test, PasswordRecordAsTheFirstValueIsSkipped) {
    const auto target = StartApp("target", "Target", "TargetClass");
    Store(WorkspaceBuilder(kFormatVersion2).Password("pw").Window("Target", "TargetClass").Key(1, 'A', 10));
    EXPECT_FALSE(Play());
    EXPECT_EQ(desktop.KeysArrivedIn(target.window).size(), 2u);
}

}  // namespace
}  // namespace dexlane::playback_testing
