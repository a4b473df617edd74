// The five views of "My Macros": both drop-down lists, both grids, both
// File > Open submenus and the tray's Open submenu, filled by RefreshFileLists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "main_windows_fixture.h"

namespace dexlane::main_windows_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FileListsTest : public MainWindowsTest {
protected:
    // Every view lists exactly names, in this order.
    void ExpectViews(const std::vector<std::string>& names) {
        const auto rows = static_cast<std::int32_t>(names.size());
        for (MainWindow* window : {static_cast<MainWindow*>(&classic), static_cast<MainWindow*>(&aqua)}) {
            SCOPED_TRACE(window->Name());
            EXPECT_EQ(window->fileList.Items(), names);
            EXPECT_EQ(window->fileList.ListIndex(), -1);
            EXPECT_EQ(window->fileList.Text(), "");
            EXPECT_EQ(Column(window->fileGrid, 0, rows), names);
            EXPECT_EQ(Loaded(window->mnuMenuFilesList), names);
            EXPECT_EQ(window->mnuMenuFilesList.Item(0).Visible(), names.empty());
            EXPECT_EQ(window->mnuMenuFilesList.Item(0).Caption(), "-");
            EXPECT_EQ(window->fileGrid.TextMatrix(rows + 1, 0), "");
        }
        EXPECT_EQ(Loaded(classic.mnuSysTrayFilesList), names);
        EXPECT_EQ(classic.mnuSysTrayFilesList.Item(0).Visible(), names.empty());
    }
};

TEST_F(FileListsTest, FirstStartCreatesTheFolderAndTheRunLogEachWithItsNotice) {
    ASSERT_TRUE(menus.RefreshFileLists());

    EXPECT_TRUE(desktop.Files().FolderExists(kMacroFolder));
    EXPECT_EQ(state.MacroFolder, kMacroFolder);
    EXPECT_EQ(Log(), "");
    EXPECT_THAT(Notices(), ElementsAre("Could not find folder: '" + kMacroFolder + "'. Created a new one.",
                                       "Could not find file: '" + kRunLog + "'. Created a new one."));
    for (const auto& box : toolkit.MessageBoxes()) {
        EXPECT_EQ(box.title, "Dexlane Error");
        EXPECT_EQ(box.flags, 0x10000u);
    }
    ExpectViews({});
    for (const ui::Grid* grid : {&classic.fileGrid, &aqua.fileGrid}) {
        EXPECT_EQ(grid->Rows(), 1);  // the header alone, no blank rows
        EXPECT_EQ(Column(*grid, 1, 49), std::vector<std::string>(49));
    }
}

TEST_F(FileListsTest, GridsGetTheirHeadersAlignmentsAndColumnWidths) {
    ASSERT_TRUE(menus.RefreshFileLists());
    for (const ui::Grid* grid : {&classic.fileGrid, &aqua.fileGrid}) {
        EXPECT_EQ(grid->TextMatrix(0, 0), "File Name");
        EXPECT_EQ(grid->TextMatrix(0, 1), "Last Run Time");
        EXPECT_EQ(grid->TextMatrix(0, 2), "Status");
        EXPECT_EQ(grid->Cols(), 3);
        EXPECT_EQ(grid->FixedRows(), 1);
        EXPECT_TRUE(grid->GridLines());
        for (std::int32_t col = 0; col < 3; ++col) {
            EXPECT_EQ(grid->FixedAlignment(col), 5);
            EXPECT_EQ(grid->ColAlignment(col), 2);
        }
        EXPECT_EQ(grid->ColWidth(0), 2355);
        EXPECT_EQ(grid->ColWidth(1), 2455);
        EXPECT_EQ(grid->ColWidth(2), 2255);
    }
}

TEST_F(FileListsTest, SixtyFilesFillSixtyRowsOfGridsThatGrew) {
    std::vector<std::string> names;
    for (int i = 1; i <= 60; ++i)
        names.push_back("file" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".dxln");
    AddFiles(names);

    ASSERT_TRUE(menus.RefreshFileLists());

    ExpectViews(names);
    EXPECT_EQ(classic.fileGrid.Rows(), 61);
    EXPECT_EQ(aqua.fileGrid.Rows(), 61);
}

