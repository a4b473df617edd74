// The commands on the files of "My Macros", in each main window: where a
// playback starts from, what deleting asks, the shortcut, the scheduler, help.
#include "platform/grid_cells.h"
#include "program_fixture.h"

namespace dexlane::program_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr std::uint32_t kErrorFlags = ui::mb::Ok | ui::mb::SetForeground;

// Each test runs in the Classic and in the Aqua window.
class FileCommandsTest : public ProgramFixture, public ::testing::WithParamInterface<Look> {
protected:
    FileCommandsTest() {
        ShowAdvanced();
        if (GetParam() == Look::Aqua)
            desktop.WriteProfileValue(InProgramFolder("SETTINGS.INI"), "Settings", "ViewCategory", "Funky");
    }
    // Starts the program with the stored files; the window of this test's look.
    MainWindow& Start() {
        EXPECT_TRUE(program.StartUp());
        MainWindow& window = GetParam() == Look::Aqua ? static_cast<MainWindow&>(aqua) : classic;
        EXPECT_TRUE(window.IsShown());
        return window;
    }
    bool Played() { return Typed() == "ab"; }
    ui::Grid& GridOf(MainWindow& window) { return window.fileGrid; }
};

INSTANTIATE_TEST_SUITE_P(BothWindows, FileCommandsTest, ::testing::Values(Look::Classic, Look::Aqua),
                         [](const auto& test) { return test.param == Look::Aqua ? "Aqua" : "Classic"; });

TEST_P(FileCommandsTest, DoubleClickPlaysOnlyAFileNameUnderTheMouse) {
    StartTarget();
    StoreTyping("a.dxln");
    ASSERT_EQ(WriteAllBytes(desktop.Files(), InProgramFolder("dxlnlog.txt"),
                            "a.dxln,1/2/2026 3:04:05 PM,Complete\r\n"),
              FileStatus::Ok);
    MainWindow& window = Start();
    ui::Grid& grid = GridOf(window);
    const std::int32_t row = RowOf(window, "a.dxln");
    ASSERT_EQ(row, 1);
    toolkit.DoubleClick(grid, row, 1);  // the "Last Run Time" cell
    toolkit.MouseDown(grid, row, 0);
    toolkit.DoubleClick(grid, 0, 0);  // the header, the file name still current
    EXPECT_THAT(Typed(), IsEmpty());
    EXPECT_THAT(Boxes(), IsEmpty());
    toolkit.DoubleClick(grid, row, 0);
    EXPECT_TRUE(Played());
    EXPECT_THAT(RunLog(), HasSubstr("a.dxln,"));
    EXPECT_THAT(RunLog(), EndsWith(",Complete\r\n"));
    EXPECT_EQ(grid.TextMatrix(row, 2), "Complete");
    EXPECT_TRUE(classic.closeButton.Enabled());
    EXPECT_TRUE(aqua.closeButton.Enabled());
    EXPECT_TRUE(classic.mnuClose.Enabled());
}

TEST_P(FileCommandsTest, EnterTakesTheCurrentCellWhateverItsColumn) {
    StartTarget();
    StoreTyping("a.dxln");
    ASSERT_EQ(WriteAllBytes(desktop.Files(), InProgramFolder("dxlnlog.txt"),
                            "a.dxln,1/2/2026 3:04:05 PM,Complete\r\n"),
              FileStatus::Ok);
    MainWindow& window = Start();
    ui::Grid& grid = GridOf(window);
    toolkit.MouseDown(grid, 1, 2);                   // the "Status" cell
    ASSERT_EQ(desktop.Files().DeleteFileAt(PathOf("a.dxln")),
              FileStatus::Ok);  // and the file goes behind Dexlane's back
    toolkit.PressKey(grid, 13);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Cannot find " + PathOf("Complete"));
    EXPECT_EQ(Boxes()[0].flags, kErrorFlags);
    EXPECT_EQ(RowOf(window, "a.dxln"), 0);  // the lists were read again

    StartTarget();
    StoreTyping("b.dxln");
    program.TrayIcon().RestoreMainWindow();  // reads the folder again
    toolkit.MouseDown(grid, RowOf(window, "b.dxln"), 0);
    toolkit.PressKey(grid, 13);
    EXPECT_TRUE(Played());
}

