// Tying recorded windows to live ones: exact caption, the retry after 7 s, the
// class-name fallback among new processes, activation and placement.
#include <gtest/gtest.h>

#include <optional>

#include "playback_fixture.h"

namespace dexlane::playback_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Lines = std::vector<std::string>;

constexpr const char* kNotFoundUntitled =
    "Cannot find window or application titled 'Untitled - Notepad' that was open during recording. See Help "
    "section  'Error Messages'  for more information.";

class PlaybackWindowMatchingTest : public PlaybackTest {
protected:
    std::vector<WindowHandle> Matches() const {
        std::vector<WindowHandle> handles;
        for (std::int32_t id = 1; id <= playback.engine.windows.PlayTimeWindowCount; ++id) {
            handles.push_back(playback.engine.windows.Entry(id).TopLevelWindowHandle);
        }
        return handles;
    }
};

TEST_F(PlaybackWindowMatchingTest, TwoRecordedWindowsWithOneCaptionTakeTheLiveOnesInZOrder) {
    const auto lower = StartApp("lower", "Report", "Doc");
    const auto upper = StartApp("upper", "Report", "Doc");
    Store(WorkspaceBuilder().Window("Report", "Doc").Window("Report", "Doc").Key(1, 'A', 0).Key(2, 'B', 0));
    EXPECT_FALSE(Play());
    EXPECT_THAT(Matches(), ElementsAre(upper.window, lower.window));
    EXPECT_EQ(desktop.KeysArrivedIn(upper.window).front().vk, static_cast<std::uint32_t>('A'));
    EXPECT_EQ(desktop.KeysArrivedIn(lower.window).front().vk, static_cast<std::uint32_t>('B'));
}

// Captions are stored and matched in the ANSI code page (Windows-1252 here),
// as the window gives them to GetWindowTextA; a message shows one as text.
TEST_F(PlaybackWindowMatchingTest, ACaptionInTheAnsiCodePageMatchesAsStoredAndShowsAsTextInItsMessage) {
    const auto live = StartApp("live", "R\xE9sum\xE9 - Notepad", "Notepad");
    Store(WorkspaceBuilder()
              .Window("R\xE9sum\xE9 - Notepad", "Notepad")
              .Window("Caf\xE9 \x80", "Notepad")
              .Key(1, 'A', 0)
              .Key(2, 'B', 0));
    EXPECT_TRUE(Play());
    EXPECT_EQ(desktop.KeysArrivedIn(live.window).front().vk, static_cast<std::uint32_t>('A'));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text,
              "Cannot find window or application titled 'Café €' that was open during recording. See Help "
              "section  'Error Messages'  for more information.");
}

// Titles in a script that the ANSI code page lacks are all "?" to GetWindowTextA:
// the screen record's caption, which has every character, tells them apart.
TEST_F(PlaybackWindowMatchingTest, ACaptionTheAnsiCodePageCannotHoldIsFoundByItsUnicodeCaption) {
    for (const bool screenRecord : {true, false}) {
        SCOPED_TRACE(screenRecord ? "with the screen record: the window of the recorded title"
                                  : "without it: the first with the ANSI caption, as ever");
        const auto notes = desktop.StartApplication("C:\\Apps\\notepad.exe",
                                                    {.unicodeCaption = "资料 - Notepad", .className = "Notepad"});
        const auto draft = desktop.StartApplication("C:\\Apps\\notepad.exe",
                                                    {.unicodeCaption = "文档 - Notepad", .className = "Notepad"});
        ASSERT_EQ(desktop.Caption(draft.window, 256), "?? - Notepad");
        WorkspaceBuilder file;
        file.Window("?? - Notepad", "Notepad").Key(1, 'A', 0);
        if (screenRecord) {
            file.Screens({{{{0, 0, 1024, 768}, {0, 0, 1024, 738}, 96, true}},
                          {{1, "资料 - Notepad", "Notepad", {204, 173, 596, 446}, "notepad.exe"}}});
        }
        Store(file);
        EXPECT_FALSE(Play());
        const WindowHandle typedInto = screenRecord ? notes.window : draft.window;
        EXPECT_THAT(Matches(), ElementsAre(typedInto));
        EXPECT_FALSE(desktop.KeysArrivedIn(typedInto).empty());
        desktop.DestroyWindow(notes.window);
        desktop.DestroyWindow(draft.window);
    }
}

