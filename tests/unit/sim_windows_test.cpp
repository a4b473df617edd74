// Window management of the simulated desktop: Z order and hit testing,
// parents and owners, states, system commands, dead handles, processes and
// the shell's browser windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/sim/sim_desktop.h"

namespace dexlane::sim {
namespace {

class SimWindowsTest : public ::testing::Test {
protected:
    std::vector<WindowHandle> Enumerated() {
        std::vector<WindowHandle> seen;
        desktop.EnumerateWindows([&](WindowHandle w) {
            seen.push_back(w);
            return true;
        });
        return seen;
    }

    SimDesktop desktop;
};

TEST_F(SimWindowsTest, WindowAtPointFindsTheDeepestVisibleWindow) {
    const ShellSurfaces shell = desktop.CreateShellSurfaces();
    const WindowHandle back = desktop.CreateTopLevelWindow({.caption = "Back", .rect = {0, 0, 500, 500}});
    const WindowHandle panel =
        desktop.CreateChildWindow(back, {.className = "Panel", .rect = {10, 10, 200, 200}});
    const WindowHandle edit =
        desktop.CreateChildWindow(panel, {.className = "Edit", .rect = {20, 20, 100, 100}});
    const WindowHandle hiddenChild = desktop.CreateChildWindow(
        panel, {.className = "Hidden", .rect = {20, 20, 100, 100}, .visible = false});
    const WindowHandle front =
        desktop.CreateTopLevelWindow({.caption = "Front", .rect = {300, 300, 700, 700}});
    const WindowHandle iconic =
        desktop.CreateTopLevelWindow({.caption = "Iconic", .rect = {0, 0, 1024, 768}, .minimized = true});
    const WindowHandle stop =
        desktop.CreateTopLevelWindow({.caption = "Stop", .rect = {400, 400, 450, 450}, .topmost = true});
    desktop.BringToForeground(front);  // a normal window never rises above a topmost one

    struct Case {
        Point pt;
        WindowHandle expected;
    };
    const Case cases[] = {
        {{50, 50}, edit},  // a visible grandchild over its parents; the hidden sibling does not count
        {{150, 150}, panel},
        {{400, 10}, back},
        {{450, 450}, front},  // right and bottom edges are outside
        {{420, 420}, stop},
        {{800, 100}, shell.desktopIcons},
        {{500, 750}, shell.taskButtons},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        EXPECT_EQ(desktop.WindowAtPoint(c.pt), c.expected);
    }
    EXPECT_NE(desktop.WindowAtPoint({50, 50}), hiddenChild);
    EXPECT_NE(desktop.WindowAtPoint({900, 100}), iconic);
    EXPECT_EQ(desktop.WindowAtPoint({50, 760}), shell.startButton);
    EXPECT_EQ(desktop.WindowAtPoint({1000, 760}), shell.notificationArea);
    EXPECT_EQ(desktop.RootAncestor(shell.desktopIcons), shell.desktop);
    EXPECT_EQ(desktop.RootAncestor(edit), back);
    EXPECT_EQ(desktop.RootAncestor(shell.taskButtons), shell.taskbar);
}

TEST_F(SimWindowsTest, ZOrderAndEnumerationListTopLevelWindowsTopFirst) {
    const WindowHandle a = desktop.CreateTopLevelWindow({.caption = "A"});
    const WindowHandle hidden = desktop.CreateTopLevelWindow({.caption = "Hidden", .visible = false});
    const WindowHandle b = desktop.CreateTopLevelWindow({.caption = "B"});
    desktop.CreateChildWindow(b, {.className = "Edit"});
    EXPECT_EQ(Enumerated(), (std::vector<WindowHandle>{b, hidden, a}));  // children are not listed
    EXPECT_EQ(desktop.ForegroundWindow(), b);

    EXPECT_TRUE(desktop.BringToForeground(a));
    EXPECT_EQ(Enumerated(), (std::vector<WindowHandle>{a, b, hidden}));
    EXPECT_EQ(desktop.ForegroundWindow(), a);
    const std::string described = desktop.DescribeWindows();
    EXPECT_LT(described.find("\"A\" SimWindow foreground"), described.find("\"B\""));
    EXPECT_NE(described.find("\"Hidden\" SimWindow hidden"), std::string::npos);
    EXPECT_NE(described.find("\n  0x"), std::string::npos) << described;  // the child, indented

    int visited = 0;
    desktop.EnumerateWindows([&](WindowHandle) { return ++visited < 2; });
    EXPECT_EQ(visited, 2);
}

TEST_F(SimWindowsTest, ParentOrOwnerAnswersLikeGetParent) {
    const WindowHandle main = desktop.CreateTopLevelWindow({.caption = "Main"});
    const WindowHandle dialog = desktop.CreateTopLevelWindow({.caption = "Dialog", .owner = main});
    const WindowHandle button = desktop.CreateChildWindow(dialog, {.className = "Button"});
    EXPECT_EQ(desktop.ParentOrOwner(button), dialog);
    EXPECT_EQ(desktop.ParentOrOwner(dialog), main);
    EXPECT_EQ(desktop.ParentOrOwner(main), 0u);
    EXPECT_EQ(desktop.RootAncestor(dialog), dialog);  // owners are not ancestors

    desktop.DestroyWindow(main);  // takes the owned dialog and its children along
    for (const auto w : {main, dialog, button}) EXPECT_FALSE(desktop.IsWindowAlive(w));
    const auto destroyed = desktop.Log().OfKind(EntryKind::WindowDestroyed);
    ASSERT_EQ(destroyed.size(), 3u);
    EXPECT_EQ(destroyed.back().window, main);  // the owner goes last
}

TEST_F(SimWindowsTest, DeadHandlesAnswerEmpty) {
    const WindowHandle w = desktop.CreateTopLevelWindow({.caption = "Gone", .className = "Notepad"});
    desktop.DestroyWindow(w);
    EXPECT_FALSE(desktop.IsWindowAlive(w));
    EXPECT_EQ(desktop.Caption(w, 256), "");
    EXPECT_EQ(desktop.ClassName(w, 256), "");
    EXPECT_EQ(desktop.CaptionLength(w), 0);
    EXPECT_EQ(desktop.WindowRect(w), Rect{});
    EXPECT_EQ(desktop.WindowProcess(w), 0u);
    EXPECT_EQ(desktop.RootAncestor(w), 0u);
    EXPECT_FALSE(desktop.BringToForeground(w));
    EXPECT_FALSE(desktop.MoveWindowTo(w, 0, 0, 10, 10, true));
    EXPECT_FALSE(desktop.PostSystemCommand(w, sc::Close));
    EXPECT_EQ(desktop.ForegroundWindow(), 0u);
}

TEST_F(SimWindowsTest, AFreedHandleCanComeBackForANewWindow) {
    const WindowHandle old = desktop.CreateTopLevelWindow({.caption = "Old", .className = "Notepad"});
    EXPECT_THROW(desktop.ReuseHandleForNextWindow(old), std::logic_error);
    desktop.DestroyWindow(old);
    desktop.ReuseHandleForNextWindow(old);
    EXPECT_EQ(desktop.CreateTopLevelWindow({.caption = "New", .className = "WordPad"}), old);
    EXPECT_EQ(desktop.Caption(old, 256), "New");
    EXPECT_NE(desktop.CreateTopLevelWindow({.caption = "Next"}), old);
}

TEST_F(SimWindowsTest, CaptionsAreCutToTheBuffer) {
    const WindowHandle w =
        desktop.CreateTopLevelWindow({.caption = "Untitled - Notepad", .className = "Notepad"});
    EXPECT_EQ(desktop.CaptionLength(w), 18);
    EXPECT_EQ(desktop.Caption(w, 9), "Untitled");
    EXPECT_EQ(desktop.Caption(w, 1), "");
    EXPECT_EQ(desktop.Caption(w, 0), "");
    EXPECT_EQ(desktop.ClassName(w, 4), "Not");
}

TEST_F(SimWindowsTest, RestoreUndoesMinimizeThenMaximize) {
    const Rect normal{50, 60, 450, 360};
    const WindowHandle w = desktop.CreateTopLevelWindow({.caption = "App", .rect = normal});
    const WindowHandle child =
        desktop.CreateChildWindow(w, {.className = "Edit", .rect = {60, 70, 100, 100}});
    desktop.MaximizeByUser(w);
    EXPECT_TRUE(desktop.IsMaximized(w));
    EXPECT_EQ(desktop.WindowRect(w), desktop.WorkArea());
    desktop.MinimizeByUser(w);
    EXPECT_TRUE(desktop.IsMinimized(w));
    EXPECT_FALSE(desktop.IsMaximized(w));
    EXPECT_EQ(desktop.WindowRect(w).left, -32000);
    EXPECT_EQ(desktop.ForegroundWindow(), 0u);  // nothing else to activate

    desktop.SendSystemCommand(w, sc::Restore);  // back to maximized first
    EXPECT_FALSE(desktop.IsMinimized(w));
    EXPECT_TRUE(desktop.IsMaximized(w));
    desktop.SendSystemCommand(w, sc::Restore);
    EXPECT_FALSE(desktop.IsMaximized(w));
    EXPECT_EQ(desktop.WindowRect(w), normal);
    EXPECT_EQ(desktop.WindowRect(child), (Rect{60, 70, 100, 100}));  // children travel with their window

    ASSERT_TRUE(desktop.MoveWindowTo(w, 0, 0, 200, 100, true));
    EXPECT_EQ(desktop.WindowRect(w), (Rect{0, 0, 200, 100}));
    EXPECT_EQ(desktop.WindowRect(child), (Rect{10, 10, 50, 40}));
}

// Measured under Wine: MoveWindow leaves IsZoomed and IsIconic as they were,
// and SC_RESTORE then brings back the rectangle from before the move.
TEST_F(SimWindowsTest, MovingAMinimizedOrMaximizedWindowKeepsItsStateAndItsRestoredPlace) {
    const Rect normal{50, 60, 450, 360};
    const Rect moved{70, 80, 390, 300};
    struct Case {
        const char* name;
        bool maximize, minimize;
        Rect shownAfterMove;
    };
    const Case cases[] = {
        {"maximized", true, false, moved},
        {"minimized", false, true, {-32000, -32000, -31840, -31972}},
        {"minimized from maximized", true, true, {-32000, -32000, -31840, -31972}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowHandle w = desktop.CreateTopLevelWindow({.caption = "App", .rect = normal});
        if (c.maximize) desktop.MaximizeByUser(w);
        if (c.minimize) desktop.MinimizeByUser(w);
        ASSERT_TRUE(desktop.MoveWindowTo(w, moved.left, moved.top, moved.Width(), moved.Height(), true));
        EXPECT_EQ(desktop.IsMinimized(w), c.minimize);
        EXPECT_EQ(desktop.IsMaximized(w), c.maximize && !c.minimize);
        EXPECT_EQ(desktop.WindowRect(w), c.shownAfterMove);
        for (int restores = 0; restores < 2 && (desktop.IsMinimized(w) || desktop.IsMaximized(w)); ++restores)
            desktop.SendSystemCommand(w, sc::Restore);
        EXPECT_FALSE(desktop.IsMinimized(w) || desktop.IsMaximized(w));
        EXPECT_EQ(desktop.WindowRect(w), normal);
        desktop.DestroyWindow(w);
    }
}

TEST_F(SimWindowsTest, APostedCloseHappensAtTheNextPumpUnlessRefused) {
    const WindowHandle stubborn =
        desktop.CreateTopLevelWindow({.caption = "Unsaved", .refusesToClose = true});
    const WindowHandle willing = desktop.CreateTopLevelWindow({.caption = "Done"});
    EXPECT_TRUE(desktop.PostSystemCommand(willing, sc::Close));
    EXPECT_TRUE(desktop.PostSystemCommand(stubborn, sc::Close));
    EXPECT_TRUE(desktop.IsWindowAlive(willing));
    desktop.Pause(1000);
    EXPECT_TRUE(desktop.IsWindowAlive(willing));
    desktop.PumpMessages();
    EXPECT_FALSE(desktop.IsWindowAlive(willing));
    EXPECT_TRUE(desktop.IsWindowAlive(stubborn));
    EXPECT_EQ(desktop.ForegroundWindow(), stubborn);  // the next window takes the foreground
    const auto posts = desktop.Log().OfKind(EntryKind::PostMessage);
    ASSERT_EQ(posts.size(), 2u);
    std::ostringstream expected;
    expected << "t=1000 PostMessage 0x" << std::hex << std::uppercase << willing << std::dec << " 274 61536";
    EXPECT_EQ(posts[0].line, expected.str());
}

TEST_F(SimWindowsTest, AProgramThatExitsOnCloseTakesItsOtherWindowsAlong) {
    const Application editor = desktop.StartApplication(
        "C:\\WINDOWS\\notepad.exe", {.caption = "Untitled - Notepad", .exitsOnClose = true});
    const WindowHandle find = desktop.CreateTopLevelWindow({.caption = "Find", .process = editor.process});
    const Application viewer = desktop.StartApplication("C:\\viewer.exe", {.caption = "Viewer"});
    desktop.SendSystemCommand(editor.window, sc::Close);
    desktop.SendSystemCommand(viewer.window, sc::Close);
    EXPECT_FALSE(desktop.ProcessAlive(editor.process));
    EXPECT_FALSE(desktop.IsWindowAlive(find));
    EXPECT_FALSE(desktop.IsWindowAlive(viewer.window));
    EXPECT_TRUE(desktop.ProcessAlive(viewer.process));  // a closed window alone does not end its program
}

TEST_F(SimWindowsTest, ProcessesEnumerateUpToTheCapacityAndEndWithTheirWindows) {
    const Application app =
        desktop.StartApplication("C:\\WINDOWS\\notepad.exe", {.caption = "Untitled - Notepad"});
    const auto all = desktop.EnumerateProcesses(1024);
    ASSERT_GE(all.size(), 4u);  // idle, system, shell, Dexlane, notepad
    EXPECT_EQ(desktop.EnumerateProcesses(2).size(), 2u);
    EXPECT_NE(std::find(all.begin(), all.end(), app.process), all.end());
    EXPECT_EQ(desktop.ProcessProgramFile(app.process), "C:\\WINDOWS\\notepad.exe");
    EXPECT_EQ(desktop.ProcessProgramFile(desktop.CurrentProcess()),
              "C:\\Program Files\\Dexlane\\dexlane.exe");
    EXPECT_EQ(desktop.WindowProcess(app.window), app.process);

    EXPECT_TRUE(desktop.EndProcess(app.process));
    EXPECT_FALSE(desktop.IsWindowAlive(app.window));
    EXPECT_FALSE(desktop.EndProcess(app.process));
    EXPECT_EQ(desktop.ProcessProgramFile(app.process), "");
    EXPECT_FALSE(desktop.EndProcess(4));  // the system refuses
    EXPECT_THROW(desktop.EndProcess(desktop.CurrentProcess()), std::logic_error);
}

TEST_F(SimWindowsTest, PollingABusyBrowserMovesTheClockUntilThePageIsLoaded) {
    const WindowHandle ie = desktop.CreateTopLevelWindow({.caption = "Page", .className = "IEFrame"});
    const WindowHandle folder =
        desktop.CreateTopLevelWindow({.caption = "C:\\", .className = "CabinetWClass"});
    desktop.SetShellWindowBusyUntil(ie, desktop.Now() + 5000);
    desktop.MarkShellWindow(folder, false);

    auto list = desktop.OpenShellWindows();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 2u);
    EXPECT_EQ(list->ItemWindow(0), ie);
    EXPECT_FALSE(list->ItemBusy(1));
    const Tick start = desktop.Now();
    int polls = 0;
    while (list->ItemBusy(0)) ++polls;
    EXPECT_GE(TicksBetween(start, desktop.Now()), 5000u);
    EXPECT_EQ(polls, 500);

    desktop.SetShellWindowsAvailable(false);
    EXPECT_EQ(desktop.OpenShellWindows(), nullptr);
}

}  // namespace
}  // namespace dexlane::sim
