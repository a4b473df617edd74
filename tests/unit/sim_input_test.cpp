// The clock, the message loop and the input paths of the simulated desktop:
// what reaches the hooks, when, flagged how, and what the key states say.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"

namespace dexlane::sim {
namespace {

class SimInputTest : public ::testing::Test {
protected:
    void WatchKeyboard() {
        desktop.InstallKeyboardHook([this](const KeyboardHookEvent& e) { keys.push_back(e); });
    }
    void WatchMouse() {
        desktop.InstallMouseHook([this](const MouseHookEvent& e) { mice.push_back(e); });
    }

    SimDesktop desktop;
    std::vector<KeyboardHookEvent> keys;
    std::vector<MouseHookEvent> mice;
};

TEST_F(SimInputTest, ScriptedActionsKeepTheirOrderAcrossTheTickWrap) {
    desktop.SetTick(0xFFFFFFF0);
    std::vector<Tick> ranAt;
    desktop.At(0x00000010, [&] { ranAt.push_back(desktop.Now()); });
    desktop.At(0xFFFFFFF8, [&] { ranAt.push_back(desktop.Now()); });
    desktop.After(0x28, [&] { ranAt.push_back(desktop.Now()); });
    desktop.AdvanceBy(0x30);
    EXPECT_EQ(ranAt, (std::vector<Tick>{0xFFFFFFF8, 0x10, 0x18}));
    EXPECT_EQ(desktop.Now(), 0x20u);
    EXPECT_EQ(TicksBetween(0xFFFFFFF0, desktop.TickCount()), 0x30u);
}

TEST_F(SimInputTest, PauseDeliversNothingAndPumpDoesNotMoveTheClock) {
    WatchKeyboard();
    int ran = 0;
    desktop.After(50, [&] { ++ran; });
    const Tick sent = desktop.Now();
    desktop.SendKeyboardInput('A', 0x1E, 0);

    desktop.PumpMessages();
    EXPECT_EQ(desktop.Now(), sent);
    ASSERT_EQ(keys.size(), 1u);  // queued input is delivered by the pump
    EXPECT_EQ(ran, 0);           // the action is not due yet

    desktop.Pause(50);
    EXPECT_EQ(ran, 0);  // a pause processes no messages
    desktop.PumpMessages();
    EXPECT_EQ(ran, 1);

    const auto& e = keys[0];
    EXPECT_EQ(e.vkCode, static_cast<std::uint32_t>('A'));
    EXPECT_EQ(e.scanCode, 0x1Eu);
    EXPECT_EQ(e.flags, llkhf::Injected);
    EXPECT_EQ(e.time, sent);
    EXPECT_EQ(desktop.Log().Lines(),
              (std::vector<std::string>{"t=1000 InstallHook 4096 \"WH_KEYBOARD_LL\"",
                                        "t=1000 SendInput 65 30 0", "t=1000 Pause 50"}));
}

TEST_F(SimInputTest, AdvanceRunsEachActionAtItsOwnTime) {
    std::vector<Tick> ranAt;
    desktop.After(30, [&] { ranAt.push_back(desktop.Now()); });
    desktop.After(10, [&] {
        ranAt.push_back(desktop.Now());
        desktop.After(5, [&] { ranAt.push_back(desktop.Now()); });  // scheduled from inside an action
    });
    desktop.AdvanceBy(100);
    EXPECT_EQ(ranAt, (std::vector<Tick>{1010, 1015, 1030}));
    EXPECT_EQ(desktop.Now(), 1100u);
}

TEST_F(SimInputTest, ChangesHappenDuringAPauseWhileActionsWaitForThePump) {
    WatchKeyboard();
    WindowHandle appeared = 0;
    bool actionRan = false;
    desktop.ChangeAfter(3000, [&] {
        appeared = desktop.CreateTopLevelWindow({.caption = "Late"});
        desktop.UserKeyDown('K');  // hardware input: states now, hooks at the next pump
    });
    desktop.After(3000, [&] { actionRan = true; });

    desktop.Pause(7000);
    ASSERT_NE(appeared, 0u);
    EXPECT_EQ(desktop.Log().OfKind(EntryKind::WindowCreated).at(0).time, 4000u);
    EXPECT_LT(desktop.AsyncKeyState('K'), 0);
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(actionRan);

    desktop.PumpMessages();
    EXPECT_TRUE(actionRan);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].time, 4000u);
    EXPECT_EQ(keys[0].foregroundWindow, appeared);
}

