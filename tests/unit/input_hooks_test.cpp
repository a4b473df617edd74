// The input hooks on the simulated desktop: which input reaches the recorder,
// the ESC watch, the "Record Mouse Move" option, installation and removal, the
// lock-key snapshot, and input delivered nested while another is recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_fixture.h"

namespace dexlane::recording_test {
namespace {

TEST_F(RecordingTest, ButtonMessagesBecomeTheirButtonActionsAndWheelsAndXButtonsTheirPointerEvents) {
    const Point at{200, 200};
    OpenWindow("Untitled - Notepad", "Notepad", {0, 0, 400, 400});
    StartRecording();
    const struct {
        std::uint32_t message;
        std::int32_t left, middle, right;
    } buttons[] = {
        {wm::LButtonDown, 1, 0, 0}, {wm::LButtonUp, 2, 0, 0},   {wm::RButtonDown, 0, 0, 1},
        {wm::RButtonUp, 0, 0, 2},   {wm::MButtonDown, 0, 1, 0}, {wm::MButtonUp, 0, 2, 0},
    };
    Records expected;
    for (const auto& b : buttons) {
        desktop.AdvanceBy(10);
        desktop.UserMouseButton(b.message, at);
        expected.Mouse(1, at.x, at.y, b.left, b.middle, b.right, 10);
        desktop.AdvanceBy(5);
        desktop.UserWheel(-360, at);
        desktop.UserXButton(true, 2, at);
        desktop.UserXButton(false, 2, at);
        expected.Pointer(1, 'W', at, -360, 5).Pointer(1, 'D', at, 2, 0).Pointer(1, 'U', at, 2, 0);
    }
    MouseHookEvent horizontalWheel;
    horizontalWheel.message = wm::MouseHWheel;
    horizontalWheel.pt = at;
    horizontalWheel.mouseData = static_cast<std::uint32_t>(static_cast<std::uint16_t>(240)) << 16;
    horizontalWheel.windowAtPoint = desktop.WindowAtPoint(at);
    horizontalWheel.seen = desktop.SeeRootOf(horizontalWheel.windowAtPoint);
    horizontalWheel.time = desktop.Now();
    hooks.MouseHookProc(horizontalWheel);
    expected.Pointer(1, 'H', at, 240, 0);
    MouseHookEvent notAnAction;
    notAnAction.code = 1;
    notAnAction.message = wm::LButtonDown;
    notAnAction.windowAtPoint = desktop.WindowAtPoint(at);
    notAnAction.time = desktop.Now();
    hooks.MouseHookProc(notAnAction);

    EXPECT_RECORDS(StopWindowForm(), expected);
}

TEST_F(RecordingTest, DoubleClickIsTwoPressesAndTwoReleases) {
    OpenWindow("Untitled - Notepad", "Notepad", {0, 0, 400, 400});
    StartRecording();
    desktop.UserClick({30, 40});
    desktop.AdvanceBy(120);
    desktop.UserClick({30, 40});
    EXPECT_RECORDS(StopWindowForm(), Records()
                                         .Mouse(1, 30, 40, 1, 0, 0, 0)
                                         .Mouse(1, 30, 40, 2, 0, 0, 0)
                                         .Mouse(1, 30, 40, 1, 0, 0, 120)
                                         .Mouse(1, 30, 40, 2, 0, 0, 0));
}

TEST_F(RecordingTest, MovesFollowTheRecordMouseMoveCheckMarkAndButtonsDoNot) {
    OpenWindow("Untitled - Notepad", "Notepad", {0, 0, 400, 400});
    ASSERT_TRUE(classic.mnuRecordMouseMove.Checked());
    StartRecording();
    desktop.AdvanceBy(10);
    desktop.UserMoveMouse({1, 2});
    classic.mnuRecordMouseMove.Click();
    desktop.AdvanceBy(10);
    desktop.UserMoveMouse({3, 4});
    desktop.UserMouseButton(wm::LButtonDown, {5, 6});
    classic.mnuRecordMouseMove.Click();
    desktop.AdvanceBy(10);
    desktop.UserMoveMouse({7, 8});

    EXPECT_RECORDS(StopWindowForm(), Records()
                                         .Mouse(kWindowIdMouseMove, 1, 2, 0, 0, 0, 10)
                                         .Mouse(1, 5, 6, 1, 0, 0, 10)
                                         .Mouse(kWindowIdMouseMove, 7, 8, 0, 0, 0, 10));
}

// ESC in both modes of the keyboard hook, typed by the user or injected by a
// program (as the playback's own replay of a recorded ESC is).
struct EscapeCase {
    const char* name;
    bool playback;
    bool injected;
    std::uint32_t key;
    bool escapePlay;
};

const EscapeCase kEscapeCases[] = {
    {"TypedDuringRecording", false, false, vk::Escape, true},
    {"InjectedDuringRecording", false, true, vk::Escape, false},
    {"TypedDuringPlayback", true, false, vk::Escape, true},
    {"InjectedDuringPlayback", true, true, vk::Escape, false},
    {"OtherKeyDuringPlayback", true, false, 'A', false},
};

class RecordingEscapeTest : public RecordingTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(RecordingEscapeTest, OnlyATypedEscapeRequestsTheStopAndOnlyARecordingRecordsKeys) {
    const EscapeCase& c = GetParam();
    OpenWindow("Untitled - Notepad");
    StartRecording();
    if (c.playback) {
        hooks.RemoveMouseHook();  // a playback runs with the keyboard hook alone
        state.PlaybackActive = true;
    }
    desktop.AdvanceBy(30);
    if (c.injected) {
        const auto scan = static_cast<std::uint16_t>(desktop.ScanCodeOf(c.key));
        desktop.SendKeyboardInput(static_cast<std::uint16_t>(c.key), scan, 0);
        desktop.PumpMessages();
        EXPECT_EQ(hooks.EscapeTyped(), c.escapePlay) << "on the press";
        desktop.SendKeyboardInput(static_cast<std::uint16_t>(c.key), scan, keyeventf::KeyUp);
        desktop.PumpMessages();
    } else {
        desktop.UserKeyDown(c.key);
        EXPECT_EQ(hooks.EscapeTyped(), c.escapePlay) << "on the press";
        desktop.UserKeyUp(c.key);
    }
    EXPECT_EQ(hooks.EscapeTyped(), c.escapePlay);

