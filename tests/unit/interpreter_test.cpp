// The event interpreter on the simulated desktop: what is sent, paused,
// activated and placed, in order and at its virtual time.
#include <gtest/gtest.h>

#include <optional>

#include "playback_fixture.h"

namespace dexlane::playback_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using Lines = std::vector<std::string>;

class PlaybackInterpreterTest : public PlaybackTest {
protected:
    void StartNotepadBehindAnother() {
        notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
        other = StartApp("other", "Other", "OtherClass");
    }
    sim::Application notepad;
    sim::Application other;
};

TEST_F(PlaybackInterpreterTest, KeysReachTheirWindowAfterSearchActivationAndPlacement) {
    StartNotepadBehindAnother();
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .LockKeys(false, false)
              .KeyDown(1, 'A', 300)
              .KeyUp(1, 'A', 5000)  // held for 5 s: the release keeps its pause
              .KeyDown(1, 'B', 250)
              .KeyUp(1, 'B', 0));

    EXPECT_FALSE(Play());

    EXPECT_EQ(Actions(),
              (Lines{"0 Pause 300", "300 Foreground notepad", "300 Pause 500",
                     "800 Move notepad 50,60 400x300", "800 Pause 1000", "1800 Key A down", "1800 Pause 5000",
                     "6800 Key A up", "6800 Pause 250", "7050 Key B down", "7050 Key B up"}));
    const std::vector<sim::ArrivedKey> arrived = desktop.KeysArrivedIn(notepad.window);
    ASSERT_EQ(arrived.size(), 4u);
    EXPECT_EQ(arrived[0].vk, static_cast<std::uint32_t>('A'));
    EXPECT_TRUE(arrived[0].injected);
    EXPECT_TRUE(state.PlayFileClosed);
    EXPECT_THAT(Messages(), IsEmpty());
}

// The screen record that closes a file ends its events quietly; a record of
// its kind that is no whole screen record is damage, as any other would be.
TEST_F(PlaybackInterpreterTest, TheScreenRecordAfterTheLastEventEndsThePlaybackQuietly) {
    StartNotepadBehindAnother();
    const ScreenRecord screens{{{{0, 0, 1024, 768}, {0, 0, 1024, 738}, 96, true}},
                               {{1, "Untitled - Notepad", "Notepad", {54, 83, 446, 356}, "notepad.exe"}}};
    const auto body = [] {
        return WorkspaceBuilder().Window("Untitled - Notepad", "Notepad").LockKeys(false, false).Key(1, 'A', 10);
    };
    Store(body().Screens(screens));
    EXPECT_FALSE(Play());
    EXPECT_EQ(desktop.TextArrivedIn(notepad.window), "a");
    EXPECT_THAT(Messages(), IsEmpty());

    Store(body().Long(kScreenRecordKind).Long(12).Long(0));
    EXPECT_TRUE(Play());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_THAT(Messages()[0].text, ::testing::HasSubstr("damaged"));
}

TEST_F(PlaybackInterpreterTest, KeysCarryTheirScanCode) {
    StartNotepadBehindAnother();
    Store(WorkspaceBuilder().Window("Untitled - Notepad", "Notepad").Key(1, 'Q', 0));
    Play();
    const auto inputs = desktop.Log().OfKind(sim::EntryKind::SendInput);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].numbers.at(1), desktop.ScanCodeOf('Q'));
    EXPECT_EQ(inputs[1].numbers.at(2), keyeventf::KeyUp);
}

