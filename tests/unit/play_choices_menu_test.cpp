// The Speed menu of both main windows: the speed checked in both, the Repeat
// dialog, the play commands that use them, and SETTINGS.INI that keeps them.
#include "shell/play_choices_menu.h"

#include "program_fixture.h"
#include "shell/runs_dialog.h"

namespace dexlane::program_testing {
namespace {

class PlayChoicesMenuTest : public ProgramFixture {
protected:
    std::string Setting(const char* key) {
        return desktop.ReadProfileValue(InProgramFolder("SETTINGS.INI"), "Settings", key, "");
    }
    // Answers the Repeat dialog: types each entry and presses Enter, then Esc when asked to.
    void AnswerRepeat(std::vector<std::string> entries, bool escapeAtEnd = false) {
        toolkit.OnModal("RunsDialog", [entries, escapeAtEnd](ui::Form& form, sim::SimToolkit& kit) {
            RunsDialog& dialog = dynamic_cast<RunsDialog&>(form);
            for (const std::string& entry : entries) {
                kit.Type(dialog.runsBox, entry);
                kit.PressEnter(form);
            }
            if (escapeAtEnd) kit.PressEscape(form);
        });
    }
};

TEST_F(PlayChoicesMenuTest, TheSpeedChosenInEitherWindowIsCheckedInBoth) {
    ASSERT_TRUE(program.StartUp());
    for (MainWindow* w : {static_cast<MainWindow*>(&classic), static_cast<MainWindow*>(&aqua)}) {
        EXPECT_TRUE(w->mnuSpeedNormal.Checked());
        EXPECT_FALSE(w->mnuSpeedDouble.Checked());
    }
    aqua.mnuSpeedFourTimes.Click();
    for (MainWindow* w : {static_cast<MainWindow*>(&classic), static_cast<MainWindow*>(&aqua)}) {
        EXPECT_TRUE(w->mnuSpeedFourTimes.Checked());
        EXPECT_FALSE(w->mnuSpeedNormal.Checked());
        EXPECT_FALSE(w->mnuSpeedHalf.Checked());
    }
    EXPECT_EQ(classic.mnuSpeedHalf.Caption(), "&Half Speed");
    EXPECT_EQ(classic.mnuSpeedRepeat.Caption(), "&Repeat...");
}

// Double speed and three runs, chosen in the menu, play the file three times
// in half the recorded pauses, and are there again at the next start.
TEST_F(PlayChoicesMenuTest, ThePlayCommandsPlayWithTheChoicesWhichAreRemembered) {
    StartTarget();
    WorkspaceBuilder file;
    file.Window("Target", "TargetClass").Key(1, 'A', 400);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), PathOf("a.dxln"), file.Bytes()), FileStatus::Ok);
    ASSERT_TRUE(program.StartUp());
    classic.mnuSpeedDouble.Click();
    AnswerRepeat({"0", "3"});  // 0 is refused with a message, 3 is taken
    classic.mnuSpeedRepeat.Click();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Please enter a whole number of runs from 1 to 100000.");

    const std::size_t mark = desktop.Log().Mark();
    toolkit.ChooseListItem(classic.fileList, 0);
    toolkit.Click(classic.openButton);
    EXPECT_EQ(Typed(), "aaa");
    std::vector<std::string> pauses;
    for (const auto& entry : desktop.Log().OfKind(sim::EntryKind::Pause, mark))
        if (entry.numbers.at(0) == 200) pauses.push_back("200");
    EXPECT_EQ(pauses.size(), 3u) << "the recorded 400 ms, halved, once a run";

    toolkit.ClickCloseBox(classic);
    EXPECT_EQ(Setting(kPlaySpeedKey), "2");
    EXPECT_EQ(Setting(kPlayRunsKey), "3");

    sim::SimToolkit nextToolkit{desktop};
    Program next(desktop, nextToolkit);
    desktop.SetCommandLineText("");
    ASSERT_TRUE(next.StartUp());
    EXPECT_TRUE(next.Classic().mnuSpeedDouble.Checked());
    EXPECT_TRUE(next.Aqua().mnuSpeedDouble.Checked());
}

// Esc in the Repeat dialog keeps the runs as they were; values that are none
// of the menu's, or no number, leave the defaults.
TEST_F(PlayChoicesMenuTest, EscapeKeepsTheRunsAndStrangeSettingsLeaveTheDefaults) {
    desktop.WriteProfileValue(InProgramFolder("SETTINGS.INI"), "Settings", kPlaySpeedKey, "3");
    desktop.WriteProfileValue(InProgramFolder("SETTINGS.INI"), "Settings", kPlayRunsKey, "many");
    ASSERT_TRUE(program.StartUp());
    EXPECT_TRUE(classic.mnuSpeedNormal.Checked());
    AnswerRepeat({"12"}, false);
    classic.mnuSpeedRepeat.Click();
    AnswerRepeat({}, true);
    classic.mnuSpeedRepeat.Click();
    toolkit.ClickCloseBox(classic);
    EXPECT_EQ(Setting(kPlayRunsKey), "12");
    EXPECT_EQ(Setting(kPlaySpeedKey), "1");
}

}  // namespace
}  // namespace dexlane::program_testing