// As in a Windows list: a right click selects the row it is on and opens the
// context menu there; on the header row it opens nothing.
TEST_P(FileCommandsTest, ARightClickSelectsItsRowAndOpensTheContextMenu) {
    StoreTyping("a.dxln");
    StoreTyping("b.dxln");
    MainWindow& window = Start();
    ui::Grid& grid = GridOf(window);
    toolkit.ChooseListItem(window.fileList, 0);
    toolkit.MouseDown(grid, 0, 0, ui::mouse::Right);  // the header row
    EXPECT_THAT(toolkit.PopupMenus(), IsEmpty());
    EXPECT_EQ(window.fileList.ListIndex(), -1);  // any button clears the drop-down selection

    toolkit.DismissNextPopupMenu();
    toolkit.MouseDown(grid, 2, 0, ui::mouse::Right);  // row 2 was not the current row
    EXPECT_EQ(grid.Row(), 2);
    ASSERT_EQ(toolkit.PopupMenus().size(), 1u);
    EXPECT_EQ(toolkit.PopupMenus()[0].menu, "mnuContextMenu");
    EXPECT_EQ(toolkit.PopupMenus()[0].form, window.Name());
}

TEST_P(FileCommandsTest, TheGridKeepsNoSelectionOfSeveralRows) {
    StoreTyping("a.dxln");
    StoreTyping("b.dxln");
    MainWindow& window = Start();
    ui::Grid& grid = GridOf(window);
    toolkit.MouseDown(grid, 1, 0);
    toolkit.MouseMove(grid, 2, 0, true);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.RowSel(), 2);
}

TEST_P(FileCommandsTest, ContextOpenPlaysAndWithoutAFileNameSaysSo) {
    StartTarget();
    StoreTyping("a.dxln");
    MainWindow& window = Start();
    ui::Grid& grid = GridOf(window);
    toolkit.MouseDown(grid, 3, 0);  // an empty row
    toolkit.ChooseNextPopupItem("mnuContextOpen");
    toolkit.MouseDown(grid, 3, 0, ui::mouse::Right);
    EXPECT_THAT(toolkit.PopupMenus(), IsEmpty());  // no file name in the row: no menu
    toolkit.MouseDown(grid, 1, 0);
    toolkit.MouseDown(grid, 1, 0, ui::mouse::Right);
    EXPECT_TRUE(Played());
}