TEST_F(PlaybackInterpreterTest, ButtonReleaseKeepsItsPauseWhereThePointerIsAndWindowInFrontIsOnlyPlaced) {
    notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .LeftDown(1, {100, 120}, 400)
              .LeftUp(1, {100, 120}, 3000)
              .LeftDown(1, {110, 130}, 70)
              .LeftUp(1, {110, 130}, 0));

    EXPECT_FALSE(Play());

    EXPECT_EQ(Actions(),
              (Lines{"0 Pause 400", "400 Move notepad 50,60 400x300", "400 Pause 1000", "1400 Cursor 100,120",
                     "1400 Button LeftDown", "1400 Pause 3000", "4400 Button LeftUp", "4400 Pause 70",
                     "4470 Cursor 110,130", "4470 Button LeftDown", "4470 Button LeftUp"}));
}

TEST_F(PlaybackInterpreterTest, DoubleClickPlacesThePointerOnceAndKeepsItsRhythm) {
    notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .LeftDown(1, {100, 120}, 400)
              .LeftUp(1, {100, 120}, 80)
              .LeftDown(1, {100, 120}, 90)
              .LeftUp(1, {100, 120}, 70));

    EXPECT_FALSE(Play());

    // A second placing would reach the program as a move between the clicks,
    // and an edit control would stretch the word it selects into a drag.
    EXPECT_EQ(Actions(),
              (Lines{"0 Pause 400", "400 Move notepad 50,60 400x300", "400 Pause 1000", "1400 Cursor 100,120",
                     "1400 Button LeftDown", "1400 Pause 80", "1480 Button LeftUp", "1480 Pause 90",
                     "1570 Button LeftDown", "1570 Pause 70", "1640 Button LeftUp"}));
}

TEST_F(PlaybackInterpreterTest, WheelsAndXButtonsPlayAtTheirPointWithTheirAmountsAndPauses) {
    notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .Pointer(1, PointerAction::Wheel, {100, 120}, -600, 400)
              .Pointer(1, PointerAction::HorizontalWheel, {100, 120}, 120, 50)
              .Pointer(1, PointerAction::XButtonPressed, {110, 130}, 1, 60)
              .Pointer(1, PointerAction::XButtonReleased, {110, 130}, 1, 200)  // held for 200 ms
              .Pointer(kWindowIdDesktop, PointerAction::Wheel, {5, 5}, 240, 30)
              .Pointer(1, PointerAction::XButtonPressed, {110, 130}, 3, 0));  // no such button

    EXPECT_FALSE(Play());

    EXPECT_EQ(Actions(), (Lines{"0 Pause 400", "400 Move notepad 50,60 400x300", "400 Pause 1000",
                                "1400 Cursor 100,120", "1400 Button Wheel -600", "1400 Pause 50",
                                "1450 Button HorizontalWheel 120", "1450 Pause 60", "1510 Cursor 110,130",
                                "1510 Button XDown 1", "1510 Pause 200", "1710 Button XUp 1", "1710 Pause 30",
                                "1740 Cursor 5,5", "1740 Button Wheel 240", "1740 Cursor 110,130"}));
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(PlaybackInterpreterTest, ShellInputPausesEvenForReleases) {
    Store(WorkspaceBuilder()
              .KeyDown(kWindowIdShell, 'S', 100)
              .KeyUp(kWindowIdShell, 'S', 40)
              .Mouse(kWindowIdShell, {500, 760}, kButtonPressed, 0, 0, 30)
              .Mouse(kWindowIdShell, {500, 760}, kButtonReleased, 0, 0, 20));

    EXPECT_FALSE(Play());

    EXPECT_EQ(Actions(),
              (Lines{"0 Pause 100", "100 Key S down", "100 Pause 40", "140 Key S up", "140 Pause 30",
                     "170 Cursor 500,760", "170 Button LeftDown", "170 Pause 20", "190 Button LeftUp"}));
}