// A recorded title that no live window has is not taken for another of as many
// "?", and the message names it in full.
TEST_F(PlaybackWindowMatchingTest, AUnicodeCaptionThatNoWindowHasIsNotFoundAndNamedInFull) {
    desktop.StartApplication("C:\\Apps\\notepad.exe", {.unicodeCaption = "文档 - Notepad", .className = "Notepad"});
    Store(WorkspaceBuilder()
              .Window("?? - Notepad", "Notepad")
              .Key(1, 'A', 0)
              .Screens({{{{0, 0, 1024, 768}, {0, 0, 1024, 738}, 96, true}},
                        {{1, "资料 - Notepad", "Notepad", {204, 173, 596, 446}, ""}}}));
    EXPECT_TRUE(Play());
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().text,
              "Cannot find window or application titled '资料 - Notepad' that was open during recording. See Help "
              "section  'Error Messages'  for more information.");
}

TEST_F(PlaybackWindowMatchingTest, SecondWindowOfOneCaptionFailsWhenOnlyOneLives) {
    StartApp("only", "Untitled - Notepad", "Notepad");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .Window("Untitled - Notepad", "Notepad")
              .Key(1, 'A', 5)
              .Key(2, 'B', 7)
              .Key(1, 'C', 0));
    EXPECT_TRUE(Play());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, kNotFoundUntitled);
    EXPECT_EQ(Messages()[0].title, "Dexlane Error");
    EXPECT_EQ(Messages()[0].flags, ui::mb::Ok | ui::mb::SetForeground);
    // The search of window 2 waited once, then gave up; nothing after the failure is typed.
    const Lines actions =
        Actions({sim::EntryKind::Pause, sim::EntryKind::SendInput, sim::EntryKind::MessageBox});
    EXPECT_EQ(actions, (Lines{"0 Pause 5", "5 Pause 1000", "1005 Key A down", "1005 Key A up", "1005 Pause 7",
                              "1012 Pause 7000", "8012 MessageBox"}));
    EXPECT_TRUE(state.PlayFileClosed);
}

TEST_F(PlaybackWindowMatchingTest, CaptionMustMatchExactly) {
    for (const char* caption :
         {"untitled - notepad", "Untitled - Notepad2", "Untitled", " Untitled - Notepad"}) {
        SCOPED_TRACE(caption);
        const auto app = StartApp("near", caption, "Notepad");
        Store(WorkspaceBuilder().Window("Untitled - Notepad", "Notepad").Key(1, 'A', 0));
        EXPECT_TRUE(Play());
        EXPECT_EQ(Messages().back().text, kNotFoundUntitled);
        desktop.DestroyWindow(app.window);
    }
}

TEST_F(PlaybackWindowMatchingTest, WindowThatAppearsDuringTheRetryIsFound) {
    const ProcessId editor = desktop.StartProcess("C:\\Apps\\editor.exe");
    WindowHandle late = 0;
    desktop.DuringPause(WindowMatching::kRetrySearchPauseMs, [&] {
        late = desktop.CreateTopLevelWindow(
            {.caption = "Untitled - Notepad", .className = "Notepad", .process = editor});
        desktop.SetForegroundByUser(late);
        Name(late, "late");
    });
    Store(WorkspaceBuilder().Window("Untitled - Notepad", "Notepad").Key(1, 'A', 200));

    EXPECT_FALSE(Play());

    EXPECT_THAT(Matches(), ElementsAre(late));
    EXPECT_EQ(Actions({sim::EntryKind::Pause, sim::EntryKind::MoveWindow, sim::EntryKind::SendInput}),
              (Lines{"0 Pause 200", "200 Pause 7000", "7200 Move late 50,60 400x300", "7200 Pause 1000",
                     "8200 Key A down", "8200 Key A up"}));
}

// ESC typed while the window is searched for ends the search at once: no
// retry after 7 seconds, no message that the window cannot be found.
TEST_F(PlaybackWindowMatchingTest, EscDuringTheSearchEndsItAtOnce) {
    Store(WorkspaceBuilder().Window("Untitled - Notepad", "Notepad").Key(1, 'A', 200));
    desktop.DuringPause(200, [this] { desktop.HoldKey(vk::Escape, desktop.Now(), desktop.Now() + 50); });
    EXPECT_TRUE(Play());
    EXPECT_EQ(Actions(), (Lines{"0 Pause 200"}));
}