TEST_F(SimInputTest, AHookThatPumpsReceivesTheNextEventsNested) {
    std::vector<std::string> trace;
    int depth = 0;
    desktop.InstallMouseHook([&](const MouseHookEvent& e) {
        trace.push_back("enter " + std::to_string(e.pt.x) + " depth " + std::to_string(++depth));
        desktop.PumpMessages();
        trace.push_back("leave " + std::to_string(e.pt.x));
        --depth;
    });
    desktop.SetCursorPosition({1, 1});
    desktop.SetCursorPosition({2, 2});
    desktop.SetCursorPosition({3, 3});
    desktop.PumpMessages();
    EXPECT_EQ(trace, (std::vector<std::string>{"enter 1 depth 1", "enter 2 depth 2", "enter 3 depth 3",
                                               "leave 3", "leave 2", "leave 1"}));
}

TEST_F(SimInputTest, AUserActionDeliversWhatWasPendingFirst) {
    WatchKeyboard();
    desktop.SendKeyboardInput('A', 0x1E, 0);
    desktop.Pause(20);
    desktop.UserTypeKey('B');
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].vkCode, static_cast<std::uint32_t>('A'));
    EXPECT_EQ(keys[0].flags, llkhf::Injected);
    EXPECT_EQ(keys[0].time, 1000u);
    EXPECT_EQ(keys[1].vkCode, static_cast<std::uint32_t>('B'));
    EXPECT_EQ(keys[1].time, 1020u);
    EXPECT_EQ(keys[2].flags, llkhf::Up);
}

TEST_F(SimInputTest, ScanCodesFollowAUsKeyboard) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {'Q', 0x10},       {'P', 0x19},    {'A', 0x1E}, {'L', 0x26},        {'Z', 0x2C},
        {'M', 0x32},       {'1', 0x02},    {'0', 0x0B}, {vk::Escape, 0x01}, {vk::Return, 0x1C},
        {vk::Space, 0x39}, {vk::F4, 0x3E}, {0xFF, 0},
    };
    for (const auto& [key, scan] : cases) EXPECT_EQ(desktop.ScanCodeOf(key), scan) << key;
}

TEST_F(SimInputTest, AsyncStateReportsAPressSinceTheLastQueryOnce) {
    struct Step {
        const char* what;
        std::function<void(SimDesktop&)> act;
        std::uint16_t asyncBits;
    };
    const Step steps[] = {
        {"untouched", [](SimDesktop&) {}, 0x0000},
        {"typed", [](SimDesktop& d) { d.UserTypeKey(vk::Escape); }, 0x0001},
        {"queried again", [](SimDesktop&) {}, 0x0000},
        {"held", [](SimDesktop& d) { d.UserKeyDown(vk::Escape); }, 0x8001},
        {"still held", [](SimDesktop&) {}, 0x8000},
        {"released", [](SimDesktop& d) { d.UserKeyUp(vk::Escape); }, 0x0000},
        {"injected", [](SimDesktop& d) { d.SendKeyboardInput(vk::Escape, 1, 0); }, 0x8001},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(desktop);
        EXPECT_EQ(static_cast<std::uint16_t>(desktop.AsyncKeyState(vk::Escape)), step.asyncBits);
    }
}