TEST_F(PlaybackInterpreterTest, DesktopIsShownOnceForARunOfDesktopClicks) {
    other = StartApp("other", "Other", "OtherClass");
    Store(WorkspaceBuilder()
              .Window("Other", "OtherClass")
              .Mouse(kWindowIdDesktop, {5, 5}, kButtonPressed, 0, 0, 100)
              .Mouse(kWindowIdDesktop, {5, 5}, kButtonReleased, 0, 0, 50)
              .Mouse(kWindowIdDesktop, {6, 6}, kButtonPressed, 0, 0, 100)
              .Mouse(kWindowIdDesktop, {6, 6}, kButtonReleased, 0, 0, 50)
              .LeftDown(1, {300, 300}, 10)
              .LeftUp(1, {300, 300}, 0)
              .Mouse(kWindowIdDesktop, {7, 7}, kButtonPressed, 0, 0, 20));

    EXPECT_FALSE(Play());

    const Lines chord{"keybd Win down", "keybd M down", "keybd Win up", "keybd M up"};
    Lines expected = chord;
    for (const char* line : {"Button LeftDown", "Button LeftUp", "Button LeftDown", "Button LeftUp",
                             "Button LeftDown", "Button LeftUp"}) {
        expected.push_back(line);
    }
    expected.insert(expected.end(), chord.begin(), chord.end());
    expected.push_back("Button LeftDown");
    expected.push_back("Button LeftUp");  // the file ends with the button held: it is given back
    Lines inputs;
    for (const std::string& line : Actions({sim::EntryKind::KeybdEvent, sim::EntryKind::MouseEvent})) {
        inputs.push_back(line.substr(line.find(' ') + 1));
    }
    EXPECT_EQ(inputs, expected);
    // The chord is followed by 2000 ms, then the click's own delay.
    EXPECT_EQ(Actions()[4], "0 Pause 2000");
    EXPECT_EQ(Actions()[5], "2000 Pause 100");
}

// Between two desktop clicks, what re-arms the show-desktop chord: any input
// but a mouse move (a button release at the desktop neither).
TEST_F(PlaybackInterpreterTest, DesktopIsShownAgainAfterAnyInputButAMouseMove) {
    struct Case {
        const char* name;
        std::function<void(WorkspaceBuilder&)> between;
        std::size_t chords;
    };
    const Case cases[] = {
        {"nothing", [](WorkspaceBuilder&) {}, 1},
        {"a mouse move",
         [](WorkspaceBuilder& b) {
             b.Move({50, 50}, 0);
         },
         1},
        {"a click in a window",
         [](WorkspaceBuilder& b) {
             b.LeftDown(1, {300, 300}, 0).LeftUp(1, {300, 300}, 0);
         },
         2},
        {"a click on the taskbar",
         [](WorkspaceBuilder& b) {
             b.Mouse(kWindowIdShell, {9, 760}, kButtonPressed, 0, 0, 0)
                 .Mouse(kWindowIdShell, {9, 760}, kButtonReleased, 0, 0, 0);
         },
         2},
        {"a task button",
         [](WorkspaceBuilder& b) {
             b.Mouse(kWindowIdTaskButton, {99, 760}, kButtonPressed, 0, 0, 0);
         },
         2},
        {"a key at the shell", [](WorkspaceBuilder& b) { b.Key(kWindowIdShell, 'R', 0); }, 2},
    };
    other = StartApp("other", "Other", "OtherClass");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkspaceBuilder file;
        file.Window("Other", "OtherClass")
            .Mouse(kWindowIdDesktop, {5, 5}, kButtonPressed, 0, 0, 0)
            .Mouse(kWindowIdDesktop, {5, 5}, kButtonReleased, 0, 0, 0);
        c.between(file);
        file.Mouse(kWindowIdDesktop, {6, 6}, kButtonPressed, 0, 0, 0)
            .Mouse(kWindowIdDesktop, {6, 6}, kButtonReleased, 0, 0, 0);
        Store(file);
        EXPECT_FALSE(Play());
        const Lines keys = Actions({sim::EntryKind::KeybdEvent});
        const auto chords = std::count_if(keys.begin(), keys.end(), [](const std::string& line) {
            return line.ends_with(" keybd Win down");
        });
        EXPECT_EQ(static_cast<std::size_t>(chords), c.chords);
    }
}