    // A recording goes on after ESC and records it like any key; keys from
    // other programs are recorded too.
    const std::int32_t key = static_cast<std::int32_t>(c.key);
    const Records expected = c.playback ? Records() : Records().Key(1, key, 0, 30).Key(1, key, 1, 0);
    EXPECT_RECORDS(StopWindowForm(), expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, RecordingEscapeTest, ::testing::ValuesIn(kEscapeCases),
                         [](const ::testing::TestParamInfo<EscapeCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(RecordingTest, KeyAndMouseInputDeliveredNestedIsRecordedInTheOrderItHappened) {
    const WindowHandle notepad = OpenWindow("Untitled - Notepad", "Notepad", {0, 0, 400, 400});
    // An observer hook sees whether the mouse press arrives while the key
    // before it is still being recorded.
    bool pressArrivedDuringKeyRecording = false;
    StartRecording();
    desktop.InstallMouseHook([&](const MouseHookEvent& event) {
        if (event.message == wm::LButtonDown && hooks.RecordingKeyEvent())
            pressArrivedDuringKeyRecording = true;
    });

    // The key goes down and up while the program is blocked; its hook calls and
    // the press that follows all wait for the next time messages are processed.
    const Tick t = desktop.Now();
    desktop.HoldKey('H', t + 10, t + 30);
    desktop.Pause(40);
    desktop.UserMouseButton(wm::LButtonDown, {50, 60});

    EXPECT_TRUE(pressArrivedDuringKeyRecording);
    EXPECT_RECORDS(StopWindowForm(),
                   Records().Key(1, 'H', 0, 10).Key(1, 'H', 1, 20).Mouse(1, 50, 60, 1, 0, 0, 10));
    ASSERT_EQ(recorder.RecordedWindowCount(), 1);
    EXPECT_EQ(recorder.RecordedWindows()[0].TopLevelWindowHandle, notepad);
}

TEST_F(RecordingTest, KeysDeliveredNestedIntoAMouseRecordingComeAfterIt) {
    OpenWindow("Untitled - Notepad", "Notepad", {0, 0, 400, 400});
    StartRecording();
    desktop.AdvanceBy(5);
    desktop.SetCursorPosition({70, 80});
    desktop.PumpMessages();  // the injected move
    // An injected press at the cursor, then keys, all waiting for the next pump.
    desktop.LegacyMouseEvent(mouseeventf::LeftDown, 0, 0);
    const Tick t = desktop.Now();
    desktop.HoldKey('J', t + 15, t + 25);
    desktop.Pause(30);
    desktop.PumpMessages();

    EXPECT_RECORDS(StopWindowForm(), Records()
                                         .Mouse(kWindowIdMouseMove, 70, 80, 0, 0, 0, 5)
                                         .Mouse(1, 70, 80, 1, 0, 0, 0)
                                         .Key(1, 'J', 0, 15)
                                         .Key(1, 'J', 1, 10));
}

TEST_F(RecordingTest, ABurstOfWaitingInputIsRecordedWholeWithoutNestingDeeper) {
    // Input piles up while the program is busy (a window that is slow to give
    // its caption, say); each hook call processes messages, so the pile must
    // not turn into one nested call per input.
    OpenWindow("Untitled - Notepad");
    StartRecording();
    constexpr int kInputs = 20000;
    Records expected;
    for (int i = 0; i < kInputs; ++i) {
        if (i % 4 == 3) {
            desktop.SendKeyboardInput('K', 0, 0);
            expected.Key(1, 'K', 0, 0);
        } else {
            desktop.SetCursorPosition({i % 1000, 300});
            expected.Mouse(kWindowIdMouseMove, i % 1000, 300, 0, 0, 0, 0);
        }
    }
    desktop.PumpMessages();
    EXPECT_RECORDS(StopWindowForm(), expected);
}

TEST_F(RecordingTest, EveryInputProcessesMessagesWhereTheRecordingWaitsForTheDesktop) {
    // The mouse hook processes messages first; the recorder again before a
    // button action is identified, before the window table is searched and
    // before a caption is read. The keyboard hook itself does not.
    const WindowHandle notepad = OpenWindow("Untitled - Notepad", "Notepad", {0, 0, 400, 400});
    const WindowHandle other = OpenWindow("Other", "WordPadClass", {500, 0, 900, 400});
    const sim::ShellSurfaces shell = desktop.CreateShellSurfaces();
    classic.Show();
    StartRecording();

    enum class Hook { Mouse, Keyboard };
    struct Case {
        const char* name;
        Hook hook;
        std::uint32_t messageOrKey;
        WindowHandle window;  // under the pointer, or in the foreground
        int pumps;
        std::int32_t code = kHookAction;
    };
    const Case cases[] = {
        {"move", Hook::Mouse, wm::MouseMove, 0, 2},
        {"wheel on the desktop", Hook::Mouse, wm::MouseWheel, shell.desktopIcons, 2},
        {"call that is no action", Hook::Mouse, wm::LButtonDown, notepad, 0, 1},
        {"press in a new window", Hook::Mouse, wm::LButtonDown, notepad, 4},
        {"release: the caption is read again", Hook::Mouse, wm::LButtonUp, notepad, 4},
        {"press: the caption is frozen", Hook::Mouse, wm::LButtonDown, notepad, 3},
        {"key in that window", Hook::Keyboard, 'A', notepad, 1},
        {"key in a new window", Hook::Keyboard, 'B', other, 2},
        {"press on the desktop", Hook::Mouse, wm::LButtonDown, shell.desktopIcons, 2},
        {"press on a task button", Hook::Mouse, wm::LButtonDown, shell.taskButtons, 2},
        {"press on Dexlane's window", Hook::Mouse, wm::LButtonDown, classic.Window(), 2},
        {"key in Dexlane's window", Hook::Keyboard, 'C', classic.Window(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = desktop.pumps;
        if (c.hook == Hook::Mouse) {
            MouseHookEvent event;
            event.code = c.code;
            event.message = c.messageOrKey;
            event.windowAtPoint = c.window;
            event.seen = desktop.SeeRootOf(c.window);
            event.time = desktop.Now();
            hooks.MouseHookProc(event);
        } else {
            KeyboardHookEvent event;
            event.vkCode = c.messageOrKey;
            event.foregroundWindow = c.window;
            event.seen = desktop.SeeRootOf(c.window);
            event.time = desktop.Now();
            hooks.KeyboardHookProc(event);
        }
        EXPECT_EQ(desktop.pumps - before, c.pumps);
    }
    StopWindowForm();
    EXPECT_EQ(recorder.RecordedWindowCount(), 2);
}

TEST_F(RecordingTest, HooksThatCannotBeInstalledCaptureNothingAndRemoveNothing) {
    // Another program's hooks, which the removal of the failed ones must leave alone.
    desktop.InstallMouseHook([](const MouseHookEvent&) {});
    desktop.InstallKeyboardHook([](const KeyboardHookEvent&) {});
    desktop.FailHookInstallation(true);
    OpenWindow("Untitled - Notepad");
    StartRecording();
    EXPECT_EQ(hooks.MouseHookHandle(), 0u);
    EXPECT_FALSE(hooks.IsKeyboardHookInstalled());
    desktop.UserTypeKey(vk::Escape);
    desktop.UserClick({150, 150});
    EXPECT_FALSE(hooks.EscapeTyped());
    EXPECT_EQ(StopWindowForm(), "");
    EXPECT_EQ(desktop.InstalledMouseHooks(), 1u);
    EXPECT_EQ(desktop.InstalledKeyboardHooks(), 1u);
}

TEST_F(RecordingTest, RemovingTheHooksAgainIsHarmlessAndNothingIsCapturedAfterwards) {
    OpenWindow("Untitled - Notepad");
    StartRecording();
    EXPECT_EQ(desktop.InstalledMouseHooks(), 1u);
    EXPECT_EQ(desktop.InstalledKeyboardHooks(), 1u);
    const std::string bytes = StopWindowForm();
    EXPECT_EQ(desktop.InstalledMouseHooks(), 0u);
    EXPECT_EQ(desktop.InstalledKeyboardHooks(), 0u);
    // Program end removes both once more.
    hooks.RemoveMouseHook();
    hooks.RemoveKeyboardHook();
    desktop.UserTypeKey(vk::Escape);
    EXPECT_FALSE(hooks.EscapeTyped());
    EXPECT_EQ(bytes, "");

    // A playback later installs the keyboard hook anew.
    state.PlaybackActive = true;
    hooks.InstallKeyboardHook();
    desktop.UserKeyDown(vk::Escape);
    EXPECT_TRUE(hooks.EscapeTyped());
    hooks.RemoveKeyboardHook();
    EXPECT_EQ(desktop.InstalledKeyboardHooks(), 0u);
}

TEST_F(RecordingTest, HooksStillInstalledGoWithTheirOwner) {
    // A recording or playback that never removed its hooks must not leave the
    // desktop calling into an object that is gone.
    OpenWindow("Untitled - Notepad");
    {
        AppState otherState;
        InputHooks other{desktop, otherState, recorder,
                         [this] { return classic.mnuRecordMouseMove.Checked(); }};
        other.InstallKeyboardHook();
        other.InstallMouseHook();
        ASSERT_EQ(desktop.InstalledMouseHooks(), 1u);
        ASSERT_EQ(desktop.InstalledKeyboardHooks(), 1u);
    }
    EXPECT_EQ(desktop.InstalledMouseHooks(), 0u);
    EXPECT_EQ(desktop.InstalledKeyboardHooks(), 0u);
    desktop.UserClick({150, 150});
    desktop.UserTypeKey('A');
}

TEST_F(RecordingTest, InstallingAHookAgainReplacesTheEarlierInstallation) {
    OpenWindow("Untitled - Notepad");
    StartRecording();
    hooks.InstallMouseHook();
    hooks.InstallKeyboardHook();
    EXPECT_EQ(desktop.InstalledMouseHooks(), 1u);
    EXPECT_EQ(desktop.InstalledKeyboardHooks(), 1u);
    desktop.UserMoveMouse({5, 5});
    desktop.UserKeyDown('R');
    EXPECT_RECORDS(StopWindowForm(), Records().Mouse(kWindowIdMouseMove, 5, 5, 0, 0, 0, 0).Key(1, 'R', 0, 0));
    EXPECT_EQ(desktop.InstalledMouseHooks(), 0u);
    EXPECT_EQ(desktop.InstalledKeyboardHooks(), 0u);
}

TEST_F(RecordingTest, LockKeySnapshotCountsEverySetBit) {
    const struct {
        const char* name;
        bool capsToggled, capsHeld, numToggled;
        bool capsOn, numOn;
    } cases[] = {
        {"both off", false, false, false, false, false},
        {"caps toggled", true, false, false, true, false},
        {"num toggled", false, false, true, false, true},
        {"caps held down", false, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.SetToggled(vk::Capital, c.capsToggled);
        desktop.SetToggled(vk::NumLock, c.numToggled);
        if (c.capsHeld) {
            desktop.UserKeyDown(vk::Capital);  // pressing toggles it on the way
            desktop.SetToggled(vk::Capital, false);
        }
        hooks.CaptureLockKeyStates();
        EXPECT_EQ(hooks.CapsLockOn(), c.capsOn);
        EXPECT_EQ(hooks.NumLockOn(), c.numOn);
        if (c.capsHeld) desktop.UserKeyUp(vk::Capital);
    }
}

}  // namespace
}  // namespace dexlane::recording_test