TEST_F(SimInputTest, LockKeysToggleOnEachPress) {
    EXPECT_EQ(desktop.KeyState(vk::Capital), 0);
    desktop.LegacyKeyEvent(vk::Capital, 0, 0);
    EXPECT_EQ(static_cast<std::uint16_t>(desktop.KeyState(vk::Capital)), 0xFF81);  // held and toggled
    desktop.LegacyKeyEvent(vk::Capital, 0, keyeventf::KeyUp);
    EXPECT_EQ(desktop.KeyState(vk::Capital), 1);
    desktop.LegacyKeyEvent(vk::Capital, 0, 0);
    desktop.LegacyKeyEvent(vk::Capital, 0, 0);  // auto-repeat does not toggle back
    desktop.LegacyKeyEvent(vk::Capital, 0, keyeventf::KeyUp);
    EXPECT_EQ(desktop.KeyState(vk::Capital), 0);
}

TEST_F(SimInputTest, AHeldKeyShowsDuringAPauseAndReachesTheHooksAtTheNextPump) {
    WatchKeyboard();
    const Tick start = desktop.Now();
    desktop.HoldKey(vk::Shift, start + 100, start + 300);

    desktop.Pause(200);
    EXPECT_LT(desktop.AsyncKeyState(vk::Shift), 0);  // held
    EXPECT_TRUE(keys.empty());
    desktop.PumpMessages();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].time, start + 100);
    EXPECT_EQ(keys[0].flags, 0u);

    desktop.Pause(200);
    EXPECT_EQ(desktop.AsyncKeyState(vk::Shift), 0);
    desktop.PumpMessages();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1].time, start + 300);
    EXPECT_EQ(keys[1].flags, llkhf::Up);
}

// A typed ESC heard by a keyboard hook ends the pause it falls into at once,
// and the pauses after it while that hook stays; without a hook, or when the
// ESC is injected, the pause runs its time.
TEST_F(SimInputTest, ATypedEscapeHeardByAKeyboardHookEndsThePauseAtOnce) {
    struct Case {
        const char* name;
        bool hook;
        std::function<void(SimDesktop&)> escape;
        std::uint32_t paused;  // until the pause ended
    };
    const Case cases[] = {
        {"typed, hooked", true, [](SimDesktop& d) { d.UserKeyDown(vk::Escape); }, 100},
        {"released, hooked", true, [](SimDesktop& d) { d.UserKeyUp(vk::Escape); }, 100},
        {"typed, no hook", false, [](SimDesktop& d) { d.UserKeyDown(vk::Escape); }, 2147483647u},
        {"injected, hooked", true, [](SimDesktop& d) { d.SendKeyboardInput(vk::Escape, 1, 0); }, 2147483647u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimDesktop fresh;
        const HookHandle hook = c.hook ? fresh.InstallKeyboardHook([](const KeyboardHookEvent&) {}) : 0;
        const Tick start = fresh.Now();
        fresh.ChangeAfter(100, [&] { c.escape(fresh); });
        fresh.Pause(2147483647u);
        EXPECT_EQ(fresh.Now() - start, c.paused);
        if (!c.hook) continue;
        fresh.Pause(500);
        EXPECT_EQ(fresh.Now() - start, c.paused == 100 ? 100u : c.paused + 500) << "the pause after it";
        fresh.RemoveHook(hook);
        fresh.InstallKeyboardHook([](const KeyboardHookEvent&) {});
        const Tick again = fresh.Now();
        fresh.Pause(500);
        EXPECT_EQ(fresh.Now() - again, 500u) << "a new hook has heard no ESC yet";
    }
}

TEST_F(SimInputTest, HooksSeeOnlyInputMadeWhileTheyWereInstalled) {
    desktop.SendKeyboardInput('B', 0x30, 0);  // before any hook
    int first = 0, second = 0;
    HookHandle secondHook = 0;
    const HookHandle firstHook = desktop.InstallKeyboardHook([&](const KeyboardHookEvent&) {
        ++first;
        desktop.RemoveHook(secondHook);  // removing another hook mid-delivery is safe
    });
    secondHook = desktop.InstallKeyboardHook([&](const KeyboardHookEvent&) { ++second; });
    desktop.SendKeyboardInput('C', 0x2E, 0);
    desktop.SendKeyboardInput('C', 0x2E, keyeventf::KeyUp);
    desktop.PumpMessages();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);  // the newest hook runs first, then is removed

    EXPECT_TRUE(desktop.RemoveHook(firstHook));
    EXPECT_FALSE(desktop.RemoveHook(firstHook));
    EXPECT_FALSE(desktop.RemoveHook(0xDEAD));
    desktop.UserTypeKey('D');
    EXPECT_EQ(first, 2);

    desktop.FailHookInstallation(true);
    EXPECT_EQ(desktop.InstallMouseHook([](const MouseHookEvent&) {}), 0u);
    EXPECT_EQ(desktop.InstalledMouseHooks(), 0u);
}