TEST_F(PlaybackInterpreterTest, TaskButtonClicksAreIgnoredAndTakeNoTime) {
    Store(WorkspaceBuilder()
              .Mouse(kWindowIdTaskButton, {400, 750}, kButtonPressed, 0, 0, 900)
              .Mouse(kWindowIdTaskButton, {400, 750}, kButtonReleased, 0, 0, 0));
    const Tick before = desktop.Now();
    EXPECT_FALSE(Play());
    EXPECT_THAT(Actions(), IsEmpty());
    EXPECT_EQ(desktop.Now(), before);
}

TEST_F(PlaybackInterpreterTest, MouseMovesPauseAndMoveTheCursorOnlyWhenPlayMouseMoveIsChecked) {
    struct Case {
        bool checked;
        Lines expected;
    };
    for (const Case& c : {Case{true, {"0 Pause 40", "40 Cursor 10,20", "40 Pause 60", "100 Cursor 30,40"}},
                          Case{false, {"0 Pause 40", "40 Pause 60"}}}) {
        SCOPED_TRACE(c.checked ? "checked" : "unchecked");
        surroundings.playMouseMoves = c.checked;
        Store(WorkspaceBuilder().Move({10, 20}, 40).Move({30, 40}, 60));
        EXPECT_FALSE(Play());
        EXPECT_EQ(Actions(), c.expected);
    }
}