// Each view is redrawn once per refresh, not once per file or per run-log line.
TEST_F(FileListsTest, AThousandFilesAndLogLinesRedrawEachViewOncePerRefresh) {
    std::vector<std::string> names;
    std::string log;
    for (int i = 1000; i < 2000; ++i) {
        names.push_back("file" + std::to_string(i) + ".dxln");
        log += names.back() + ",12/20/2026 1:00:00 AM," + (i % 2 ? "Complete" : "Failed To Open") + "\r\n";
    }
    AddFiles(names);
    WriteLog(log);

    for (std::size_t refresh = 1; refresh <= 2; ++refresh) {
        SCOPED_TRACE(refresh);
        ASSERT_TRUE(menus.RefreshFileLists());
        ExpectViews(names);
        for (MainWindow* window : {static_cast<MainWindow*>(&classic), static_cast<MainWindow*>(&aqua)}) {
            EXPECT_EQ(window->fileGrid.TextMatrix(1000, 2), "Complete");
            EXPECT_EQ(window->fileGrid.TextMatrix(999, 2), "Failed To Open");
            EXPECT_EQ(toolkit.Redraws(window->fileList), refresh);
            EXPECT_EQ(toolkit.Redraws(window->fileGrid), refresh);
        }
        EXPECT_EQ(Log(), log);
    }
}

// Any file of the folder is listed, by name without regard to case; folders are not.
TEST_F(FileListsTest, ListsEveryFileByNameWithoutRegardToCase) {
    AddFiles({"notes.txt", "Beta.dxln", "alpha.DXLN", "README"});
    ASSERT_EQ(desktop.SimFiles().CreateFolders(kMacroFolder + "\\Old"), FileStatus::Ok);

    ASSERT_TRUE(menus.RefreshFileLists());

    ExpectViews({"alpha.DXLN", "Beta.dxln", "notes.txt", "README"});
}

// A save cut off by a killed process leaves the file it was writing,
// "TempZAD.saving", behind: no workspace file to offer.
TEST_F(FileListsTest, TheUnfinishedFileOfASaveThatWasCutOffIsNotListed) {
    AddFiles({"a.dxln", "TempZAD.saving", "tempzad.SAVING.dxln"});
    ASSERT_TRUE(menus.RefreshFileLists());
    ExpectViews({"a.dxln", "tempzad.SAVING.dxln"});
}

TEST_F(FileListsTest, TheOrderDoesNotDependOnTheFileSystemsListing) {
    AddFiles({"b.dxln", "C.dxln", "a.dxln"});
    desktop.SimFiles().ListBackwards(true);
    ASSERT_TRUE(menus.RefreshFileLists());
    ExpectViews({"a.dxln", "b.dxln", "C.dxln"});
}

// Names in any script, listed in NTFS's order: by UTF-16 units in upper case,
// so that accented letters meet their capitals and an emoji (a surrogate pair)
// lists before the fullwidth forms, though its UTF-8 bytes sort after them.
TEST_F(FileListsTest, NamesInAnyScriptAreListedByNameInTheOrderOfNtfs) {
    AddFiles({"ｆull.dxln", "😀 smile.dxln", "中文.dxln", "Привет.dxln", "привет 2.dxln", "Áa.dxln", "àb.dxln",
              "emoji 😀.dxln", "café é.dxln", "Cafe.dxln"});
    ASSERT_EQ(menus.RefreshFileLists(), 1);
    ExpectViews({"Cafe.dxln", "café é.dxln", "emoji 😀.dxln", "àb.dxln", "Áa.dxln", "привет 2.dxln",
                 "Привет.dxln", "中文.dxln", "😀 smile.dxln", "ｆull.dxln"});
}

TEST_F(FileListsTest, AfterDeletingTheLastOfThreeFilesItsRowIsGone) {
    AddFiles({"a.dxln", "b.dxln", "c.dxln"});
    WriteLog("c.dxln,12/20/2026 1:00:00 AM,Complete\r\n");
    ASSERT_TRUE(menus.RefreshFileLists());
    ASSERT_EQ(classic.fileGrid.TextMatrix(3, 2), "Complete");

    ASSERT_EQ(desktop.Files().DeleteFileAt(kMacroFolder + "\\c.dxln"), FileStatus::Ok);
    ASSERT_TRUE(menus.RefreshFileLists());

    ExpectViews({"a.dxln", "b.dxln"});
    for (const ui::Grid* grid : {&classic.fileGrid, &aqua.fileGrid})
        for (std::int32_t col = 0; col < 3; ++col) EXPECT_EQ(grid->TextMatrix(3, col), "") << col;
    EXPECT_EQ(classic.fileGrid.Rows(), 3);
}

