// What a saved recording tells the user about input it may have missed.
#include <gtest/gtest.h>

#include "recording/hook_watchdog.h"
#include "recording_control_fixture.h"

namespace dexlane::recording_control_test {
namespace {

TEST_F(RecordingControlTest, ASavedRecordingWhoseHooksWereDroppedSaysThatInputIsMissing) {
    HookWatchdog watchdog{classic, hooks};
    classic.Show();
    OpenNotepad();
    toolkit.Click(classic.newButton);
    desktop.AdvanceBy(300);
    desktop.UserTypeKey('H');
    desktop.DropHookSilently(hooks.KeyboardHookHandle());
    desktop.AdvanceBy(200);
    desktop.UserTypeKey('I');
    desktop.AdvanceBy(2 * HookWatchdog::kIntervalMs + 100);
    desktop.UserTypeKey('J');
    AnswerSaveDialog({{.name = "with a gap"}});
    ClickStop();

    ASSERT_TRUE(Saved("with a gap.dxln"));
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_NE(MessageTexts()[0].find("missing from the recording"), std::string::npos) << MessageTexts()[0];

    // A recording that heard everything says nothing of the kind.
    toolkit.Click(classic.newButton);
    desktop.AdvanceBy(3 * HookWatchdog::kIntervalMs);
    desktop.UserTypeKey('K');
    AnswerSaveDialog({{.name = "whole"}});
    ClickStop();
    ASSERT_TRUE(Saved("whole.dxln"));
    EXPECT_EQ(MessageTexts().size(), 1u);
}

}  // namespace
}  // namespace dexlane::recording_control_test