TEST_F(PlaybackInterpreterTest, LockKeysAreToggledOnlyWhereTheyDifferFromTheRecording) {
    struct Case {
        bool capsRecorded, capsNow, numRecorded, numNow;
        Lines expected;
    };
    const Case cases[] = {
        {false, false, false, false, {}},
        {true, true, true, true, {}},
        {true, false, false, false, {"0 keybd CapsLock down", "0 keybd CapsLock up"}},
        {false, true, false, false, {"0 keybd CapsLock down", "0 keybd CapsLock up"}},
        {false, false, true, false, {"0 keybd NumLock down", "0 keybd NumLock up"}},
        {true,
         false,
         false,
         true,
         {"0 keybd CapsLock down", "0 keybd CapsLock up", "0 keybd NumLock down", "0 keybd NumLock up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "caps " << c.capsRecorded << "/" << c.capsNow << " num "
                                          << c.numRecorded << "/" << c.numNow);
        desktop.SetToggled(vk::Capital, c.capsNow);
        desktop.SetToggled(vk::NumLock, c.numNow);
        Store(WorkspaceBuilder().LockKeys(c.capsRecorded, c.numRecorded));
        Play();
        EXPECT_EQ(Actions(), c.expected);
        EXPECT_EQ(desktop.KeyState(vk::Capital) & 1, c.capsRecorded ? 1 : 0);
        EXPECT_EQ(desktop.KeyState(vk::NumLock) & 1, c.numRecorded ? 1 : 0);
    }
}

TEST_F(PlaybackInterpreterTest, FilesWithoutEventsReplayNothingAndEndCleanly) {
    struct Case {
        const char* name;
        WorkspaceBuilder file;
        std::int32_t windowsLoaded;
    };
    const Case cases[] = {
        {"windows only", WorkspaceBuilder().Window("A", "X").Window("B", "Y"), 2},
        {"windows and lock keys", WorkspaceBuilder().Window("A", "X").LockKeys(false, false), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.file);
        EXPECT_FALSE(Play());
        EXPECT_THAT(Actions(), IsEmpty());
        EXPECT_EQ(playback.engine.windows.PlayTimeWindowCount, c.windowsLoaded);
        EXPECT_TRUE(state.PlayFileClosed);
        EXPECT_THAT(Messages(), IsEmpty());
    }
}

// Dexlane never writes a file that ends with its opening; a damaged copy is
// one. It is reported as holding no recording and stops as a failure.
TEST_F(PlaybackInterpreterTest, FilesThatHoldNoRecordingAreReportedAndFail) {
    const std::pair<const char*, WorkspaceBuilder> cases[] = {
        {"header only", WorkspaceBuilder()},
        {"empty version-2 file", WorkspaceBuilder(kFormatVersion2)},
        {"password only", WorkspaceBuilder().Password("abc")},
        {"version-2 password only", WorkspaceBuilder(kFormatVersion2).Password("abc")},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        Store(file);
        const std::size_t shown = Messages().size();
        EXPECT_TRUE(Play());
        EXPECT_THAT(Actions({sim::EntryKind::SendInput, sim::EntryKind::KeybdEvent}), IsEmpty());
        EXPECT_TRUE(state.PlayFileClosed);
        ASSERT_EQ(Messages().size(), shown + 1);
        EXPECT_EQ(Messages().back().text,
                  "The workspace file '" + std::string(kPath) +
                      "' holds no recording: it is empty or ends after its opening. It "
                      "cannot be played.");
        EXPECT_EQ(playback.engine.session.Outcome(), PlayOutcome::FileUnusable);
    }
}

TEST_F(PlaybackInterpreterTest, PasswordRecordIsSkippedAndTheWindowRecordsLoaded) {
    StartNotepadBehindAnother();
    Store(WorkspaceBuilder()
              .Password("\x01\x02secret")
              .Window("Untitled - Notepad", "Notepad", {-5, 10, 795, 610})
              .Window("", "Edit")
              .Key(1, 'Z', 0));
    EXPECT_FALSE(Play());
    ASSERT_EQ(playback.engine.windows.PlayTimeWindowCount, 2);
    const WindowTableEntry& first = playback.engine.windows.Entry(1);
    EXPECT_EQ(first.WindowCaption, "Untitled - Notepad");
    EXPECT_EQ(first.WindowCaptionLength, 18);
    EXPECT_EQ(first.WindowClassName, "Notepad");
    EXPECT_EQ(first.WindowClassNameLength, 7);
    EXPECT_EQ((Rect{first.LeftX, first.TopY, first.LeftX + first.Width, first.TopY + first.Height}),
              (Rect{-5, 10, 795, 610}));
    EXPECT_EQ(first.TopLevelWindowHandle, notepad.window);
    EXPECT_EQ(playback.engine.windows.Entry(2).WindowCaptionLength, 0);
    EXPECT_EQ(desktop.KeysArrivedIn(notepad.window).size(), 2u);
}

TEST_F(PlaybackInterpreterTest, UnknownEventTypeIsSkippedAndTheNextLongReadAsKind) {
    StartNotepadBehindAnother();
    desktop.SetForegroundByUser(notepad.window);
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .Long(kEventRecordKind)
              .Short(7)
              .Key(1, 'K', 0));
    EXPECT_FALSE(Play());
    const auto arrived = desktop.KeysArrivedIn(notepad.window);
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0].vk, static_cast<std::uint32_t>('K'));
}

TEST_F(PlaybackInterpreterTest, KindOutOfPlaceEndsThePlaybackThereAsAFailure) {
    StartNotepadBehindAnother();
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .Key(1, 'A', 0)
              .Long(kWindowRecordKind)  // a window record among the events
              .Key(1, 'B', 0));
    EXPECT_TRUE(Play());
    EXPECT_EQ(desktop.KeysArrivedIn(notepad.window).size(), 2u);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_THAT(Messages()[0].text, HasSubstr("is damaged: a record of kind 200 at byte 125 "));
}

