// Input injection and the waits for Internet Explorer pages.
#include <gtest/gtest.h>

#include <optional>

#include "playback_fixture.h"

namespace dexlane::playback_testing {
namespace {

using ::testing::IsEmpty;

using Lines = std::vector<std::string>;

constexpr const char* kTimedOut =
    "Internet Explorer is taking too long to load the web page. Timed out. Check internet connectivity and "
    "speed. Then 'Open' the workspace  again.";
constexpr const char* kIeCaption = "Google - Microsoft Internet Explorer";

class PlaybackInputTest : public PlaybackTest {
protected:
    InputInjector& injector = playback.engine.injector;
};

TEST_F(PlaybackInputTest, KeystrokeIsSentOnlyForARecordedPressOrRelease) {
    struct Case {
        std::int32_t keyCode, keyUp, keyExtra;
        bool escapePlay;
        Lines expected;
    };
    const Case cases[] = {
        {'A', 0, 0, false, {"0 Key A down"}},
        {'A', 1, 0, false, {"0 Key A up"}},
        {'A', 0, 1, false, {}},
        {'A', 1, 1, false, {}},
        {'A', 2, 0, false, {}},
        {0x1FF, 0, 0, false, {}},  // not a virtual key
        {-65, 0, 0, false, {}},
        {'A', 0, 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.keyCode << " up " << c.keyUp << " extra " << c.keyExtra);
        MarkStart();
        state.EscapePlay = c.escapePlay;
        injector.InjectKey(c.keyCode, c.keyUp, c.keyExtra, false);
        EXPECT_EQ(Actions(), c.expected);
    }
}

TEST_F(PlaybackInputTest, ExtendedKeysGoOutWithTheExtendedFlagAndTheirOwnScanCode) {
    struct Case {
        const char* name;
        std::int32_t keyCode;
        std::optional<std::uint32_t> extendedScanCode;  // empty: the system's scan code, no flag
    };
    const Case cases[] = {
        {"Page Up", 0x21, 0x49},
        {"Page Down", 0x22, 0x51},
        {"End", 0x23, 0x4F},
        {"Home", 0x24, 0x47},
        {"Left", 0x25, 0x4B},
        {"Up", 0x26, 0x48},
        {"Right", 0x27, 0x4D},
        {"Down", 0x28, 0x50},
        {"Insert", 0x2D, 0x52},
        {"Delete", 0x2E, 0x53},
        {"left Windows", 0x5B, 0x5B},
        {"right Windows", 0x5C, 0x5C},
        {"menu key", 0x5D, 0x5D},
        {"keypad divide", 0x6F, 0x35},
        {"right Ctrl", 0xA3, 0x1D},
        {"right Alt", 0xA5, 0x38},
        {"A", 'A', std::nullopt},
        {"keypad 4", 0x64, std::nullopt},
        {"left Ctrl", 0xA2, std::nullopt},
        {"Ctrl", 0x11, std::nullopt},
    };
    for (const Case& c : cases) {
        for (const std::int32_t keyUp : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << c.name << (keyUp ? " up" : " down"));
            const std::size_t mark = desktop.Log().Mark();
            injector.InjectKey(c.keyCode, keyUp, 0, false);
            const auto sent = desktop.Log().OfKind(sim::EntryKind::SendInput, mark);
            ASSERT_EQ(sent.size(), 1u);
            const auto vk = static_cast<std::uint32_t>(c.keyCode);
            const std::uint32_t upFlag = keyUp ? keyeventf::KeyUp : 0;
            const std::vector<std::int64_t> expected =
                c.extendedScanCode
                    ? std::vector<std::int64_t>{vk, *c.extendedScanCode, upFlag | keyeventf::ExtendedKey}
                    : std::vector<std::int64_t>{vk, desktop.ScanCodeOf(vk), upFlag};
            EXPECT_EQ(sent[0].numbers, expected);
        }
    }
}

TEST_F(PlaybackInputTest, OneButtonActionIsSentHonouringSwappedButtons) {
    struct Case {
        std::int32_t left, middle, right;
        bool swapped;
        std::optional<std::uint32_t> flags;
    };
    const Case cases[] = {
        {1, 0, 0, false, mouseeventf::LeftDown},
        {2, 0, 0, false, mouseeventf::LeftUp},
        {0, 0, 1, false, mouseeventf::RightDown},
        {0, 0, 2, false, mouseeventf::RightUp},
        {0, 1, 0, false, mouseeventf::MiddleDown},
        {0, 2, 0, false, mouseeventf::MiddleUp},
        {1, 0, 0, true, mouseeventf::RightDown},
        {2, 0, 0, true, mouseeventf::RightUp},
        {0, 0, 1, true, mouseeventf::LeftDown},
        {0, 0, 2, true, mouseeventf::LeftUp},
        {0, 1, 0, true, mouseeventf::MiddleDown},
        {1, 0, 1, false, mouseeventf::LeftDown},
        {0, 1, 2, false, mouseeventf::RightUp},
        {0, 0, 0, false, std::nullopt},
        {3, 0, 0, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << c.middle << c.right << (c.swapped ? " swapped" : ""));
        injector.MouseButtonsSwapped = c.swapped ? 1 : 0;
        const std::size_t mark = desktop.Log().Mark();
        injector.InjectMouse(321, 123, c.left, c.middle, c.right, false);
        EXPECT_EQ(desktop.CursorPosition(), (Point{321, 123}));
        const auto sent = desktop.Log().OfKind(sim::EntryKind::MouseEvent, mark);
        ASSERT_EQ(sent.size(), c.flags ? 1u : 0u);
        if (c.flags) {
            EXPECT_EQ(sent[0].numbers.at(0), *c.flags);
        }
        EXPECT_EQ(desktop.Log().Count(sim::EntryKind::Pause, mark), 0u);
    }
}

TEST_F(PlaybackInputTest, StoppedPlaybackStillMovesTheCursorButPressesNothing) {
    state.EscapePlay = true;
    const std::size_t mark = desktop.Log().Mark();
    injector.InjectMouse(40, 50, kButtonPressed, 0, 0, true);
    EXPECT_EQ(desktop.CursorPosition(), (Point{40, 50}));
    EXPECT_EQ(desktop.Log().Count(sim::EntryKind::MouseEvent, mark), 0u);
}

TEST_F(PlaybackInputTest, SwappedButtonsAreReadAtTheStartOfThePlayback) {
    desktop.SetSystemMetric(sm::SwapButton, 1);
    StartApp("target", "Target", "TargetClass");
    Store(WorkspaceBuilder().Window("Target", "TargetClass").LeftDown(1, {90, 90}, 5).LeftUp(1, {90, 90}, 0));
    EXPECT_FALSE(Play());
    EXPECT_EQ(Actions({sim::EntryKind::MouseEvent}), (Lines{"1005 Button RightDown", "1005 Button RightUp"}));
}

class PlaybackBrowserTest : public PlaybackTest {
protected:
    void StartBrowserBehindAnother() {
        ie = StartApp("ie", kIeCaption, "IEFrame");
        other = StartApp("other", "Other", "OtherClass");
    }
    sim::Application ie;
    sim::Application other;
};

TEST_F(PlaybackBrowserTest, BrowserInputIsNotPausedExceptDownArrowAndWaitsAfterEnterAndLeftRelease) {
    StartBrowserBehindAnother();
    desktop.SetSystemMetric(sm::SwapButton, 1);
    Store(WorkspaceBuilder()
              .Window(kIeCaption, "IEFrame")
              .Key(1, 'A', 3000)
              .Key(1, vk::Down, 400)
              .Key(1, 'B', 400)
              .Key(1, vk::Return, 700)
              .LeftDown(1, {300, 300}, 900)
              .LeftUp(1, {300, 300}, 100));

    EXPECT_FALSE(Play());

    EXPECT_EQ(Actions({sim::EntryKind::SetForegroundWindow, sim::EntryKind::MoveWindow,
                       sim::EntryKind::SendInput, sim::EntryKind::MouseEvent, sim::EntryKind::Pause}),
              (Lines{"0 Foreground ie", "0 Pause 500", "500 Move ie 50,60 400x300", "500 Pause 1000",
                     "1500 Key A down", "1500 Key A up", "1500 Pause 400", "1900 Key Down down",
                     "1900 Key Down up", "1900 Key B down", "1900 Key B up", "1900 Key Enter down",
                     "1900 Pause 2000", "3900 Key Enter up", "3900 Pause 2000", "5900 Button RightDown",
                     "5900 Pause 100", "6000 Button RightUp", "6000 Pause 2000"}));
}

TEST_F(PlaybackBrowserTest, EnterAndClicksElsewhereAreNotFollowedByAPause) {
    const auto target = StartApp("target", "Target", "TargetClass");
    Store(WorkspaceBuilder()
              .Window("Target", "TargetClass")
              .Key(1, vk::Return, 5)
              .LeftDown(1, {9, 9}, 5)
              .LeftUp(1, {9, 9}, 0));
    EXPECT_FALSE(Play());
    EXPECT_EQ(Actions({sim::EntryKind::Pause}), (Lines{"0 Pause 5", "5 Pause 1000", "1005 Pause 5"}));
    EXPECT_EQ(desktop.KeysArrivedIn(target.window).size(), 2u);
}

TEST_F(PlaybackBrowserTest, InputWaitsWhileThePageLoads) {
    ie = StartApp("ie", kIeCaption, "IEFrame");
    desktop.SetBusyQueryMilliseconds(10);
    desktop.SetShellWindowBusyUntil(ie.window, desktop.Now() + 5000);
    Store(WorkspaceBuilder().Window(kIeCaption, "IEFrame").Key(1, 'A', 250).Key(1, 'B', 250));
    EXPECT_FALSE(Play());
    EXPECT_EQ(Actions(), (Lines{"0 Move ie 50,60 400x300", "0 Pause 1000", "5000 Key A down", "5000 Key A up",
                                "5000 Key B down", "5000 Key B up"}));
    EXPECT_THAT(Messages(), IsEmpty());
}

// The limit holds wherever the tick counter stands, also across its wrap.
TEST_F(PlaybackBrowserTest, PageThatNeverLoadsTimesOutAfterTwoMinutes) {
    struct Case {
        const char* name;
        Tick startTick;
        std::optional<std::uint32_t> busyFor;  // none: busy for ever
    };
    const Case cases[] = {
        {"busy for ever", sim::SimDesktop::kDefaultStartTick, std::nullopt},
        {"busy for ever across the wrap", 0xFFFFFFFFu - 50000u, std::nullopt},
        {"loads within the limit across the wrap", 0xFFFFFFFFu - 50000u, 100000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackDesktop fresh;
        fresh.SetTick(c.startTick);
        sim::SimToolkit kit{fresh};
        AppState flags;
        OwnWindows own;
        Playback freshPlayback{fresh, kit, flags, own};
        ASSERT_EQ(fresh.SimFiles().CreateFolders("C:\\Program Files\\Dexlane\\My Macros"), FileStatus::Ok);
        ASSERT_EQ(WriteAllBytes(fresh.Files(), kPath,
                                WorkspaceBuilder().Window(kIeCaption, "IEFrame").Key(1, 'A', 0).Bytes()),
                  FileStatus::Ok);
        const auto browser =
            fresh.StartApplication("C:\\ie.exe", {.caption = kIeCaption, .className = "IEFrame"});
        fresh.SetBusyQueryMilliseconds(10);
        const Tick start = fresh.Now();
        if (c.busyFor) {
            fresh.SetShellWindowBusyUntil(browser.window, start + 1000 + *c.busyFor);
        } else {
            fresh.MarkShellWindow(browser.window, true);
        }

        ASSERT_EQ(freshPlayback.engine.session.Open({.path = kPath}), FileStatus::Ok);
        freshPlayback.engine.interpreter.Play();

        if (c.busyFor) {
            EXPECT_FALSE(flags.EscapePlay);
            EXPECT_TRUE(kit.MessageBoxes().empty());
            EXPECT_EQ(fresh.Now() - start, 1000 + *c.busyFor);
        } else {
            EXPECT_TRUE(flags.EscapePlay);
            ASSERT_EQ(kit.MessageBoxes().size(), 1u);
            EXPECT_EQ(kit.MessageBoxes()[0].text, kTimedOut);
            EXPECT_EQ(kit.MessageBoxes()[0].title, "Dexlane Error");
            // Polls of 10 ms from the end of the placement until more than 120000 ms have passed.
            EXPECT_EQ(kit.MessageBoxes()[0].time - start, 1000u + 120010u);
            EXPECT_EQ(fresh.Log().Count(sim::EntryKind::SendInput), 0u);
        }
    }
}

TEST_F(PlaybackBrowserTest, WaitEndsQuietlyWhenTheBrowserLosesTheFront) {
    StartBrowserBehindAnother();
    desktop.MarkShellWindow(ie.window, true);
    desktop.At(desktop.Now() + 4000, [&] { desktop.SetForegroundByUser(other.window); });
    Store(WorkspaceBuilder().Window(kIeCaption, "IEFrame").Key(1, 'A', 0));
    EXPECT_FALSE(Play());
    EXPECT_THAT(Messages(), IsEmpty());
    const Lines keys = Actions({sim::EntryKind::SendInput});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].substr(keys[0].find(' ')), " Key A down");
    EXPECT_GE(std::stoul(keys[0]), 4000u);
    EXPECT_LT(std::stoul(keys[0]), 4100u);
    EXPECT_FALSE(desktop.KeysArrivedIn(other.window).empty());
}