// The grid holds one row per file whatever left the folder, and its current
// row stays on a file (the last one when its own went), so that the grid can
// show it; no file stays chosen after the refresh.
TEST_F(FileListsTest, AfterFilesLeaveTheGridHasNoBlankRowsAndItsCurrentRowIsAFile) {
    const struct {
        const char* what;
        std::int32_t current;
        std::vector<std::string> deleted;
        std::int32_t rows;
        std::int32_t currentAfter;
    } cases[] = {
        {"the current file", 5, {"e.dxln"}, 5, 4},
        {"files below the current one", 2, {"d.dxln", "e.dxln"}, 4, 2},
        {"files above the current one", 4, {"a.dxln", "b.dxln"}, 4, 3},
        {"every file", 3, {"a.dxln", "b.dxln", "c.dxln", "d.dxln", "e.dxln"}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AddFiles({"a.dxln", "b.dxln", "c.dxln", "d.dxln", "e.dxln"});
        ASSERT_TRUE(menus.RefreshFileLists());
        for (MainWindow* window : {static_cast<MainWindow*>(&classic), static_cast<MainWindow*>(&aqua)}) {
            window->fileGrid.SetRow(c.current);
            window->ChooseFileOfGrid();
        }
        for (const std::string& name : c.deleted)
            ASSERT_EQ(desktop.Files().DeleteFileAt(kMacroFolder + "\\" + name), FileStatus::Ok);
        ASSERT_TRUE(menus.RefreshFileLists());
        for (const MainWindow* window : {static_cast<MainWindow*>(&classic), static_cast<MainWindow*>(&aqua)}) {
            SCOPED_TRACE(window->Name());
            EXPECT_EQ(window->fileGrid.Rows(), c.rows);
            EXPECT_EQ(window->fileGrid.Row(), c.currentAfter);
            EXPECT_FALSE(window->fileGrid.Selected());
            EXPECT_EQ(window->fileList.ListIndex(), -1);
            for (std::int32_t row = 1; row < c.rows; ++row) EXPECT_NE(window->fileGrid.TextMatrix(row, 0), "");
        }
    }
}

TEST_F(FileListsTest, RefreshingTwiceGivesTheSameViews) {
    AddFiles({"a.dxln", "b.dxln"});
    ASSERT_TRUE(menus.RefreshFileLists());
    ASSERT_TRUE(menus.RefreshFileLists());
    ExpectViews({"a.dxln", "b.dxln"});
}

TEST_F(FileListsTest, RefreshClearsAnEarlierSelection) {
    AddFiles({"a.dxln", "b.dxln"});
    ASSERT_TRUE(menus.RefreshFileLists());
    classic.fileList.SetListIndex(1);
    aqua.fileList.SetListIndex(0);
    ASSERT_TRUE(menus.RefreshFileLists());
    ExpectViews({"a.dxln", "b.dxln"});
}

// A file named "My Macros" stands where the folder should be: it can be
// neither made nor opened, and nothing claims that it was made.
TEST_F(FileListsTest, AFolderThatCannotBeOpenedGivesMinusOneAndEmptyViews) {
    AddFiles({"a.dxln"});
    ASSERT_TRUE(menus.RefreshFileLists());
    ASSERT_EQ(desktop.Files().DeleteFileAt(kMacroFolder + "\\a.dxln"), FileStatus::Ok);
    ASSERT_EQ(desktop.SimFiles().RemoveFolder(kMacroFolder), FileStatus::Ok);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), kMacroFolder, "not a folder"), FileStatus::Ok);
    const std::size_t before = toolkit.MessageBoxes().size();

    EXPECT_FALSE(menus.RefreshFileLists());

    ASSERT_EQ(toolkit.MessageBoxes().size(), before + 1);
    const auto& box = toolkit.MessageBoxes().back();
    EXPECT_EQ(box.text, "Please make sure you have a Directory 'My Macros' at " + kProgramFolder);
    EXPECT_EQ(box.title, "Dexlane Error");
    EXPECT_EQ(box.flags, 0x11000u);
    ExpectViews({});
}

}  // namespace
}  // namespace dexlane::main_windows_test
