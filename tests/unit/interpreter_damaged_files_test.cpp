// Files the recorder never writes: cut short, naming windows they do not
// describe, more windows than the table holds, negative delays. Each is played
// as far as it is sound and then stopped with a message, never replayed in part.
#include <gtest/gtest.h>

#include "playback_fixture.h"

namespace dexlane::playback_testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Lines = std::vector<std::string>;

class PlaybackDamagedFileTest : public PlaybackTest {
protected:
    void SetUp() override { notepad = StartApp("notepad", "Untitled - Notepad", "Notepad"); }
    WorkspaceBuilder OneWindow() const { return WorkspaceBuilder().Window("Untitled - Notepad", "Notepad"); }
    sim::Application notepad;
};

TEST_F(PlaybackDamagedFileTest, RecordCutShortIsNeverReplayedAndIsReported) {
    struct Case {
        const char* name;
        WorkspaceBuilder file;
        std::size_t keysSent;
    };
    const Case cases[] = {
        {"inside the last key event", OneWindow().Key(1, 'A', 5).KeyDown(1, 'B', 5).CutLastBytes(3), 2},
        {"inside a mouse event", OneWindow().Key(1, 'A', 5).LeftDown(1, {5, 5}, 5).CutLastBytes(30), 2},
        {"inside an event type", OneWindow().Key(1, 'A', 5).Long(kEventRecordKind).Short(2).CutLastBytes(1),
         2},
        {"inside a record kind", OneWindow().Key(1, 'A', 5).Long(kEventRecordKind).CutLastBytes(2), 2},
        {"inside a window record", OneWindow().Window("Second", "X").CutLastBytes(4), 0},
        {"caption longer than the file",
         WorkspaceBuilder().Long(kWindowRecordKind).Long(1).Long(5000).Long(0), 0},
        {"inside the lock-key record", OneWindow().LockKeys(true, true).CutLastBytes(4), 0},
        {"inside the password record", WorkspaceBuilder().Long(kPasswordRecordKind).Long(40).Long(0), 0},
        {"inside the header", WorkspaceBuilder(kFormatVersion2).Long(kVersionMarker).Short(3), 0},
        {"version-2 file of two bytes", WorkspaceBuilder(kFormatVersion2).Short(200), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.file);
        EXPECT_TRUE(Play());
        ASSERT_FALSE(Messages().empty());
        EXPECT_THAT(Messages().back().text, HasSubstr("is damaged"));
        EXPECT_EQ(Messages().back().title, "Dexlane Error");
        EXPECT_EQ(Actions({sim::EntryKind::SendInput, sim::EntryKind::MouseEvent}).size(), c.keysSent);
        EXPECT_TRUE(state.PlayFileClosed);
    }
}

// The events end with the file: a record of any other kind where the next one
// should stand stops the playback there, naming the byte it starts at, after
// the events before it have played.
TEST_F(PlaybackDamagedFileTest, ARecordOutOfItsPlaceStopsThePlaybackAtItsOffset) {
    // Header 8 bytes, the window record 65, a key press and release 52.
    constexpr std::uint64_t kAfterWindow = 8 + 65, kAfterKey = kAfterWindow + 52;
    struct Case {
        const char* name;
        WorkspaceBuilder file;
        std::uint64_t offset;
        Lines typed;
    };
    const Lines none;
    const Lines a{"Key A down", "Key A up"};
    const Case cases[] = {
        {"a text file", WorkspaceBuilder(kFormatVersion2).Long(0x6c6c6568).Short(0x6f), 0, none},
        {"a password record after the window", OneWindow().Password("x").Key(1, 'A', 5), kAfterWindow, none},
        {"a window after the lock keys", OneWindow().LockKeys(false, false).Window("B", "C"),
         kAfterWindow + 12, none},
        {"a kind of 0 among the events", OneWindow().Key(1, 'A', 5).Long(0).Short(2), kAfterKey, a},
        {"a lock-key record among the events", OneWindow().Key(1, 'A', 5).LockKeys(true, true).Key(1, 'B', 5),
         kAfterKey, a},
        {"a version-2 file with a window among its events",
         WorkspaceBuilder(kFormatVersion2)
             .Window("Untitled - Notepad", "Notepad")
             .Key(1, 'A', 5)
             .Window("B", "C"),
         kAfterKey - 8, a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.file);
        EXPECT_TRUE(Play());
        ASSERT_FALSE(Messages().empty());
        EXPECT_THAT(Messages().back().text, HasSubstr("The workspace file '" + std::string(kPath) +
                                                      "' is damaged: a record of kind "));
        EXPECT_THAT(Messages().back().text, HasSubstr(" at byte " + std::to_string(c.offset) + " "));
        Lines typed;
        for (const std::string& line : Actions({sim::EntryKind::SendInput}))
            typed.push_back(line.substr(line.find(' ') + 1));
        EXPECT_EQ(typed, c.typed);
        EXPECT_TRUE(state.PlayFileClosed);
    }
}