// The program's shutdown closes the file being played from inside a message
// handler. Wherever among the playback's message pumps that happens, the
// playback ends at its next check: the closed file is never read again and at
// most the event under way is finished.
TEST_F(PlaybackInterpreterTest, FileClosedByTheShutdownEndsThePlaybackAtWhicheverPump) {
    notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .Key(1, 'A', 10)
              .Move({7, 7}, 10)
              .LeftDown(1, {5, 5}, 10)
              .LeftUp(1, {5, 5}, 0)
              .Key(1, 'B', 10));
    const std::size_t before = desktop.Pumps();
    Play();
    const std::size_t pumpsOfAPlayback = desktop.Pumps() - before;
    ASSERT_GT(pumpsOfAPlayback, 10u);

    const auto presses = [this](std::size_t mark) {
        std::size_t count = 0;
        for (const auto& entry : desktop.Log().OfKind(sim::EntryKind::SendInput, mark)) {
            if ((entry.numbers.at(2) & keyeventf::KeyUp) == 0) ++count;
        }
        for (const auto& entry : desktop.Log().OfKind(sim::EntryKind::MouseEvent, mark)) {
            if (entry.numbers.at(0) == mouseeventf::LeftDown) ++count;
        }
        return count;
    };
    for (std::size_t pump = 1; pump <= pumpsOfAPlayback; ++pump) {
        SCOPED_TRACE(::testing::Message() << "closed at pump " << pump);
        std::optional<std::size_t> closedAt;  // none: the pump came before the file was opened
        desktop.AtPump(pump, [&] {
            if (!state.PlayFileClosed) closedAt = desktop.Log().Mark();
            playback.engine.session.Close();
        });
        Play();
        if (closedAt) {
            EXPECT_LE(presses(*closedAt), 1u);
        }
        EXPECT_TRUE(state.PlayFileClosed);
        EXPECT_THAT(Messages(), IsEmpty());
    }
}

// --- ESC ---

TEST_F(PlaybackInterpreterTest, EscHeldWhenThePlaybackStartsLoadsAndReplaysNothing) {
    StartNotepadBehindAnother();
    Store(WorkspaceBuilder().Window("Untitled - Notepad", "Notepad").Key(1, 'A', 0));
    desktop.HoldKey(vk::Escape, desktop.Now(), desktop.Now() + 60000);
    EXPECT_TRUE(Play());
    EXPECT_EQ(playback.engine.windows.PlayTimeWindowCount, 0);
    EXPECT_THAT(Actions(), IsEmpty());
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_TRUE(state.PlayFileClosed);
}

// Only a body with window records is checked for ESC before loading; any
// other body is checked at its first event, after its lock keys are set.
TEST_F(PlaybackInterpreterTest, EscHeldAtTheStartIsCheckedBeforeTheLockKeysOnlyWhenWindowsAreRecorded) {
    struct Case {
        const char* name;
        WorkspaceBuilder file;
        Lines expected;
    };
    const Case cases[] = {
        {"with windows", WorkspaceBuilder().Window("A", "X").LockKeys(true, false).Move({1, 1}, 5), {}},
        {"without windows",
         WorkspaceBuilder().LockKeys(true, false).Move({1, 1}, 5),
         {"0 keybd CapsLock down", "0 keybd CapsLock up"}},
    };
    desktop.HoldKey(vk::Escape, desktop.Now(), desktop.Now() + 60000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.SetToggled(vk::Capital, false);
        Store(c.file);
        EXPECT_TRUE(Play());
        EXPECT_EQ(Actions(), c.expected);
    }
}

TEST_F(PlaybackInterpreterTest, EscPressedBeforeThePlaybackDoesNotCount) {
    StartNotepadBehindAnother();
    desktop.UserTypeKey(vk::Escape);
    Store(WorkspaceBuilder().Window("Untitled - Notepad", "Notepad").Key(1, 'A', 0));
    EXPECT_FALSE(Play());
    EXPECT_EQ(desktop.KeysArrivedIn(notepad.window).size(), 2u);
}

