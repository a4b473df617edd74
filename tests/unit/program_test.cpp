// The whole program on the simulated desktop: its start-up and its close,
// seen as a user sees them.
#include "shell/program.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "started_program.h"

namespace dexlane {
namespace {

class ProgramTest : public ::testing::Test {
protected:
    std::string InProgramFolder(const std::string& name) { return JoinPath(desktop.ProgramFolder(), name); }

    sim::SimDesktop desktop;
    sim::SimToolkit toolkit{desktop};
};

TEST_F(ProgramTest, AFirstStartMakesTheFolderAndTheLogWithTheirNoticesAndShowsClassicBasic) {
    Program program(desktop, toolkit);
    ASSERT_TRUE(program.StartUp());

    const auto& boxes = toolkit.MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text,
              "Could not find folder: '" + InProgramFolder("My Macros") + "'. Created a new one.");
    EXPECT_EQ(boxes[1].text,
              "Could not find file: '" + InProgramFolder("dxlnlog.txt") + "'. Created a new one.");
    EXPECT_TRUE(desktop.Files().FolderExists(InProgramFolder("My Macros")));

    EXPECT_TRUE(program.Classic().IsShown());
    EXPECT_FALSE(program.Aqua().IsShown());
    EXPECT_FALSE(program.Classic().fileGrid.Visible());
    EXPECT_FALSE(program.Classic().closeButton.Enabled());
    EXPECT_FALSE(program.Aqua().closeButton.Enabled());
    EXPECT_EQ(program.State().ViewCategory, "Classic");
    EXPECT_EQ(program.State().ViewType, "Basic");
}

TEST_F(ProgramTest, ASecondStartFindsItsFilesListedAndSilent) {
    ASSERT_EQ(desktop.Files().CreateFolder(InProgramFolder("My Macros")), FileStatus::Ok);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), InProgramFolder("dxlnlog.txt"),
                            "b.dxln,1/2/2026 3:04:05 PM,Complete\r\n"),
              FileStatus::Ok);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), InProgramFolder("My Macros\\b.dxln"), ""), FileStatus::Ok);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), InProgramFolder("My Macros\\a.dxln"), ""), FileStatus::Ok);

    Program program(desktop, toolkit);
    ASSERT_TRUE(program.StartUp());
    EXPECT_TRUE(toolkit.MessageBoxes().empty());
    EXPECT_EQ(program.Classic().fileList.Items(), (std::vector<std::string>{"a.dxln", "b.dxln"}));
    EXPECT_EQ(program.Aqua().fileList.Items(), program.Classic().fileList.Items());
    EXPECT_EQ(program.Classic().fileList.ListIndex(), -1);
    EXPECT_EQ(program.Aqua().fileGrid.TextMatrix(2, 2), "Complete");
}

TEST_F(ProgramTest, ClosingTheShownWindowWritesTheSettingsAndOnlyHidesIt) {
    Program program(desktop, toolkit);
    ASSERT_TRUE(StartedUp(program, desktop));
    EXPECT_FALSE(toolkit.ClickCloseBox(program.Classic()));
    EXPECT_FALSE(program.Classic().IsShown());
    EXPECT_FALSE(program.Ended());
    EXPECT_TRUE(desktop.TrayIconShown());
    const std::string ini = InProgramFolder("SETTINGS.INI");
    EXPECT_EQ(desktop.ReadProfileValue(ini, "Settings", "ViewCategory", ""), "Classic");
    EXPECT_EQ(desktop.ReadProfileValue(ini, "Settings", "ViewType", ""), "Basic");
}

TEST_F(ProgramTest, TheStoredAquaLookStartsTranslucentAtTheClassicWindowsPlace) {
    const std::string ini = InProgramFolder("SETTINGS.INI");
    desktop.WriteProfileValue(ini, "Settings", "ViewCategory", "Funky");
    desktop.WriteProfileValue(ini, "Settings", "ViewType", "Advanced");
    Program program(desktop, toolkit);
    ASSERT_TRUE(program.StartUp());

    EXPECT_TRUE(program.Aqua().IsShown());
    EXPECT_FALSE(program.Classic().IsShown());
    EXPECT_EQ(program.Aqua().Alpha(), 229);
    EXPECT_EQ(program.Aqua().LeftTwips(), program.Classic().LeftTwips());
    EXPECT_EQ(program.Aqua().TopTwips(), program.Classic().TopTwips());
    EXPECT_TRUE(program.Aqua().fileGrid.Visible());
    EXPECT_EQ(program.Aqua().HeightTwips(), 2745);
    EXPECT_TRUE(program.Aqua().scheduleButton.Region());
}