TEST_F(PlaybackWindowMatchingTest, RenamedWindowIsFoundByClassOnlyWhenItsProcessIsNew) {
    struct Case {
        const char* name;
        bool startedDuringPlayback;
        bool operatingSystemIsNt;
        bool found;
    };
    const Case cases[] = {
        {"started during the playback", true, true, true},
        {"running before the playback", false, true, false},
        {"started during the playback, outside NT", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.SetVersion({5, 1, 2600, c.operatingSystemIsNt ? kPlatformWin32Nt : 1u});
        WindowHandle renamed = 0;
        const auto startEditor = [&] {
            renamed = StartApp("renamed", "notes.txt - Notepad", "Notepad").window;
        };
        if (c.startedDuringPlayback) {
            desktop.DuringPause(200, startEditor);
        } else {
            startEditor();
        }
        Store(WorkspaceBuilder().Window("Untitled - Notepad", "Notepad").Key(1, 'A', 200));
        EXPECT_EQ(Play(), !c.found);
        if (c.found) {
            EXPECT_THAT(Matches(), ElementsAre(renamed));
            EXPECT_EQ(desktop.KeysArrivedIn(renamed).size(), 2u);
        } else {
            EXPECT_EQ(Messages().back().text, kNotFoundUntitled);
        }
        desktop.DestroyWindow(renamed);
    }
}

TEST_F(PlaybackWindowMatchingTest, FallbackSkipsWindowsOfOtherClassesAndAlreadyMatchedOnes) {
    desktop.DuringPause(100, [&] {
        StartApp("wrongclass", "Scratch", "WordPad");
        StartApp("first", "Scratch", "Notepad");
    });
    Store(WorkspaceBuilder()
              .Window("Scratch", "Notepad")
              .Window("Untitled - Notepad", "Notepad")
              .Key(1, 'A', 100)
              .Key(2, 'B', 0));
    EXPECT_TRUE(Play());
    // Window 1 took the only new Notepad by caption; window 2 finds no other.
    EXPECT_EQ(Messages().back().text, kNotFoundUntitled);
}

TEST_F(PlaybackWindowMatchingTest, WindowRecordedWithoutCaptionIsNeverSearched) {
    const auto front = StartApp("front", "Whatever", "Edit");
    Store(WorkspaceBuilder().Window("", "Edit").Key(1, 'A', 300).Key(1, 'B', 20));
    EXPECT_FALSE(Play());
    EXPECT_THAT(Actions({sim::EntryKind::EnumWindows}), IsEmpty());
    EXPECT_EQ(Actions(), (Lines{"0 Pause 300", "300 Key A down", "300 Key A up", "300 Pause 20",
                                "320 Key B down", "320 Key B up"}));
    EXPECT_EQ(desktop.KeysArrivedIn(front.window).size(), 4u);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(PlaybackWindowMatchingTest, TargetIsRestoredBroughtForwardAndPlacedOnce) {
    struct Case {
        const char* name;
        std::function<void(WindowHandle)> arrange;
        Lines expected;
    };
    const Lines placedLater{"510 Move target 50,60 400x300", "510 Pause 1000", "1510 Pause 20",
                            "1530 Pause 30"};
    const auto then = [&placedLater](Lines lines) {
        lines.insert(lines.end(), placedLater.begin(), placedLater.end());
        return lines;
    };
    const Case cases[] = {
        {"minimized", [this](WindowHandle w) { desktop.MinimizeByUser(w); },
         then({"0 Pause 10", "10 Send target Restore", "10 Foreground target", "10 Pause 500"})},
        {"maximized",
         [this](WindowHandle w) { desktop.MaximizeByUser(w); },
         {"0 Pause 10", "10 Foreground target", "10 Pause 500", "510 Send target Restore",
          "510 Move target 50,60 400x300", "510 Pause 1000", "1510 Pause 20", "1530 Pause 30"}},
        {"minimized and still the foreground window",
         [this](WindowHandle w) {
             desktop.MinimizeByUser(w);
             desktop.SetForegroundByUser(w);
         },
         then({"0 Pause 10", "10 Send target Restore", "10 Foreground target", "10 Pause 500"})},
        {"behind another", [](WindowHandle) {}, then({"0 Pause 10", "10 Foreground target", "10 Pause 500"})},
        {"already in front",
         [this](WindowHandle w) { desktop.SetForegroundByUser(w); },
         {"0 Pause 10", "10 Move target 50,60 400x300", "10 Pause 1000", "1010 Pause 20", "1030 Pause 30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto target = StartApp("target", "Target", "TargetClass");
        const auto other = StartApp("other", "Other", "OtherClass");
        c.arrange(target.window);
        // Three presses: only the first searches and places; the others find it in front.
        Store(WorkspaceBuilder()
                  .Window("Target", "TargetClass")
                  .Key(1, 'A', 10)
                  .Key(1, 'B', 20)
                  .Key(1, 'C', 30));
        EXPECT_FALSE(Play());
        EXPECT_EQ(Actions({sim::EntryKind::SendMessage, sim::EntryKind::SetForegroundWindow,
                           sim::EntryKind::MoveWindow, sim::EntryKind::Pause}),
                  c.expected);
        EXPECT_EQ(desktop.WindowRect(target.window), (Rect{50, 60, 450, 360}));
        EXPECT_EQ(desktop.ForegroundWindow(), target.window);
        desktop.DestroyWindow(target.window);
        desktop.DestroyWindow(other.window);
    }
}

TEST_F(PlaybackWindowMatchingTest, WindowThatLostTheFrontIsBroughtBackButNotPlacedAgain) {
    StartApp("target", "Target", "TargetClass");
    const auto other = StartApp("other", "Other", "OtherClass");
    desktop.DuringPause(1000, [&] { desktop.SetForegroundByUser(other.window); });
    Store(WorkspaceBuilder().Window("Target", "TargetClass").Key(1, 'A', 10).Key(1, 'B', 40));
    EXPECT_FALSE(Play());
    EXPECT_EQ(
        Actions({sim::EntryKind::SetForegroundWindow, sim::EntryKind::MoveWindow, sim::EntryKind::Pause}),
        (Lines{"0 Pause 10", "10 Foreground target", "10 Pause 500", "510 Move target 50,60 400x300",
               "510 Pause 1000", "1510 Pause 40", "1550 Foreground target", "1550 Pause 500"}));
}

TEST_F(PlaybackWindowMatchingTest, NegativeSizesArePlacedByTheirMagnitude) {
    StartApp("target", "Target", "TargetClass");
    WindowRecord record;
    record.WindowCounter = 1;
    record.WindowCaption = "Target";
    record.WindowClass = "TargetClass";
    record.LeftX = 30;
    record.TopY = 40;
    record.Height = -250;
    record.Width = -320;
    Store(WorkspaceBuilder().Window(record).Key(1, 'A', 0));
    EXPECT_FALSE(Play());
    EXPECT_EQ(Actions({sim::EntryKind::MoveWindow}), (Lines{"0 Move target 30,40 320x250"}));
}

TEST_F(PlaybackWindowMatchingTest, OwnMainWindowMayBeMatchedButIsNeverMoved) {
    mainWindow.Show();
    Name(mainWindow.Window(), "main");
    StartApp("other", "Other", "OtherClass");
    Store(WorkspaceBuilder().Window("Dexlane", "DexlaneForm").Key(1, 'A', 0));
    EXPECT_FALSE(Play());
    EXPECT_THAT(Matches(), ElementsAre(mainWindow.Window()));
    EXPECT_EQ(Actions({sim::EntryKind::SetForegroundWindow, sim::EntryKind::MoveWindow}),
              (Lines{"0 Foreground main"}));
}

// The retry ends when the window appears, and the recorded pauses after it
// count from there.
TEST_F(PlaybackWindowMatchingTest, TheRetryEndsAsSoonAsTheWindowAppears) {
    const ProcessId editor = desktop.StartProcess("C:\\Apps\\editor.exe");
    WindowHandle late = 0;
    desktop.ChangeAfter(200 + 2500, [&] {  // 2.5 s into the retry
        late = desktop.CreateTopLevelWindow(
            {.caption = "Untitled - Notepad", .className = "Notepad", .process = editor});
        Name(late, "late");
    });
    Store(WorkspaceBuilder().Window("Untitled - Notepad", "Notepad").Key(1, 'A', 200).Key(1, 'B', 40));
    EXPECT_FALSE(Play());
    EXPECT_THAT(Matches(), ElementsAre(late));
    EXPECT_EQ(Actions({sim::EntryKind::Pause, sim::EntryKind::MoveWindow, sim::EntryKind::SendInput}),
              (Lines{"0 Pause 200", "200 Pause 2500", "2700 Move late 50,60 400x300", "2700 Pause 1000",
                     "3700 Key A down", "3700 Key A up", "3700 Pause 40", "3740 Key B down", "3740 Key B up"}));
}

// A click that would land in another window than the one it was recorded for
// stops the playback, as input that Windows blocks does.
TEST_F(PlaybackWindowMatchingTest, AClickThatAnotherWindowWouldTakeStopsThePlayback) {
    const auto notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    desktop.CreateTopLevelWindow(
        {.caption = "Find", .className = "#32770", .rect = {100, 100, 300, 200}, .process = notepad.process,
         .owner = notepad.window, .takesForeground = false});
    const auto clock = StartApp("clock", "Clock", "ClockClass", {250, 250, 350, 330});
    desktop.SetTopmost(clock.window, true);
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .LeftDown(1, {60, 70}, 10)    // in Notepad
              .LeftUp(1, {60, 70}, 0)
              .LeftDown(1, {150, 150}, 10)  // in the dialog Notepad owns
              .LeftUp(1, {150, 150}, 0)
              .LeftDown(1, {300, 300}, 10)  // under the topmost clock
              .LeftUp(1, {300, 300}, 0)
              .Key(1, 'A', 10));
    desktop.SetForegroundByUser(notepad.window);
    MarkStart();
    driver.Play({.path = kPath});
    EXPECT_TRUE(state.EscapePlay);
    EXPECT_EQ(desktop.TextArrivedIn(notepad.window), "") << "nothing is played after the stop";
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text,
              "The recorded click for the window 'Untitled - Notepad' at 300, 300 would land in the window "
              "'Clock' instead. The playback of '" +
                  std::string(kPath) + "' has been stopped, so that no input goes astray.");
    EXPECT_EQ(Messages()[0].title, "Dexlane Error");
    EXPECT_EQ(Actions({sim::EntryKind::MouseEvent, sim::EntryKind::SendInput}),
              (Lines{"1010 Button LeftDown", "1010 Button LeftUp", "1020 Button LeftDown", "1020 Button LeftUp"}));
    EXPECT_THAT(surroundings.runs, ElementsAre(std::string(kPath) + " Failed To Open"));
}

// A popup menu that the system opened elsewhere: its clicks follow it there,
// and are checked against it.
TEST_F(PlaybackWindowMatchingTest, AWindowWithoutCaptionIsTheVisibleOneOfItsClassInFront) {
    const auto notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
    desktop.CreateTopLevelWindow({.className = "#32768", .rect = {600, 100, 700, 300}, .visible = false});
    const WindowHandle menu = desktop.CreateTopLevelWindow(
        {.className = "#32768", .rect = {300, 400, 400, 600}, .process = notepad.process, .topmost = true});
    Name(menu, "menu");
    Store(WorkspaceBuilder()
              .Window("Untitled - Notepad", "Notepad")
              .Window("", "#32768", {100, 100, 200, 300})
              .LeftDown(2, {150, 120}, 10)
              .LeftUp(2, {150, 120}, 0)
              .LeftDown(2, {190, 295}, 10)
              .LeftUp(2, {190, 295}, 0));
    EXPECT_FALSE(Play());
    EXPECT_EQ(Actions({sim::EntryKind::SetCursorPos, sim::EntryKind::MoveWindow, sim::EntryKind::SetForegroundWindow}),
              (Lines{"10 Cursor 350,420", "20 Cursor 390,595"}));
    EXPECT_EQ(desktop.WindowRect(menu), (Rect{300, 400, 400, 600}));
}

// A click into a popup menu that is not open yet (the program that opens it
// is busy) waits for the menu and follows it there; when none comes, it goes
// where it was recorded. The pauses after it count from the wait's end.
TEST_F(PlaybackWindowMatchingTest, AClickForAMenuNotOpenYetWaitsForIt) {
    struct Case {
        const char* name;
        std::optional<std::uint32_t> menuAfter;
        Lines expected;
    };
    const Case cases[] = {
        {"the menu opens 800 ms late", 800,
         {"810 Cursor 350,420", "810 Button LeftDown", "810 Button LeftUp", "830 Cursor 390,595"}},
        {"no menu opens (each click waits)", std::nullopt,
         {"2010 Cursor 150,120", "2010 Button LeftDown", "2010 Button LeftUp", "4030 Cursor 190,295"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto notepad = StartApp("notepad", "Untitled - Notepad", "Notepad");
        WindowHandle menu = 0;
        if (c.menuAfter) {
            desktop.ChangeAfter(10 + *c.menuAfter, [&] {
                menu = desktop.CreateTopLevelWindow({.className = "#32768",
                                                     .rect = {300, 400, 400, 600},
                                                     .process = notepad.process,
                                                     .topmost = true});
            });
        }
        Store(WorkspaceBuilder()
                  .Window("Untitled - Notepad", "Notepad")
                  .Window("", "#32768", {100, 100, 200, 300})
                  .LeftDown(2, {150, 120}, 10)
                  .LeftUp(2, {150, 120}, 0)
                  .LeftDown(2, {190, 295}, 20)
                  .LeftUp(2, {190, 295}, 0));
        EXPECT_FALSE(Play());
        Lines clicks = Actions({sim::EntryKind::SetCursorPos, sim::EntryKind::MouseEvent});
        ASSERT_EQ(clicks.size(), 6u);
        clicks.resize(c.expected.size());
        EXPECT_EQ(clicks, c.expected);
        if (menu != 0) desktop.DestroyWindow(menu);
        desktop.DestroyWindow(notepad.window);
    }
}

// A window whose program is still busy (starting up, or hung for a while)
// gets its placement and first input once it is ready, within the limit; the
// recorded pauses after it count from then.
TEST_F(PlaybackWindowMatchingTest, AWindowIsPlacedAndGetsInputOnceItsProgramIsReady) {
    struct Case {
        const char* name;
        std::uint32_t busyFor;
        std::uint32_t waited;
    };
    const Case cases[] = {
        {"ready at once", 0, 0},
        {"busy for 2 s", 2000, 2000},
        {"busy past the limit", 9000, WindowMatching::kReadyLimitMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto app = StartApp("app", "Report", "Doc");
        desktop.SetForegroundByUser(app.window);
        desktop.SetWindowBusyUntil(app.window, desktop.Now() + 10 + c.busyFor);
        Store(WorkspaceBuilder().Window("Report", "Doc").Key(1, 'A', 10).Key(1, 'B', 30));
        EXPECT_FALSE(Play());
        EXPECT_EQ(Actions({sim::EntryKind::Pause, sim::EntryKind::MoveWindow, sim::EntryKind::SendInput,
                           sim::EntryKind::WaitUntilReady}),
                  (Lines{"0 Pause 10", "10 WaitUntilReady", std::to_string(10 + c.waited) + " Move app 50,60 400x300",
                         std::to_string(10 + c.waited) + " Pause 1000",
                         std::to_string(1010 + c.waited) + " Key A down", std::to_string(1010 + c.waited) + " Key A up",
                         std::to_string(1010 + c.waited) + " Pause 30", std::to_string(1040 + c.waited) + " Key B down",
                         std::to_string(1040 + c.waited) + " Key B up"}));
        const auto waits = desktop.Log().OfKind(sim::EntryKind::WaitUntilReady);
        ASSERT_FALSE(waits.empty());
        EXPECT_EQ(waits.back().numbers.at(1), c.waited);
        desktop.DestroyWindow(app.window);
    }
}

// A splash screen that makes way for the main window moves itself after it
// was placed: it is placed once more.
TEST_F(PlaybackWindowMatchingTest, AWindowThatMovesItselfShortlyAfterItWasPlacedIsPlacedOnceMore) {
    const auto app = StartApp("app", "Report", "Doc");
    desktop.SetForegroundByUser(app.window);
    desktop.DuringPause(WindowMatching::kPlacementPauseMs,
                        [&] { desktop.PlaceWindow(app.window, {300, 200, 900, 700}); });
    Store(WorkspaceBuilder().Window("Report", "Doc").Key(1, 'A', 10).Key(1, 'B', 10));
    EXPECT_FALSE(Play());
    EXPECT_EQ(Actions({sim::EntryKind::Pause, sim::EntryKind::MoveWindow, sim::EntryKind::SendInput}),
              (Lines{"0 Pause 10", "10 Move app 50,60 400x300", "10 Pause 1000", "1010 Move app 50,60 400x300",
                     "1010 Pause 1000", "2010 Key A down", "2010 Key A up", "2010 Pause 10", "2020 Key B down",
                     "2020 Key B up"}));
    EXPECT_EQ(desktop.WindowRect(app.window), (Rect{50, 60, 450, 360}));
}

// A window whose caption changed (a document saved under a name), of a
// program that ran before the playback: the only window of its class whose
// program is the recorded one is taken; two such windows cannot be told apart.
TEST_F(PlaybackWindowMatchingTest, AWindowWhoseCaptionChangedIsTheOnlyOneOfItsClassAndProgram) {
    struct Case {
        const char* name;
        bool screenRecord;
        int notepads;
        const char* otherProgram;  // a window of the class in another program
        bool found;
    };
    const Case cases[] = {
        {"one Notepad", true, 1, nullptr, true},
        {"one Notepad, and the class in another program", true, 1, "wordpad", true},
        {"two Notepads", true, 2, nullptr, false},
        {"without the screen record", false, 1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WindowHandle> started;
        for (int i = 0; i < c.notepads; ++i) started.push_back(StartApp("notepad", "a.txt - Notepad", "Notepad").window);
        if (c.otherProgram) started.push_back(StartApp(c.otherProgram, "Other", "Notepad").window);
        WorkspaceBuilder file;
        file.Window("Untitled - Notepad", "Notepad").LockKeys(false, false).Key(1, 'A', 10);
        if (c.screenRecord) {
            file.Screens({{{{0, 0, 1024, 768}, {0, 0, 1024, 738}, 96, true}},
                          {{1, "Untitled - Notepad", "Notepad", {54, 83, 446, 356}, "NOTEPAD.EXE"}}});
        }
        Store(file);
        const std::size_t messages = Messages().size();
        EXPECT_EQ(Play(), !c.found);
        EXPECT_EQ(Messages().size(), messages + (c.found ? 0 : 1));
        if (c.found) {
            EXPECT_THAT(Matches(), ElementsAre(started.front()));
        }
        for (const WindowHandle window : started) desktop.DestroyWindow(window);
    }
}

TEST_F(PlaybackWindowMatchingTest, ProcessListGrowsUntilEveryProcessFits) {
    for (int i = 0; i < 9; ++i) desktop.StartProcess("C:\\Apps\\p" + std::to_string(i) + ".exe");
    const std::size_t mark = desktop.Log().Mark();
    const std::vector<ProcessId> all = playback.engine.matching.SnapshotProcesses();
    const auto calls = desktop.Log().OfKind(sim::EntryKind::EnumProcesses, mark);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().numbers.at(0), 4);
    EXPECT_LT(static_cast<std::size_t>(calls.back().numbers.at(1)),
              static_cast<std::size_t>(calls.back().numbers.at(0)));
    EXPECT_EQ(all.size(), desktop.EnumerateProcesses(1000).size());
}

TEST_F(PlaybackWindowMatchingTest, NewProcessesAreListedOnlyWhileMoreRunThanAtTheStart) {
    WindowMatching& matching = playback.engine.matching;
    matching.ProcessesAtStart = {1, 2, 3};
    matching.ListNewProcesses({1, 2, 3, 7, 9});
    EXPECT_THAT(matching.NewProcessIds, ElementsAre(7, 9));
    matching.ListNewProcesses({1, 7, 9});  // as many ended as started
    EXPECT_THAT(matching.NewProcessIds, IsEmpty());
}

}  // namespace
}  // namespace dexlane::playback_testing