TEST_F(PlaybackBrowserTest, EscDuringTheWaitStopsThePlaybackWithoutMessage) {
    ie = StartApp("ie", kIeCaption, "IEFrame");
    desktop.MarkShellWindow(ie.window, true);
    desktop.At(desktop.Now() + 3000, [&] { desktop.UserTypeKey(vk::Escape); });
    Store(WorkspaceBuilder().Window(kIeCaption, "IEFrame").Key(1, 'A', 0));
    EXPECT_TRUE(Play());
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(desktop.Log().Count(sim::EntryKind::SendInput), 0u);
}

TEST_F(PlaybackBrowserTest, NoWaitWithoutAShellItemForTheWindow) {
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available ? "item for another window" : "no shell windows at all");
        const auto busy = StartApp("busy", "Busy", "IEFrame");
        desktop.MarkShellWindow(busy.window, true);
        desktop.SetShellWindowsAvailable(available);
        ie = StartApp("ie", kIeCaption, "IEFrame");
        if (!available) desktop.MarkShellWindow(ie.window, true);
        Store(WorkspaceBuilder().Window(kIeCaption, "IEFrame").Key(1, 'A', 0));
        EXPECT_FALSE(Play());
        EXPECT_EQ(Actions({sim::EntryKind::SendInput}), (Lines{"1000 Key A down", "1000 Key A up"}));
        desktop.DestroyWindow(busy.window);
        desktop.DestroyWindow(ie.window);
    }
}

}  // namespace
}  // namespace dexlane::playback_testing