TEST_F(PlaybackInterpreterTest, EscPressedDuringAPauseStopsBeforeTheNextInput) {
    notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .Key(1, 'A', 100)
              .Key(1, 'B', 3000)
              .Key(1, 'C', 100));
    const Tick start = desktop.Now();
    desktop.HoldKey(vk::Escape, start + 1500, start + 1600);  // during the pause before B

    EXPECT_TRUE(Play());

    EXPECT_EQ(Actions({sim::EntryKind::SendInput}), (Lines{"1100 Key A down", "1100 Key A up"}));
    EXPECT_THAT(Messages(), IsEmpty());
}

// A run of quick moves asks for ESC at most every few milliseconds, not at
// each move, and a press shorter than that still stops it at the next ask.
TEST_F(PlaybackInterpreterTest, EscIsAskedForEveryFewMillisecondsOfQuickMovesAndAShortPressStillStops) {
    const auto interval = static_cast<std::size_t>(Interpreter::kEscapeAskMicroseconds / 1000);
    WorkspaceBuilder moves;
    for (std::int32_t i = 0; i < 1000; ++i) moves.Move({10 + i % 50, 10}, 1);
    Store(moves);
    const std::size_t asksBefore = desktop.AsyncKeyStateAsks(vk::Escape);
    EXPECT_FALSE(Play());
    const std::size_t asks = desktop.AsyncKeyStateAsks(vk::Escape) - asksBefore;
    EXPECT_GE(asks, 1000 / interval - 2);
    EXPECT_LE(asks, 1000 / interval + 2);

    const Tick start = desktop.Now();
    desktop.HoldKey(vk::Escape, start + 500, start + 501);
    EXPECT_TRUE(Play());
    const std::size_t placed = Actions({sim::EntryKind::SetCursorPos}).size();
    EXPECT_GE(placed, 495u);
    EXPECT_LE(placed, 500 + interval + 1);
}

TEST_F(PlaybackInterpreterTest, ReplayedEscDoesNotStopThePlayback) {
    notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .Key(1, vk::Escape, 100)
              .Key(1, 'A', 100)
              .LeftDown(1, {200, 200}, 50)
              .LeftUp(1, {200, 200}, 0));

    EXPECT_FALSE(Play());

    EXPECT_EQ(Actions({sim::EntryKind::SendInput, sim::EntryKind::MouseEvent}),
              (Lines{"1100 Key Esc down", "1100 Key Esc up", "1200 Key A down", "1200 Key A up",
                     "1250 Button LeftDown", "1250 Button LeftUp"}));
}

// A recorded pause of 24.8 days (the largest delta) is one that ESC ends at
// once: the playback stops when the key is typed, and nothing after it plays.
TEST_F(PlaybackInterpreterTest, EscEndsTheLongestRecordedPauseAtOnce) {
    notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    desktop.SetForegroundByUser(notepad.window);
    Store(
        WorkspaceBuilder().Window("Untitled - Notepad", "Notepad").Key(1, 'A', 100).Key(1, 'B', 2147483647));
    const Tick start = desktop.Now();
    desktop.HoldKey(vk::Escape, start + 3000, start + 3100);
    EXPECT_TRUE(Play());
    EXPECT_EQ(Actions({sim::EntryKind::SendInput}), (Lines{"1100 Key A down", "1100 Key A up"}));
    EXPECT_LT(desktop.Now() - start, 3100u);
}