TEST_P(FileCommandsTest, DeleteAsksAndOnlyYesDeletes) {
    StoreTyping("a.dxln");
    StoreTyping("b.dxln");
    ASSERT_EQ(
        WriteAllBytes(desktop.Files(), InProgramFolder("dxlnlog.txt"),
                      "a.dxln,1/2/2026 3:04:05 PM,Complete\r\nb.dxln,1/2/2026 3:05:05 PM,Failed To Open\r\n"),
        FileStatus::Ok);
    const std::optional<std::string> bytes = ReadAllBytes(desktop.Files(), PathOf("a.dxln"));
    MainWindow& window = Start();
    ui::Grid& grid = GridOf(window);
    toolkit.MouseDown(grid, 1, 0);

    toolkit.AnswerNextMessageBox(ui::mb::IdNo);
    toolkit.PressKey(grid, 46);
    ASSERT_EQ(Boxes().size(), 1u);
    // The question names the file, warns, and has No as the answer Enter gives.
    EXPECT_EQ(Boxes()[0].text, "Are you sure you want to delete 'a.dxln'?");
    EXPECT_EQ(Boxes()[0].title, "Dexlane");
    EXPECT_EQ(Boxes()[0].flags, ui::mb::YesNo | ui::mb::IconWarning | ui::mb::SecondButtonDefault);
    EXPECT_TRUE(desktop.Files().FileExists(PathOf("a.dxln")));
    EXPECT_EQ(window.fileList.Items().size(), 2u);
    EXPECT_THAT(desktop.RecycleBin(), IsEmpty());

    toolkit.AnswerNextMessageBox(ui::mb::IdYes);
    toolkit.ChooseNextPopupItem("mnuContextDelete");
    toolkit.MouseDown(grid, 1, 0, ui::mouse::Right);
    EXPECT_FALSE(desktop.Files().FileExists(PathOf("a.dxln")));
    // Into the Recycle Bin, whole, from which the user can take it back.
    ASSERT_EQ(desktop.RecycleBin().size(), 1u);
    EXPECT_EQ(desktop.RecycleBin()[0].path, PathOf("a.dxln"));
    EXPECT_EQ(desktop.RecycleBin()[0].bytes, bytes);
    EXPECT_THAT(window.fileList.Items(), ElementsAre("b.dxln"));
    EXPECT_THAT(classic.mnuSysTrayFilesList.Item(1).Caption(), "b.dxln");
    EXPECT_EQ(RunLog(), "\xEF\xBB\xBF" "b.dxln,1/2/2026 3:05:05 PM,Failed To Open\r\n");
}

// Another program holds the file open: it stays where it is, and says why.
TEST_P(FileCommandsTest, AFileThatCannotBeDeletedStaysListedWithTheReason) {
    StoreTyping("a.dxln");
    MainWindow& window = Start();
    desktop.SimFiles().Lock(PathOf("a.dxln"));
    toolkit.MouseDown(GridOf(window), 1, 0);
    toolkit.AnswerNextMessageBox(ui::mb::IdYes);
    toolkit.PressKey(GridOf(window), 46);
    desktop.SimFiles().Unlock(PathOf("a.dxln"));
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_THAT(Boxes()[1].text, ::testing::StartsWith("Cannot delete '" + PathOf("a.dxln") + "': "));
    EXPECT_TRUE(desktop.Files().FileExists(PathOf("a.dxln")));
    EXPECT_THAT(desktop.RecycleBin(), IsEmpty());
    EXPECT_THAT(window.fileList.Items(), ElementsAre("a.dxln"));
}

TEST_P(FileCommandsTest, DeleteWithoutAFileOrOfAFileGoneSaysSo) {
    StoreTyping("a.dxln");
    MainWindow& window = Start();
    ui::Grid& grid = GridOf(window);
    toolkit.MouseDown(grid, 2, 0);
    toolkit.PressKey(grid, 46);
    toolkit.MouseDown(grid, 1, 0);
    ASSERT_EQ(desktop.Files().DeleteFileAt(PathOf("a.dxln")), FileStatus::Ok);
    toolkit.PressKey(grid, 46);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, "Please Select a Workspace File To Delete");
    EXPECT_EQ(Boxes()[1].text, "Cannot find " + PathOf("a.dxln"));
    EXPECT_EQ(RowOf(window, "a.dxln"), 0);
}