TEST_F(SimInputTest, UserInputCarriesTheWindowsOfItsMoment) {
    WatchKeyboard();
    WatchMouse();
    const WindowHandle back = desktop.CreateTopLevelWindow({.caption = "Back", .rect = {0, 0, 400, 400}});
    const WindowHandle front =
        desktop.CreateTopLevelWindow({.caption = "Front", .rect = {200, 200, 600, 600}});
    ASSERT_EQ(desktop.ForegroundWindow(), front);

    desktop.UserTypeKey('A');
    desktop.UserMouseButton(wm::LButtonDown, {50, 50});  // activates the window clicked
    desktop.UserTypeKey('B');
    desktop.UserMoveMouse({60, 60});  // a move concerns no window, as on Win32

    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].foregroundWindow, front);
    EXPECT_EQ(keys[2].foregroundWindow, back);
    EXPECT_EQ(keys[2].flags, 0u);
    ASSERT_EQ(mice.size(), 2u);
    EXPECT_EQ(mice[0].message, wm::LButtonDown);
    EXPECT_EQ(mice[0].windowAtPoint, back);
    EXPECT_EQ(mice[0].flags, 0u);
    EXPECT_EQ(mice[1].message, wm::MouseMove);
    EXPECT_EQ(mice[1].windowAtPoint, 0u);
    EXPECT_EQ(desktop.ZOrder().front(), back);
    EXPECT_EQ(desktop.TextArrivedIn(front), "a");
    EXPECT_EQ(desktop.TextArrivedIn(back), "b");
}

TEST_F(SimInputTest, InputAimedAtAProgramWithHigherRightsIsDroppedAndSaysSo) {
    WatchKeyboard();
    WatchMouse();
    const Application admin = desktop.StartApplication(
        "C:\\Tools\\admin.exe", {.caption = "Admin", .className = "AdminClass", .rect = {0, 0, 400, 300}});
    const WindowHandle plain = desktop.CreateTopLevelWindow({.caption = "Plain", .rect = {500, 0, 900, 300}});
    desktop.RunWithHigherRights(admin.process);
    desktop.SetForegroundByUser(admin.window);
    desktop.SetCursorPosition({100, 100});
    EXPECT_FALSE(desktop.SendKeyboardInput('A', 0x1E, 0));
    EXPECT_FALSE(desktop.LegacyMouseEvent(mouseeventf::LeftDown, 0, 0)) << "the cursor is over the window";
    desktop.SetCursorPosition({600, 100});
    EXPECT_FALSE(desktop.SendKeyboardInput('B', 0x30, 0)) << "keys go to the window in front";
    desktop.PumpMessages();
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(mice.size(), 2u) << "only the cursor's moves";
    EXPECT_GE(desktop.KeyState('A'), 0);
    EXPECT_GE(desktop.KeyState(vk::LButton), 0);
    EXPECT_EQ(desktop.TextArrivedIn(admin.window), "");

    // The user's own input still reaches it, and input to other programs is taken.
    desktop.UserTypeKey('C');
    EXPECT_EQ(desktop.TextArrivedIn(admin.window), "c");
    desktop.SetForegroundByUser(plain);
    EXPECT_TRUE(desktop.SendKeyboardInput('D', 0x20, 0));
    EXPECT_TRUE(desktop.LegacyMouseEvent(mouseeventf::LeftDown, 0, 0));
}