// A playback that ends between a press and its release gives the key or the
// button back, so nothing stays held on the user's machine. The ESC ends the
// pause it falls into at once: the release follows it, not the pause's end.
TEST_F(PlaybackInterpreterTest, PlaybackStoppedByEscReleasesWhatItHolds) {
    struct Case {
        const char* name;
        WorkspaceBuilder file;
        Lines expected;
    };
    const Case cases[] = {
        {"shift held",
         WorkspaceBuilder()
             .Window("Untitled - Notepad", "Notepad")
             .KeyDown(1, vk::Shift, 100)
             .KeyDown(1, 'A', 3000)
             .KeyUp(1, 'A', 0)
             .KeyUp(1, vk::Shift, 0),
         {"1100 Key Shift down", "1500 Key Shift up"}},
        {"button held",
         WorkspaceBuilder()
             .Window("Untitled - Notepad", "Notepad")
             .LeftDown(1, {200, 200}, 100)
             .Move({250, 250}, 3000)
             .LeftUp(1, {250, 250}, 0),
         {"1100 Button LeftDown", "1500 Button LeftUp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (notepad.window == 0) notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
        desktop.SetForegroundByUser(notepad.window);
        Store(c.file);
        const Tick start = desktop.Now();
        desktop.HoldKey(vk::Escape, start + 1500, start + 1600);
        EXPECT_TRUE(Play());
        EXPECT_EQ(Actions({sim::EntryKind::SendInput, sim::EntryKind::MouseEvent}), c.expected);
        EXPECT_EQ(desktop.KeyState(vk::Shift) & 0x8000, 0);
        EXPECT_EQ(desktop.KeyState(vk::LButton) & 0x8000, 0);
        desktop.AdvanceBy(200);  // the ESC is let go before the next case
    }
}

TEST_F(PlaybackInterpreterTest, FailureReleasesWhatThePlaybackHoldsBeforeItsMessage) {
    notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .Window("Missing", "Nowhere")
              .KeyDown(1, vk::Shift, 100)
              .LeftDown(1, {200, 200}, 50)
              .KeyDown(2, 'A', 300)
              .KeyUp(2, 'A', 0)
              .LeftUp(1, {200, 200}, 0)
              .KeyUp(1, vk::Shift, 0));
    EXPECT_TRUE(Play());
    EXPECT_EQ(Actions({sim::EntryKind::SendInput, sim::EntryKind::MouseEvent, sim::EntryKind::MessageBox}),
              (Lines{"1100 Key Shift down", "1150 Button LeftDown", "8450 Key Shift up", "8450 Button LeftUp",
                     "8450 MessageBox"}));
}

// A file that ends with an X button and extended keys down (a recording made
// before its stop let them go, or one of another program): each goes up as it
// went down, the keys with their own scan codes and the extended flag.
TEST_F(PlaybackInterpreterTest, TheEndOfTheFileGivesBackXButtonsAndExtendedKeysAsTheyWentDown) {
    notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .Pointer(1, PointerAction::XButtonPressed, {110, 130}, 2, 100)
              .KeyDown(1, vk::Right, 50)
              .KeyDown(1, 0xA3, 50)  // right Ctrl
              .KeyDown(1, 'A', 50));
    EXPECT_FALSE(Play());

    const auto inputs = desktop.Log().OfKind(sim::EntryKind::SendInput);
    ASSERT_EQ(inputs.size(), 6u);
    using Sent = std::vector<std::int64_t>;
    const std::int64_t up = keyeventf::KeyUp, extended = keyeventf::ExtendedKey;
    EXPECT_EQ(inputs[3].numbers, (Sent{vk::Right, 0x4D, up | extended}));
    EXPECT_EQ(inputs[4].numbers, (Sent{'A', desktop.ScanCodeOf('A'), up}));
    EXPECT_EQ(inputs[5].numbers, (Sent{0xA3, 0x1D, up | extended}));
    EXPECT_EQ(Actions({sim::EntryKind::MouseEvent}).back(), "1250 Button XUp 2");
    EXPECT_EQ(desktop.KeyState(vk::Right) & 0x8000, 0);
}

TEST_F(PlaybackInterpreterTest, CompletedPlaybackSendsNoExtraReleases) {
    notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .KeyDown(1, vk::Control, 0)
              .KeyUp(1, vk::Control, 0));
    EXPECT_FALSE(Play());
    EXPECT_EQ(Actions({sim::EntryKind::SendInput}).size(), 2u);
}

}  // namespace
}  // namespace dexlane::playback_testing