// Files that end cleanly after any of their records are no damage.
TEST_F(PlaybackDamagedFileTest, AFileEndingAfterAnyWholeRecordPlaysWithoutAMessage) {
    // (A file that ends after its header holds no recording: reported elsewhere.)
    const WorkspaceBuilder files[] = {
        OneWindow(),
        OneWindow().LockKeys(false, false),
        OneWindow().LockKeys(false, false).Key(1, 'A', 5),
        WorkspaceBuilder().LockKeys(false, false).Move({1, 2}, 5),
    };
    for (const WorkspaceBuilder& file : files) {
        Store(file);
        EXPECT_FALSE(Play());
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(PlaybackDamagedFileTest, EventForAWindowTheFileDoesNotDescribeStopsThePlayback) {
    struct Case {
        const char* name;
        WorkspaceBuilder events;
    };
    const Case cases[] = {
        {"key for window 0", OneWindow().Key(1, 'A', 5).Key(0, 'B', 5)},
        {"key for window 2 of 1", OneWindow().Key(1, 'A', 5).Key(2, 'B', 5)},
        {"key at a mouse move", OneWindow().Key(1, 'A', 5).Key(kWindowIdMouseMove, 'B', 5)},
        {"key at a task button", OneWindow().Key(1, 'A', 5).Key(kWindowIdTaskButton, 'B', 5)},
        {"release for window 71", OneWindow().Key(1, 'A', 5).KeyUp(71, 'B', 5)},
        {"click in window 9", OneWindow().Key(1, 'A', 5).LeftDown(9, {3, 3}, 5)},
        {"click at window -3", OneWindow().Key(1, 'A', 5).LeftDown(-3, {3, 3}, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.events);
        EXPECT_TRUE(Play());
        ASSERT_FALSE(Messages().empty());
        EXPECT_THAT(Messages().back().text, HasSubstr("is damaged: an event is meant for window"));
        EXPECT_EQ(
            Actions({sim::EntryKind::SendInput, sim::EntryKind::MouseEvent, sim::EntryKind::SetCursorPos}),
            (Lines{"1005 Key A down", "1005 Key A up"}));
    }
}

TEST_F(PlaybackDamagedFileTest, SeventyWindowsPlayButSeventyOneAreRefusedBeforeAnyInput) {
    WorkspaceBuilder seventy;
    for (std::int32_t i = 1; i < 70; ++i) seventy.Window("W" + std::to_string(i), "C");
    seventy.Window("Untitled - Notepad", "Notepad").Key(70, 'A', 5);
    Store(seventy);
    EXPECT_FALSE(Play());
    EXPECT_EQ(playback.engine.windows.PlayTimeWindowCount, 70);
    EXPECT_EQ(desktop.KeysArrivedIn(notepad.window).size(), 2u);

    WorkspaceBuilder seventyOne;
    for (std::int32_t i = 1; i <= 71; ++i) seventyOne.Window("Untitled - Notepad", "Notepad");
    seventyOne.LockKeys(true, true).Key(1, 'A', 5);
    Store(seventyOne);
    EXPECT_TRUE(Play());
    EXPECT_THAT(Messages().back().text, HasSubstr("more than 70 windows"));
    EXPECT_THAT(Actions({sim::EntryKind::SendInput, sim::EntryKind::KeybdEvent}), IsEmpty());
}

TEST_F(PlaybackDamagedFileTest, NegativeDelayIsNoPause) {
    Store(OneWindow().Key(1, 'A', -5).Move({1, 2}, -2147483647 - 1).Key(1, 'B', -1));
    const Tick before = desktop.Now();
    EXPECT_FALSE(Play());
    EXPECT_EQ(
        Actions({sim::EntryKind::Pause, sim::EntryKind::SendInput}),
        (Lines{"0 Pause 1000", "1000 Key A down", "1000 Key A up", "1000 Key B down", "1000 Key B up"}));
    EXPECT_EQ(desktop.Now() - before, 1000u);
}

TEST_F(PlaybackDamagedFileTest, MissingFileIsReportedAndNothingPlays) {
    EXPECT_TRUE(Play("C:\\Program Files\\Dexlane\\My Macros\\gone.dxln"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_THAT(
        Messages()[0].text,
        HasSubstr("Cannot open the workspace file 'C:\\Program Files\\Dexlane\\My Macros\\gone.dxln'"));
    EXPECT_TRUE(state.PlayFileClosed);
}

}  // namespace
}  // namespace dexlane::playback_testing