TEST_F(SimInputTest, InjectedButtonsFollowSwappedButtonsAndMoveNothing) {
    WatchMouse();
    desktop.SetCursorPosition({300, 200});
    desktop.SetSystemMetric(sm::SwapButton, 1);
    desktop.LegacyMouseEvent(mouseeventf::LeftDown, 300, 200);
    desktop.LegacyMouseEvent(mouseeventf::RightUp, 300, 200);
    desktop.SetSystemMetric(sm::SwapButton, 0);
    desktop.LegacyMouseEvent(mouseeventf::MiddleDown, 5, 5);
    desktop.LegacyMouseEvent(mouseeventf::Move | mouseeventf::Absolute, 32768, 32768);
    desktop.PumpMessages();

    const std::vector<std::uint32_t> expected{wm::MouseMove, wm::RButtonDown, wm::LButtonUp, wm::MButtonDown,
                                              wm::MouseMove};
    ASSERT_EQ(mice.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mice[i].message, expected[i]);
        EXPECT_EQ(mice[i].flags, llmhf::Injected);
    }
    EXPECT_EQ(mice[3].pt, (Point{300, 200}));  // a button action without MOUSEEVENTF_MOVE stays put
    EXPECT_EQ(mice[4].pt, (Point{512, 384}));
    EXPECT_EQ(desktop.CursorPosition(), (Point{512, 384}));
}

TEST_F(SimInputTest, KeysTypeTextIntoTheForegroundWindow) {
    const WindowHandle editor =
        desktop.CreateTopLevelWindow({.caption = "Untitled - Notepad", .className = "Notepad"});
    for (const auto& [vkey, up] : std::vector<std::pair<std::uint16_t, bool>>{{vk::Shift, false},
                                                                              {'H', false},
                                                                              {'H', true},
                                                                              {vk::Shift, true},
                                                                              {'I', false},
                                                                              {'X', false},
                                                                              {vk::Back, false},
                                                                              {'1', false},
                                                                              {vk::Space, false},
                                                                              {vk::Capital, false},
                                                                              {vk::Capital, true},
                                                                              {'O', false},
                                                                              {vk::Return, false}})
        desktop.SendKeyboardInput(vkey, static_cast<std::uint16_t>(desktop.ScanCodeOf(vkey)),
                                  up ? keyeventf::KeyUp : 0);
    EXPECT_EQ(desktop.TextArrivedIn(editor), "Hi1 O\n");
    EXPECT_TRUE(desktop.KeysArrivedIn(editor).front().injected);
}

TEST_F(SimInputTest, TypedTextArrivesAsKeysWithShiftWhereNeeded) {
    WatchKeyboard();
    const WindowHandle editor = desktop.CreateTopLevelWindow({.caption = "Editor"});
    const std::string text = "Hi, you! 42 [ok]?\n\tDone";
    desktop.UserTypeText(text);
    EXPECT_EQ(desktop.TextArrivedIn(editor), text);
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(keys[0].vkCode, vk::Shift);  // 'H'
    EXPECT_EQ(keys[1].vkCode, static_cast<std::uint32_t>('H'));
    EXPECT_EQ(keys[3].flags, llkhf::Up);
    EXPECT_THROW(desktop.UserTypeText("\xE9"), std::logic_error);
}

}  // namespace
}  // namespace dexlane::sim