TEST_P(FileCommandsTest, AFileGoneFromTheOpenSubmenuIsReportedAndLeavesIt) {
    StoreTyping("a.dxln");
    MainWindow& window = Start();
    ASSERT_EQ(window.mnuMenuFilesList.UBound(), 1);
    ASSERT_EQ(desktop.Files().DeleteFileAt(PathOf("a.dxln")), FileStatus::Ok);
    toolkit.ChooseMenu(window.mnuMenuFilesList.Item(1));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Cannot find " + PathOf("a.dxln"));
    EXPECT_EQ(window.mnuMenuFilesList.UBound(), 0);
    toolkit.ChooseMenu(window.mnuMenuFilesList.Item(0));  // the placeholder plays nothing
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_P(FileCommandsTest, TheOpenButtonPlaysTheChosenFileOrOpensTheList) {
    StartTarget();
    StoreTyping("a.dxln");
    MainWindow& window = Start();
    toolkit.Click(window.openButton);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Please Select a Workspace File to Open from drop down box");
    EXPECT_EQ(toolkit.DropDownShown(window.fileList), true);
    EXPECT_EQ(window.FocusedControl(), &window.fileList);
    EXPECT_THAT(Typed(), IsEmpty());

    toolkit.ChooseListItem(window.fileList, 0);
    toolkit.Click(window.openButton);
    EXPECT_TRUE(Played());
    EXPECT_EQ(window.fileList.ListIndex(), -1);  // the playback clears the selections
}

// The file selected in the grid is the chosen one, and the one chosen in the
// drop-down list is selected in the grid: the Open button plays it, however
// it was selected. After the playback neither view keeps it.
TEST_P(FileCommandsTest, AFileSelectedInTheGridIsTheOneTheOpenButtonPlays) {
    StartTarget();
    for (const char* name : {"alpha.dxln", "beta.dxln", "gamma.dxln", "golf.dxln"}) StoreTyping(name);
    MainWindow& window = Start();
    ui::Grid& grid = GridOf(window);
    const struct {
        const char* what;
        std::function<void()> select;
        const char* played;
    } cases[] = {
        {"a click", [&] { toolkit.MouseDown(grid, 2, 1); }, "beta.dxln"},
        {"a right click", [&] {
             toolkit.DismissNextPopupMenu();
             toolkit.MouseDown(grid, 3, 0, ui::mouse::Right);
         }, "gamma.dxln"},
        {"End", [&] { toolkit.PressKey(grid, ui::key::End); }, "golf.dxln"},
        {"Home after a click", [&] {
             toolkit.MouseDown(grid, 3, 0);
             toolkit.PressKey(grid, ui::key::Home);
         }, "alpha.dxln"},
        {"an arrow", [&] { toolkit.PressKey(grid, ui::key::Down); }, "beta.dxln"},
        {"typing", [&] { toolkit.Type(grid, "GO"); }, "golf.dxln"},
        {"the drop-down list", [&] { toolkit.ChooseListItem(window.fileList, 2); }, "gamma.dxln"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(WriteAllBytes(desktop.Files(), InProgramFolder("dxlnlog.txt"), ""), FileStatus::Ok);
        c.select();
        EXPECT_EQ(window.fileList.Text(), c.played);
        EXPECT_TRUE(grid.Selected());
        EXPECT_EQ(grid.TextMatrix(grid.Row(), 0), c.played);
        toolkit.Click(window.openButton);
        EXPECT_THAT(Boxes(), IsEmpty());
        EXPECT_THAT(RunLog(), HasSubstr(std::string(c.played) + ","));
        EXPECT_THAT(RunLog(), EndsWith(",Complete\r\n"));
        EXPECT_EQ(window.fileList.ListIndex(), -1);
        EXPECT_FALSE(grid.Selected());
    }
}

// Enter in the drop-down list plays its file. While the list is open, Enter
// only picks the entry and closes the list, as in any Windows dialog; the next
// Enter plays.
TEST_P(FileCommandsTest, EnterInTheDropDownListPlaysItsFileOnceTheListIsClosed) {
    StartTarget();
    StoreTyping("a.dxln");
    StoreTyping("b.dxln");
    MainWindow& window = Start();
    toolkit.ChooseListItem(window.fileList, 1);
    EXPECT_EQ(GridOf(window).Row(), 2);
    EXPECT_TRUE(GridOf(window).Selected());
    toolkit.OpenDropDown(window.fileList);
    toolkit.PressEnter(window);
    EXPECT_EQ(toolkit.DropDownShown(window.fileList), false);
    EXPECT_THAT(Typed(), IsEmpty());
    toolkit.PressEnter(window);
    EXPECT_TRUE(Played());
    EXPECT_THAT(RunLog(), HasSubstr("b.dxln,"));
    EXPECT_THAT(Boxes(), IsEmpty());
}

// A press that selects no file (on the header, with the middle button)
// leaves no file chosen in either view, and the grid's commands have none.
TEST_P(FileCommandsTest, APressBesideTheFilesLeavesNoneChosen) {
    StoreTyping("a.dxln");
    MainWindow& window = Start();
    ui::Grid& grid = GridOf(window);
    for (const std::int32_t button : {ui::mouse::Left, ui::mouse::Middle}) {
        toolkit.MouseDown(grid, 1, 0);
        ASSERT_EQ(window.fileList.Text(), "a.dxln");
        toolkit.MouseDown(grid, button == ui::mouse::Left ? 0 : 1, 0, button);
        EXPECT_EQ(window.fileList.ListIndex(), -1) << button;
        EXPECT_FALSE(grid.Selected()) << button;
    }
    toolkit.PressKey(grid, 13);  // Enter on no file plays nothing
    toolkit.PressKey(grid, 46);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Please Select a Workspace File To Delete");
}

TEST_P(FileCommandsTest, AShortcutMadeTwiceIsOneLink) {
    StoreTyping("Daily.dxln");
    MainWindow& window = Start();
    ui::Grid& grid = GridOf(window);
    toolkit.MouseDown(grid, 1, 0);
    for (int i = 0; i < 2; ++i) {
        toolkit.ChooseNextPopupItem("mnuContextShortcut");
        toolkit.MouseDown(grid, 1, 0, ui::mouse::Right);
    }
    ASSERT_EQ(desktop.Shortcuts().size(), 1u);
    const sim::ShortcutFile& link = desktop.Shortcuts()[0];
    EXPECT_EQ(link.linkPath, JoinPath(desktop.DesktopFolder(), "Shortcut to Daily.dxln.lnk"));
    // The link plays the file without a registered file type: it starts the
    // program with the quoted file, under the program's icon.
    EXPECT_EQ(link.targetPath, InProgramFolder("dexlane.exe"));
    EXPECT_EQ(link.arguments, "\"" + PathOf("Daily.dxln") + "\"");
    EXPECT_EQ(link.iconFile, InProgramFolder("dexlane.exe"));
    EXPECT_EQ(link.iconIndex, 0);
    EXPECT_EQ(link.workingFolder, Folder() + "\\");
    EXPECT_EQ(link.showCommand, 4);
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_P(FileCommandsTest, ScheduleShowsTheNoticeThenTheScheduler) {
    MainWindow& window = Start();
    desktop.OnShellOpen([](const std::string& opened) { return opened != kScheduledTasksFolder; });
    toolkit.Click(window.scheduleButton);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(
        Boxes()[0].text,
        "Use Windows 'Scheduled Tasks' to schedule your Workspace File. Click on 'Add Scheduled Task' to get "
        "started. Choose your recorded Dexlane file (*.dxln) when prompted to choose a program.");
    EXPECT_EQ(Boxes()[0].title, "Dexlane");
    EXPECT_EQ(Boxes()[0].flags, 64u);
    EXPECT_THAT(desktop.OpenedTargets(), ElementsAre(kScheduledTasksFolder, kTaskScheduler));
    EXPECT_EQ(window.FocusedControl(), &window.fileList);
}

TEST_P(FileCommandsTest, CtrlOPlaysTheChosenFileAndCtrlNRecords) {
    StartTarget();
    StoreTyping("a.dxln");
    MainWindow& window = Start();
    toolkit.ChooseListItem(window.fileList, 0);
    toolkit.PressKey(window, 'O');  // without Ctrl, no shortcut
    toolkit.PressKey(window, ui::key::Ctrl | 'P');
    EXPECT_THAT(Typed(), IsEmpty());
    toolkit.PressKey(window, ui::key::Ctrl | 'O');
    EXPECT_TRUE(Played());

    toolkit.PressKey(window, ui::key::Ctrl | 'N');
    EXPECT_TRUE(program.Recording().StopWindowForm().IsShown());
    EXPECT_FALSE(window.IsShown());
}

TEST_P(FileCommandsTest, F1OpensTheHelpWhereverTheFocusIs) {
    MainWindow& window = Start();
    ASSERT_EQ(WriteAllBytes(desktop.Files(), InProgramFolder("Help.htm"), "<html></html>"), FileStatus::Ok);
    toolkit.MouseDown(GridOf(window), 1, 0);  // the focus in the grid
    toolkit.PressKey(window, ui::key::F1);
    toolkit.PressKey(window, 0x71);  // F2 is no shortcut
    window.mnuHelpMenu.SetVisible(false);  // a menu out of reach chooses nothing
    toolkit.PressKey(window, ui::key::F1);
    EXPECT_THAT(desktop.OpenedTargets(), ElementsAre(InProgramFolder("Help.htm")));
}

TEST_P(FileCommandsTest, HelpPagesFolderAndAbout) {
    MainWindow& window = Start();
    const std::string help = InProgramFolder("Help.htm");
    toolkit.ChooseMenu(window.mnuHelpHelp);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Dexlane could not open its help \"" + help +
                                   "\": The system cannot find the file specified. (error 2)");
    EXPECT_EQ(Boxes()[0].title, "Dexlane Error");
    EXPECT_EQ(Boxes()[0].flags, 48u);

    ASSERT_EQ(WriteAllBytes(desktop.Files(), help, "<html></html>"), FileStatus::Ok);
    toolkit.ChooseMenu(window.mnuHelpHelp);
    toolkit.ChooseMenu(window.mnuHelpUpdates);
    toolkit.ChooseMenu(window.mnuHelpProductSupport);
    StoreTyping("a.dxln");
    program.TrayIcon().RestoreMainWindow();
    toolkit.MouseDown(GridOf(window), 1, 0);
    toolkit.ChooseNextPopupItem("mnuContextOpenFolder");
    toolkit.MouseDown(GridOf(window), 1, 0, ui::mouse::Right);
    EXPECT_THAT(desktop.OpenedTargets(),
                ElementsAre(help, std::string(MakerSite()) + "product.htm?p=dx?v=3.0",
                            std::string(MakerSite()) + "support.htm", Folder()));

    std::string shownText;
    toolkit.OnModal("AboutBox", [&shownText](ui::Form& form, sim::SimToolkit& kit) {
        shownText = form.FindControl("versionLabel")->Text();
        kit.PressEnter(form);
    });
    toolkit.ChooseMenu(window.mnuHelpAbout);
    EXPECT_EQ(shownText, "Dexlane Version 3.0");
}

// Help names why it could not be shown, with the system's text and code; a
// text that names the file through an insert names the help file.
TEST_P(FileCommandsTest, HelpThatTheShellCannotOpenNamesTheSystemsReason) {
    MainWindow& window = Start();
    const std::string help = InProgramFolder("Help.htm");
    ASSERT_EQ(WriteAllBytes(desktop.Files(), help, "<html></html>"), FileStatus::Ok);
    desktop.OnShellOpen([](const std::string&) { return false; });
    struct Case {
        std::uint32_t error;
        std::string reason;
    };
    const Case cases[] = {
        {1155, ": No application is associated with the specified file for this operation."},
        {193, ": " + help + " is not a valid Win32 application."},
        {1234, ""},  // a code the system has no text for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        desktop.SetShellOpenError(c.error);
        toolkit.ChooseMenu(window.mnuHelpHelp);
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back().text, "Dexlane could not open its help \"" + help + "\"" + c.reason + " (error " +
                                           std::to_string(c.error) + ")");
        EXPECT_EQ(Boxes().back().title, "Dexlane Error");
        EXPECT_EQ(Boxes().back().flags, 48u);
    }
}

}  // namespace
}  // namespace dexlane::program_testing