// Pruning against lists that could not be built would empty the run log.
TEST_F(ProgramTest, AMacroFolderThatCannotBeUsedEndsTheProgramAndKeepsTheRunLog) {
    const std::string log = "a.dxln,1/2/2026 3:04:05 PM,Complete\r\n";
    ASSERT_EQ(WriteAllBytes(desktop.Files(), InProgramFolder("dxlnlog.txt"), log), FileStatus::Ok);
    ASSERT_EQ(
        WriteAllBytes(desktop.Files(), InProgramFolder("My Macros"), "a file where the folder should be"),
        FileStatus::Ok);

    Program program(desktop, toolkit);
    EXPECT_FALSE(program.StartUp());

    ASSERT_EQ(toolkit.MessageBoxes().size(), 1u);
    EXPECT_EQ(toolkit.MessageBoxes()[0].text,
              "Please make sure you have a Directory 'My Macros' at " + desktop.ProgramFolder());
    EXPECT_FALSE(program.Classic().IsShown());
    EXPECT_FALSE(program.Aqua().IsShown());
    EXPECT_EQ(ReadAllBytes(desktop.Files(), InProgramFolder("dxlnlog.txt")), log);
}

// Every command a user can reach runs something: each button, each item of the
// menu bars, the context menu and the tray menu. Separators ("-" items that
// are no array placeholder), submenus and the hidden Toolbar and Options items
// are the only items without a command of their own.
TEST_F(ProgramTest, EveryButtonAndMenuItemOfBothWindowsAndTheTrayRunsACommand) {
    ASSERT_EQ(desktop.Files().CreateFolder(InProgramFolder("My Macros")), FileStatus::Ok);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), InProgramFolder("dxlnlog.txt"), ""), FileStatus::Ok);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), InProgramFolder("My Macros\\a.dxln"), ""), FileStatus::Ok);
    Program program(desktop, toolkit);
    ASSERT_TRUE(program.StartUp());

    std::vector<std::string> unbound;
    const auto visit = [&](const ui::MenuItem& item, const std::string& path, auto& self) -> void {
        const bool submenu = !item.Children().empty();
        const bool separator = item.Caption() == "-" && item.Name().find('(') == std::string::npos;
        const bool hidden = item.Name() == "mnuViewToolbar" || item.Name().rfind("mnuOptions", 0) == 0 ||
                            item.Name() == "mnuRecordMouseMove" || item.Name() == "mnuPlayMouseMove";
        if (!submenu && !separator && !hidden && !item.OnClick) unbound.push_back(path + item.Name());
        for (const auto& child : item.Children()) self(*child, path + item.Name() + " > ", self);
    };
    for (MainWindow* window :
         {static_cast<MainWindow*>(&program.Classic()), static_cast<MainWindow*>(&program.Aqua())}) {
        const std::string name = window->Name() + ": ";
        for (const ui::Control* control : window->Controls())
            if (const auto* button = dynamic_cast<const ui::Button*>(control);
                button != nullptr && !button->OnClick)
                unbound.push_back(name + button->Name());
        for (const ui::MenuItem* menu : window->MenuBar()) visit(*menu, name, visit);
        visit(window->mnuContextMenu, name, visit);
    }
    visit(program.Classic().mnuPopup, "ClassicMainWindow: ", visit);
    // The View menu commands only the other look: Classic's "Classic" and Aqua's "Aqua" are checked marks.
    std::erase(unbound, "ClassicMainWindow: mnuView > mnuViewClassic");
    std::erase(unbound, "AquaMainWindow: mnuView > mnuViewAqua");
    EXPECT_EQ(unbound, std::vector<std::string>{});
    EXPECT_TRUE(program.Classic().afterPlaybackTimer.OnTimer);
}

}  // namespace
}  // namespace dexlane
