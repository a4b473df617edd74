// The recorded pauses measured from the previous input, on a simulated desktop
// whose every injected input takes time: the inputs land at their recorded
// offsets, and a wait that is no recorded pause does not make the inputs after
// it rush to catch up.
#include <gtest/gtest.h>

#include "playback_fixture.h"

namespace dexlane::playback_testing {
namespace {

using Lines = std::vector<std::string>;

class InputPacingTest : public PlaybackTest {
protected:
    // Each SendInput, keybd_event, mouse_event and SetCursorPos takes 3 ms.
    InputPacingTest() { desktop.ChargeForInput(3); }

    Lines Inputs() const {
        return Actions({sim::EntryKind::SendInput, sim::EntryKind::SetCursorPos, sim::EntryKind::MouseEvent});
    }
};

TEST_F(InputPacingTest, MovesLandAtTheirRecordedOffsetsWhateverTheirCost) {
    Store(WorkspaceBuilder().Move({10, 10}, 20).Move({11, 10}, 20).Move({12, 10}, 20).Move({13, 10}, 7));

    EXPECT_FALSE(Play());

    EXPECT_EQ(Actions(), (Lines{"0 Pause 20", "20 Cursor 10,10", "23 Pause 17", "40 Cursor 11,10", "43 Pause 17",
                                "60 Cursor 12,10", "63 Pause 4", "67 Cursor 13,10"}));
}

TEST_F(InputPacingTest, InputsThatFallBehindAreSentAtOnceAndTheNextKeepTheirRecordedOffsets) {
    // The 2 ms pause is shorter than the 3 ms the previous move took: no wait,
    // and the moves after it are still due at their recorded offsets (10, 12,
    // 12, 22), so the gesture ends when it ended in the recording.
    Store(WorkspaceBuilder().Move({10, 10}, 10).Move({11, 10}, 2).Move({12, 10}, 0).Move({13, 10}, 10));

    EXPECT_FALSE(Play());

    EXPECT_EQ(Actions(), (Lines{"0 Pause 10", "10 Cursor 10,10", "13 Cursor 11,10", "16 Cursor 12,10",
                                "19 Pause 3", "22 Cursor 13,10"}));
}

// Moves 500 ms apart, and a nested message loop (a menu held open) that takes
// the thread away for a while right after the pause before the third move.
struct StallCase {
    const char* name;
    std::uint32_t stallMs;
    Lines moves;
};

void PrintTo(const StallCase& stall, std::ostream* out) {
    *out << stall.name;
}

class InputPacingStallTest : public InputPacingTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(InputPacingStallTest, MovesAfterTheStall) {
    desktop.After(1100, [&] { desktop.AdvanceBy(GetParam().stallMs); });
    WorkspaceBuilder file;
    for (int i = 0; i < 6; ++i) file.Move({10 + i, 10}, 500);
    Store(file);

    EXPECT_FALSE(Play());

    EXPECT_EQ(Actions({sim::EntryKind::SetCursorPos}), GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(
    Stalls, InputPacingStallTest,
    ::testing::Values(
        // Far behind: the move goes out when the stall ends, and the ones
        // after it follow 500 ms after it (and its 3 ms) rather than at once.
        StallCase{"LongStallMovesTheScheduleOn", 2000,
                  {"500 Cursor 10,10", "1000 Cursor 11,10", "3500 Cursor 12,10", "4003 Cursor 13,10",
                   "4503 Cursor 14,10", "5003 Cursor 15,10"}},
        // A few milliseconds behind: the next move is still due on its recorded offset.
        StallCase{"JitterIsCaughtUp", 30,
                  {"500 Cursor 10,10", "1000 Cursor 11,10", "1530 Cursor 12,10", "2000 Cursor 13,10",
                   "2500 Cursor 14,10", "3000 Cursor 15,10"}},
        // Just past the bound of 50 ms (with the move's 3 ms): moved on as well.
        StallCase{"PastTheBoundMovesOn", 48,
                  {"500 Cursor 10,10", "1000 Cursor 11,10", "1548 Cursor 12,10", "2051 Cursor 13,10",
                   "2551 Cursor 14,10", "3051 Cursor 15,10"}}),
    [](const ::testing::TestParamInfo<StallCase>& param) { return std::string(param.param.name); });

TEST_F(InputPacingTest, KeysAndClicksInAWindowInFrontKeepTheirRecordedPauses) {
    const sim::Application notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    Name(notepad.window, "notepad");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .KeyDown(1, 'A', 100)
              .KeyUp(1, 'A', 0)
              .KeyDown(1, 'B', 50)  // counts from the release of A
              .KeyUp(1, 'B', 0)
              .LeftDown(1, {100, 120}, 40)
              .LeftUp(1, {100, 120}, 0));

    EXPECT_FALSE(Play());

    // The first key waits for the placement (1000 ms), which starts the count
    // again; from there every input keeps its place in the recorded timeline,
    // releases included, and the button goes out where the pointer already is.
    EXPECT_EQ(Inputs(), (Lines{"1100 Key A down", "1103 Key A up", "1150 Key B down", "1153 Key B up",
                               "1190 Cursor 100,120", "1193 Button LeftDown", "1196 Button LeftUp"}));
}

TEST_F(InputPacingTest, ALongWindowSearchDoesNotMakeTheInputsAfterItRush) {
    const ProcessId editor = desktop.StartProcess("C:\\Apps\\editor.exe");
    desktop.DuringPause(WindowMatching::kRetrySearchPauseMs, [&] {
        const WindowHandle late = desktop.CreateTopLevelWindow(
            {.caption = "Untitled - Notepad", .className = "Notepad", .process = editor});
        desktop.SetForegroundByUser(late);
        Name(late, "late");
    });
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .Move({10, 10}, 20)
              .KeyDown(1, 'A', 30)
              .KeyUp(1, 'A', 0)
              .Move({11, 10}, 20)
              .Move({12, 10}, 20));

    EXPECT_FALSE(Play());

    // The key waits its 30 ms, then for the search with its 7000 ms retry and
    // for the placement; the moves after it keep their 20 ms.
    EXPECT_EQ(Actions(), (Lines{"0 Pause 20", "20 Cursor 10,10", "23 Pause 27", "50 Pause 7000",
                                "7050 Move late 50,60 400x300", "7050 Pause 1000", "8050 Key A down",
                                "8053 Key A up", "8056 Pause 14", "8070 Cursor 11,10", "8073 Pause 17",
                                "8090 Cursor 12,10"}));
}

TEST_F(InputPacingTest, TheShowDesktopPauseStartsTheCountAgain) {
    Store(WorkspaceBuilder()
              .Mouse(kWindowIdDesktop, {5, 5}, kButtonPressed, 0, 0, 100)
              .Mouse(kWindowIdDesktop, {5, 5}, kButtonReleased, 0, 0, 50));

    EXPECT_FALSE(Play());

    // The chord's four keybd_event calls take 12 ms before the 2000 ms pause.
    EXPECT_EQ(Inputs(), (Lines{"2112 Cursor 5,5", "2115 Button LeftDown", "2162 Button LeftUp"}));
}

}  // namespace
}  // namespace dexlane::playback_testing
