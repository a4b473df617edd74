// System and shell odds of the simulated desktop: the local date-time text,
// environment expansion, shell calls, the tray icon, the show-desktop chord
// and the timeline queries tests rely on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/sim/sim_desktop.h"

namespace dexlane::sim {
namespace {

class SimSystemTest : public ::testing::Test {
protected:
    SimDesktop desktop;
};

// The general date: short date, a blank, long time; the date alone at midnight.
TEST_F(SimSystemTest, DateTimeTextRunsOnWithTheVirtualClock) {
    struct Case {
        DateTime start;
        std::uint32_t laterMs;
        const char* text;
    };
    const Case cases[] = {
        {{2026, 12, 20, 1, 19, 47}, 0, "12/20/2026 1:19:47 AM"},
        {{2026, 12, 20, 0, 5, 9}, 0, "12/20/2026 12:05:09 AM"},
        {{2026, 12, 20, 11, 59, 59}, 1000, "12/20/2026 12:00:00 PM"},
        {{2026, 12, 31, 23, 59, 59}, 1500, "1/1/2027"},
        {{2026, 12, 31, 0, 0, 1}, 0, "12/31/2026 12:00:01 AM"},
        {{2024, 2, 28, 13, 0, 0}, 24 * 3600 * 1000, "2/29/2024 1:00:00 PM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        desktop.SetLocalDateTime(c.start);
        desktop.Pause(c.laterMs);
        EXPECT_EQ(desktop.LocalDateTimeText(), c.text);
    }
}

TEST_F(SimSystemTest, ExpandsKnownVariablesAndLeavesTheRest) {
    desktop.SetEnvironmentVariable("TEMP", "D:\\Tmp");
    const std::pair<const char*, const char*> cases[] = {
        {"%TEMP%\\TempZAD.tuvo", "D:\\Tmp\\TempZAD.tuvo"},
        {"%temp%", "D:\\Tmp"},
        {"%NOPE%\\x", "%NOPE%\\x"},
        {"100%", "100%"},
        {"%%", "%%"},
        {"", ""},
    };
    for (const auto& [text, expanded] : cases) EXPECT_EQ(desktop.ExpandEnvironment(text), expanded) << text;
    EXPECT_EQ(desktop.EnvironmentVariable("Temp"), "D:\\Tmp");
    desktop.SetEnvironmentVariable("TEMP", std::nullopt);
    EXPECT_EQ(desktop.EnvironmentVariable("TEMP"), std::nullopt);
}

TEST_F(SimSystemTest, ShellCallsAreRecordedAndAnswered) {
    desktop.OnShellOpen([](const std::string& target) { return target != "C:\\missing"; });
    EXPECT_TRUE(desktop.ShellOpen("C:\\Program Files\\Dexlane\\Help.htm"));
    EXPECT_FALSE(desktop.ShellOpen("C:\\missing"));
    EXPECT_EQ(desktop.OpenedTargets().size(), 2u);

    const std::string link = JoinPath(desktop.DesktopFolder(), "Shortcut to a.dxln.lnk");
    EXPECT_TRUE(desktop.CreateShortcut(link, {.targetPath = "C:\\Program Files\\Dexlane\\My Macros\\a.dxln",
                                              .workingFolder = "C:\\Program Files\\Dexlane",
                                              .showCommand = 4}));
    EXPECT_TRUE(desktop.Files().FileExists(link));
    EXPECT_FALSE(desktop.CreateShortcut("C:\\No Folder\\x.lnk", {.targetPath = "C:\\a"}));
    // Saved over the first.
    EXPECT_TRUE(desktop.CreateShortcut(link, {.targetPath = "C:\\dexlane.exe", .arguments = "\"C:\\b.dxln\""}));
    ASSERT_EQ(desktop.Shortcuts().size(), 1u);
    EXPECT_EQ(desktop.Shortcuts()[0].targetPath, "C:\\dexlane.exe");
    EXPECT_EQ(desktop.Shortcuts()[0].arguments, "\"C:\\b.dxln\"");
    EXPECT_EQ(desktop.Shortcuts()[0].showCommand, 1);
}

TEST_F(SimSystemTest, TrayIconRoutesClicksToItsHandler) {
    std::vector<TrayEvent> events;
    EXPECT_THROW(desktop.ClickTrayIcon(TrayEvent::LeftDoubleClick), std::logic_error);
    ASSERT_TRUE(desktop.AddTrayIcon("Dexlane", [&](TrayEvent e) { events.push_back(e); }));
    EXPECT_FALSE(desktop.AddTrayIcon("Dexlane", [](TrayEvent) {}));  // one icon at a time
    desktop.ClickTrayIcon(TrayEvent::RightButtonUp);
    EXPECT_EQ(events, std::vector<TrayEvent>{TrayEvent::RightButtonUp});
    EXPECT_EQ(desktop.TrayTip(), "Dexlane");
    desktop.RestartShell();  // the icon is gone; its program hears of the new taskbar
    EXPECT_FALSE(desktop.TrayIconShown());
    EXPECT_EQ(events, (std::vector<TrayEvent>{TrayEvent::RightButtonUp, TrayEvent::ShellRestarted}));
    ASSERT_TRUE(desktop.AddTrayIcon("Dexlane", [&](TrayEvent e) { events.push_back(e); }));
    desktop.RemoveTrayIcon();
    EXPECT_FALSE(desktop.TrayIconShown());
    desktop.RestartShell();  // a removed icon's program hears nothing
    EXPECT_EQ(events.size(), 2u);
    desktop.FailTrayIcon(true);
    EXPECT_FALSE(desktop.AddTrayIcon("Dexlane", [](TrayEvent) {}));
}

TEST_F(SimSystemTest, AnotherProcessesTrayIconIsRemovedThroughItsProcess) {
    const ProcessId other = desktop.StartProcess("C:\\Program Files\\Dexlane\\dexlane.exe");
    desktop.AddTrayIconOfProcess(other);
    EXPECT_FALSE(desktop.RemoveTrayIconOfProcess(desktop.CurrentProcess()));
    EXPECT_TRUE(desktop.RemoveTrayIconOfProcess(other));
    EXPECT_FALSE(desktop.TrayIconOfProcessShown(other));
    EXPECT_FALSE(desktop.RemoveTrayIconOfProcess(other));
}

TEST_F(SimSystemTest, TheShowDesktopChordMinimizesOrdinaryWindowsAfterTheHooksSawIt) {
    const ShellSurfaces shell = desktop.CreateShellSurfaces();
    const WindowHandle app = desktop.CreateTopLevelWindow({.caption = "App"});
    const WindowHandle stop = desktop.CreateTopLevelWindow({.caption = "Stop", .topmost = true});
    std::vector<bool> minimizedWhenHooked;
    desktop.InstallKeyboardHook(
        [&](const KeyboardHookEvent&) { minimizedWhenHooked.push_back(desktop.IsMinimized(app)); });

    for (const auto& [key, flags] :
         {std::pair{vk::LWin, 0u}, {'M', 0u}, {vk::LWin, keyeventf::KeyUp}, {'M', keyeventf::KeyUp}})
        desktop.LegacyKeyEvent(static_cast<std::uint8_t>(key), 0, flags);
    EXPECT_FALSE(desktop.IsMinimized(app));  // the shell acts when messages are processed
    desktop.PumpMessages();

    EXPECT_TRUE(desktop.IsMinimized(app));
    EXPECT_FALSE(desktop.IsMinimized(stop));
    EXPECT_FALSE(desktop.IsMinimized(shell.taskbar));
    EXPECT_EQ(desktop.ForegroundWindow(), shell.desktop);
    EXPECT_EQ(minimizedWhenHooked, (std::vector<bool>{false, false, true, true}));

    desktop.UserTypeKey('M');  // M alone is just a key
    EXPECT_EQ(desktop.Log().Count(EntryKind::ShowDesktop), 1u);
}

TEST_F(SimSystemTest, TimelineAnswersFromAMark) {
    const WindowHandle w = desktop.CreateTopLevelWindow({.caption = "App"});
    desktop.BringToForeground(w);
    const std::size_t mark = desktop.Log().Mark();
    desktop.Pause(7000);
    desktop.EnumerateWindows([](WindowHandle) { return true; });
    desktop.BringToForeground(w);

    const auto& log = desktop.Log();
    EXPECT_EQ(log.Count(EntryKind::SetForegroundWindow), 2u);
    EXPECT_EQ(log.Count(EntryKind::SetForegroundWindow, mark), 1u);
    const auto since = log.Since(mark);
    ASSERT_EQ(since.size(), 3u);
    EXPECT_EQ(since[0].line, "t=1000 Pause 7000");
    EXPECT_EQ(since[1].line, "t=8000 EnumWindows");
    EXPECT_EQ(since[2].time, 8000u);
    EXPECT_EQ(log.Last(EntryKind::SetForegroundWindow)->window, w);
    EXPECT_EQ(log.Lines(mark).size(), 3u);
    EXPECT_TRUE(log.Since(log.Mark() + 5).empty());
    EXPECT_EQ(log.Last(EntryKind::ShellOpen), nullptr);
}

TEST_F(SimSystemTest, APauseUntilEndsAtTheChangeThatFulfilsIt) {
    bool ready = false;
    struct Case {
        const char* name;
        std::vector<std::uint32_t> changesAfter;  // ms; the last one makes it ready
        bool held;
        std::uint32_t paused;
    };
    const Case cases[] = {
        {"nothing changes", {}, false, 7000},
        {"ready after 2.5 s, an unrelated change before", {800, 2500}, true, 2500},
        {"ready only after the time", {9000}, false, 7000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ready = false;
        for (std::size_t i = 0; i < c.changesAfter.size(); ++i) {
            const bool last = i + 1 == c.changesAfter.size();
            desktop.ChangeAfter(c.changesAfter[i], [&ready, last] { ready = last; });
        }
        const Tick start = desktop.Now();
        const std::size_t mark = desktop.Log().Mark();
        EXPECT_EQ(desktop.PauseUntil(7000, [&] { return ready; }), c.held);
        EXPECT_EQ(desktop.Now() - start, c.paused);
        const auto pauses = desktop.Log().OfKind(EntryKind::Pause, mark);
        ASSERT_EQ(pauses.size(), 1u);
        EXPECT_EQ(pauses[0].time, start);
        EXPECT_EQ(pauses[0].numbers.at(0), c.paused);
        desktop.Pause(5000);  // past every change of the case
    }
}

TEST_F(SimSystemTest, TheScreenSizeAndWorkAreaFollowThePrimaryMonitor) {
    EXPECT_EQ(desktop.Monitors().size(), 1u);
    EXPECT_EQ(desktop.Monitors()[0].rect, (Rect{0, 0, 1024, 768}));
    desktop.SetMonitors({{.rect = {-1280, 0, 0, 1024}, .workArea = {-1280, 0, 0, 1024}, .dpi = 96},
                         {.rect = {0, 0, 1920, 1080}, .workArea = {0, 0, 1920, 1040}, .dpi = 144, .primary = true}});
    EXPECT_EQ(desktop.SystemMetric(sm::CxScreen), 1920);
    EXPECT_EQ(desktop.SystemMetric(sm::CyScreen), 1080);
    EXPECT_EQ(desktop.WorkArea(), (Rect{0, 0, 1920, 1040}));
    desktop.SetWorkArea({0, 40, 1920, 1080});
    EXPECT_EQ(desktop.Monitors()[1].workArea, (Rect{0, 40, 1920, 1080}));
    EXPECT_THROW(desktop.SetMonitors({}), std::logic_error);
}

TEST_F(SimSystemTest, WithoutHistoryTheDesktopStillBehaves) {
    const WindowHandle editor = desktop.CreateTopLevelWindow({.caption = "Editor"});
    int delivered = 0;
    desktop.InstallKeyboardHook([&](const KeyboardHookEvent&) { ++delivered; });
    desktop.KeepHistory(false);
    const std::size_t before = desktop.Log().Entries().size();
    desktop.SendKeyboardInput('A', 0x1E, 0);
    desktop.Pause(10);
    desktop.PumpMessages();
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(desktop.Now(), 1010u);
    EXPECT_EQ(desktop.Log().Entries().size(), before);
    EXPECT_TRUE(desktop.KeysArrivedIn(editor).empty());
    desktop.KeepHistory(true);
    desktop.Pause(5);
    EXPECT_EQ(desktop.Log().Entries().back().line, "t=1010 Pause 5");
}

}  // namespace
}  // namespace dexlane::sim
