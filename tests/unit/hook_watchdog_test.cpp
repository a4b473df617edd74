// The hook watchdog on the simulated desktop: the simulated system drops a
// hook without a word, as Windows does with a hook that was too slow, and the
// watchdog must notice from the last-input time and install the hooks again,
// without ever doing so while the hooks hear everything.
#include "recording/hook_watchdog.h"

#include <gtest/gtest.h>

#include "recording_fixture.h"

namespace dexlane::recording_test {
namespace {

class HookWatchdogTest : public RecordingTest, public ::testing::WithParamInterface<bool> {
protected:
    // Long enough for two ticks of the watchdog: the first sees unheard input,
    // the second, finding it still unheard, installs the hooks again.
    static constexpr std::uint32_t kDetection = 2 * HookWatchdog::kIntervalMs + 100;

    HookWatchdog watchdog{classic, hooks};
};

TEST_P(HookWatchdogTest, ADroppedHookIsInstalledAgainAndTheRecordingSaysSo) {
    const bool dropMouse = GetParam();
    const WindowHandle notepad = OpenWindow("Untitled - Notepad");
    StartRecording();
    desktop.AdvanceBy(1500);
    desktop.DropHookSilently(dropMouse ? hooks.MouseHookHandle() : hooks.KeyboardHookHandle());
    // Unheard, so lost: a key while the keyboard hook is gone, a move while the mouse hook is.
    if (dropMouse) {
        desktop.UserMoveMouse({5, 5});
    } else {
        desktop.UserTypeKey('A');
    }
    desktop.AdvanceBy(kDetection);
    EXPECT_EQ(hooks.HookReinstallCount(), 1);
    EXPECT_TRUE(recorder.HooksReinstalled());
    EXPECT_EQ(desktop.InstalledMouseHooks(), 1u);
    EXPECT_EQ(desktop.InstalledKeyboardHooks(), 1u);

    // Heard again, each input once, and no further installation.
    desktop.UserTypeKey('B');
    desktop.UserMoveMouse(Inside(notepad));
    desktop.AdvanceBy(3 * HookWatchdog::kIntervalMs);
    EXPECT_EQ(hooks.HookReinstallCount(), 1);
    const Point inside = Inside(notepad);
    EXPECT_RECORDS(StopWindowForm(), Records()
                                         .Key(1, 'B', 0, 1500 + kDetection)
                                         .Key(1, 'B', 1, 0)
                                         .Mouse(-10, inside.x, inside.y, 0, 0, 0, 0));

    // The next recording starts with a clean outcome.
    StartRecording();
    EXPECT_FALSE(recorder.HooksReinstalled());
    StopWindowForm();
}

INSTANTIATE_TEST_SUITE_P(Hooks, HookWatchdogTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "MouseDropped" : "KeyboardDropped"; });

TEST_F(RecordingTest, HooksThatHearEverythingAreLeftAlone) {
    HookWatchdog watchdog{classic, hooks};
    const WindowHandle notepad = OpenWindow("Untitled - Notepad");
    StartRecording();
    // Input in every gap, input just before and just after the ticks, and input
    // that comes while the program is blocked and reaches the hooks only later.
    for (std::uint32_t step = 0; step < 40; ++step) {
        desktop.AdvanceBy(step % 7 == 0 ? HookWatchdog::kIntervalMs - 1 : 233);
        if (step % 2 == 0) desktop.UserTypeKey('A' + step % 26);
        if (step % 3 == 0) desktop.UserMoveMouse(Inside(notepad));
        if (step % 5 == 0) {
            desktop.HoldKey('Z', desktop.Now() + 100, desktop.Now() + 200);
            desktop.Pause(1500);
            desktop.PumpMessages();
        }
    }
    desktop.AdvanceBy(5 * HookWatchdog::kIntervalMs);
    EXPECT_EQ(hooks.HookReinstallCount(), 0);
    EXPECT_FALSE(recorder.HooksReinstalled());
    EXPECT_NE(StopWindowForm(), "");
    // Without hooks there is nothing to watch, and nothing is installed.
    desktop.UserTypeKey('Q');
    desktop.AdvanceBy(5 * HookWatchdog::kIntervalMs);
    EXPECT_EQ(desktop.InstalledMouseHooks() + desktop.InstalledKeyboardHooks(), 0u);
}

TEST_F(RecordingTest, APlaybacksEscWatchIsInstalledAgainWhenDropped) {
    HookWatchdog watchdog{classic, hooks};
    const WindowHandle notepad = OpenWindow("Untitled - Notepad");
    state.PlaybackActive = true;
    hooks.InstallKeyboardHook();
    desktop.AdvanceBy(HookWatchdog::kIntervalMs + 10);
    // The keyboard hook never hears the mouse: a hook beside it notes mouse input, and records nothing.
    EXPECT_EQ(desktop.InstalledMouseHooks(), 1u);
    for (int i = 0; i < 10; ++i) {
        desktop.UserMoveMouse({10 + i, 10});
        desktop.UserClick(Inside(notepad));
        desktop.AdvanceBy(700);
    }
    EXPECT_EQ(hooks.HookReinstallCount(), 0);

    desktop.DropHookSilently(hooks.KeyboardHookHandle());
    desktop.UserTypeKey(vk::Escape);
    EXPECT_FALSE(hooks.EscapeTyped()) << "deaf while the hook is gone";
    desktop.AdvanceBy(2 * HookWatchdog::kIntervalMs + 100);
    EXPECT_EQ(hooks.HookReinstallCount(), 1);
    desktop.UserTypeKey(vk::Escape);
    EXPECT_TRUE(hooks.EscapeTyped());

    // The end of the playback removes the keyboard hook and the one beside it.
    hooks.RemoveKeyboardHook();
    state.PlaybackActive = false;
    EXPECT_EQ(desktop.InstalledMouseHooks() + desktop.InstalledKeyboardHooks(), 0u);
}

}  // namespace
}  // namespace dexlane::recording_test
