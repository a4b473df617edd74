// The run log "dxlnlog.txt" through the grids: what a playback, a save over a
// file, a refresh of the lists and a failed rewrite leave in the file and in
// both grids.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "main_windows_fixture.h"

namespace dexlane::main_windows_test {
namespace {

using ::testing::ElementsAre;

using Cells = std::pair<std::string, std::string>;  // "Last Run Time", "Status"

class RunLogTest : public MainWindowsTest {
protected:
    void SetUp() override {
        desktop.SetLocalDateTime({2026, 12, 20, 9, 30, 0});
        AddFiles({"a.dxln", "b.dxln"});
    }
    // Lists the folder with the log as it is, answering the notices.
    void Refresh() { ASSERT_TRUE(menus.RefreshFileLists()); }
    static std::string PathOf(const std::string& name) { return kMacroFolder + "\\" + name; }
    // Columns 1 and 2 of row in both grids, which must agree.
    Cells Shown(std::int32_t row) {
        EXPECT_EQ(classic.fileGrid.TextMatrix(row, 1), aqua.fileGrid.TextMatrix(row, 1));
        EXPECT_EQ(classic.fileGrid.TextMatrix(row, 2), aqua.fileGrid.TextMatrix(row, 2));
        return {classic.fileGrid.TextMatrix(row, 1), classic.fileGrid.TextMatrix(row, 2)};
    }
};

TEST_F(RunLogTest, FirstPlaybackOnAMissingLogGivesOneNoticeAndOneLine) {
    Refresh();
    ASSERT_TRUE(desktop.Files().DeleteFileAt(kRunLog) == FileStatus::Ok);
    const std::size_t before = toolkit.MessageBoxes().size();

    runLog.RecordRun(PathOf("b.dxln"));

    const std::vector<std::string> notices = Notices();
    EXPECT_THAT(std::vector(notices.begin() + static_cast<std::ptrdiff_t>(before), notices.end()),
                ElementsAre("Could not find file: '" + kRunLog + "'. Created a new one."));
    EXPECT_EQ(Log(), "b.dxln,12/20/2026 9:30:00 AM,Complete\r\n");
    EXPECT_EQ(Shown(2), Cells("12/20/2026 9:30:00 AM", "Complete"));
    EXPECT_EQ(Shown(1), Cells("", ""));
}

TEST_F(RunLogTest, APlaybackUpdatesItsLineInPlaceAndAnAbortedOneIsFailedToOpen) {
    Refresh();
    runLog.RecordRun(PathOf("a.dxln"));
    runLog.RecordRun(PathOf("b.dxln"));
    desktop.AdvanceBy(60'000);
    state.EscapePlay = true;
    runLog.RecordRun(PathOf("a.dxln"));

    EXPECT_EQ(Log(),
              "a.dxln,12/20/2026 9:31:00 AM,Failed To Open\r\nb.dxln,12/20/2026 9:30:00 AM,Complete\r\n");
    EXPECT_EQ(Shown(1), Cells("12/20/2026 9:31:00 AM", "Failed To Open"));

    state.EscapePlay = false;
    desktop.AdvanceBy(60'000);
    runLog.RecordRun(PathOf("a.dxln"));
    EXPECT_EQ(Log(), "a.dxln,12/20/2026 9:32:00 AM,Complete\r\nb.dxln,12/20/2026 9:30:00 AM,Complete\r\n");
}

TEST_F(RunLogTest, APlaybackEndingAtMidnightLogsTheDateAlone) {
    Refresh();
    desktop.SetLocalDateTime({2026, 12, 21, 0, 0, 0});
    runLog.RecordRun(PathOf("a.dxln"));
    EXPECT_EQ(Log(), "a.dxln,12/21/2026,Complete\r\n");
}

// The name is the one the folder holds, whatever case the path was given in.
TEST_F(RunLogTest, TheNameIsSpelledAsTheFileSystemReportsIt) {
    Refresh();
    runLog.RecordRun(PathOf("A.DXLN"));
    EXPECT_EQ(Log(), "a.dxln,12/20/2026 9:30:00 AM,Complete\r\n");
}

TEST_F(RunLogTest, ASaveOverAFileBlanksItsLineInPlaceOrAddsOneWithTwoEmptyFields) {
    WriteLog("a.dxln,12/19/2026 8:00:00 AM,Complete\r\nb.dxln,12/19/2026 8:05:00 AM,Complete\r\n");
    Refresh();
    runLog.ResetRunLogEntry(PathOf("a.dxln"));
    EXPECT_EQ(Log(), "a.dxln,,\r\nb.dxln,12/19/2026 8:05:00 AM,Complete\r\n");
    EXPECT_EQ(Shown(1), Cells("", ""));

    WriteLog("");
    runLog.ResetRunLogEntry(PathOf("b.dxln"));
    EXPECT_EQ(Log(), "b.dxln,,\r\n");
}

TEST_F(RunLogTest, APlaybackOfAFileThatIsGoneOnlyRewritesTheLog) {
    WriteLog("a.dxln,12/19/2026 8:00:00 AM,Complete\r\n\r\n");
    Refresh();
    ASSERT_EQ(Log(), "a.dxln,12/19/2026 8:00:00 AM,Complete\r\n");
    ASSERT_EQ(desktop.Files().DeleteFileAt(PathOf("b.dxln")), FileStatus::Ok);
    runLog.RecordRun(PathOf("b.dxln"));
    EXPECT_EQ(Log(), "a.dxln,12/19/2026 8:00:00 AM,Complete\r\n");
}

TEST_F(RunLogTest, ARefreshDropsTheLinesOfFilesNoLongerListed) {
    WriteLog("gone.dxln,12/19/2026 8:00:00 AM,Complete\r\nb.dxln,12/19/2026 8:05:00 AM,Complete\r\n");
    Refresh();
    EXPECT_EQ(Log(), "b.dxln,12/19/2026 8:05:00 AM,Complete\r\n");
    EXPECT_EQ(Shown(2), Cells("12/19/2026 8:05:00 AM", "Complete"));
}

// A log without entries is not rewritten: its blank lines stay.
TEST_F(RunLogTest, PruningALogWithoutEntriesLeavesTheFileUntouched) {
    WriteLog("\r\n\r\n");
    Refresh();
    runLog.PruneRunLog();
    EXPECT_EQ(Log(), "\r\n\r\n");
}

TEST_F(RunLogTest, TheSameNameOnTwoLinesIsUpdatedOnBothAndTheLaterLineIsShown) {
    WriteLog("a.dxln,1/1/2026 1:00:00 AM,Complete\r\na.dxln,1/2/2026 2:00:00 AM,Failed To Open\r\n");
    Refresh();
    EXPECT_EQ(Shown(1), Cells("1/2/2026 2:00:00 AM", "Failed To Open"));

    runLog.RecordRun(PathOf("a.dxln"));
    EXPECT_EQ(Log(), "a.dxln,12/20/2026 9:30:00 AM,Complete\r\na.dxln,12/20/2026 9:30:00 AM,Complete\r\n");
}

TEST_F(RunLogTest, DamagedLinesShowWhatTheyHoldAndAreRewrittenWithTwoCommas) {
    WriteLog("a.dxln\r\nb.dxln,1/1/2026 1:00:00 AM,Complete,late\r\n");
    Refresh();
    EXPECT_EQ(Shown(1), Cells("", ""));
    EXPECT_EQ(Shown(2), Cells("1/1/2026 1:00:00 AM", "Complete,late"));
    EXPECT_EQ(Log(), "a.dxln,,\r\nb.dxln,1/1/2026 1:00:00 AM,Complete,late\r\n");
}

TEST_F(RunLogTest, ANameWithACommaKeepsItsLine) {
    AddFiles({"x,y.dxln"});
    Refresh();
    runLog.RecordRun(PathOf("x,y.dxln"));
    Refresh();
    EXPECT_EQ(Log(), "\"x,y.dxln\",12/20/2026 9:30:00 AM,Complete\r\n");
    EXPECT_EQ(Shown(3), Cells("12/20/2026 9:30:00 AM", "Complete"));
}

// A full disk in the middle of a rewrite: the old log stays whole, and no
// half-written file is left beside it.
TEST_F(RunLogTest, ARewriteThatFailsHalfWayKeepsTheOldLog) {
    const std::string old =
        "a.dxln,12/19/2026 8:00:00 AM,Complete\r\nb.dxln,12/19/2026 8:05:00 AM,Complete\r\n";
    WriteLog(old);
    Refresh();
    // Less room than either rewrite needs (79 and 48 bytes).
    for (const std::uint64_t room : {0u, 10u, 40u}) {
        SCOPED_TRACE(room);
        desktop.SimFiles().LimitWrites(room);
        runLog.RecordRun(PathOf("b.dxln"));
        runLog.ResetRunLogEntry(PathOf("a.dxln"));
        desktop.SimFiles().LimitWrites(std::nullopt);
        EXPECT_EQ(Log(), old);
        EXPECT_FALSE(desktop.Files().FileExists(kRunLog + ".new"));
    }
    runLog.RecordRun(PathOf("b.dxln"));
    EXPECT_EQ(Log(), "a.dxln,12/19/2026 8:00:00 AM,Complete\r\nb.dxln,12/20/2026 9:30:00 AM,Complete\r\n");
}

// A log that cannot be read (locked by another program) is left alone.
TEST_F(RunLogTest, ALogThatCannotBeReadIsNotRewritten) {
    const std::string old = "a.dxln,12/19/2026 8:00:00 AM,Complete\r\n";
    WriteLog(old);
    Refresh();
    desktop.SimFiles().Lock(kRunLog);
    runLog.RecordRun(PathOf("b.dxln"));
    runLog.PruneRunLog();
    desktop.SimFiles().Unlock(kRunLog);
    EXPECT_EQ(Log(), old);
}

// Names in scripts outside the ANSI code page, with accents, CJK, Cyrillic
// and an emoji beyond the Basic Multilingual Plane.
const std::vector<std::string> kNamesInScripts{"café é.dxln", "中文.dxln", "Привет.dxln", "emoji 😀.dxln"};

TEST_F(RunLogTest, ANameInAnyScriptKeepsItsLineInUtf8BehindAByteOrderMark) {
    AddFiles(kNamesInScripts);
    Refresh();
    std::string expected;
    for (const std::string& name : kNamesInScripts) {
        runLog.RecordRun(PathOf(name));
        expected += name + ",12/20/2026 9:30:00 AM,Complete\r\n";
    }
    EXPECT_EQ(ReadAllBytes(desktop.Files(), kRunLog), kUtf8Mark + expected);

    Refresh();  // read back, shown, and kept by the prune
    EXPECT_EQ(Log(), expected);
    for (std::int32_t row = 1; row <= 6; ++row) {
        const std::string name = classic.fileGrid.TextMatrix(row, 0);
        const bool logged = std::ranges::find(kNamesInScripts, name) != kNamesInScripts.end();
        EXPECT_EQ(Shown(row), logged ? Cells("12/20/2026 9:30:00 AM", "Complete") : Cells("", "")) << name;
    }
}

// Every log before this one was written in the ANSI code page, here
// Windows-1252: its lines still fill the grid, and the next rewrite keeps them.
TEST_F(RunLogTest, ALogWithoutByteOrderMarkIsReadInTheAnsiCodePage) {
    AddFiles({"café é.dxln", "Œuvre™.dxln"});
    WriteLog("caf\xE9 \xE9.dxln,1/1/2026 1:00:00 AM,Complete\r\n\x8Cuvre\x99.dxln,1/2/2026 2:00:00 AM,Complete\r\n");
    Refresh();
    EXPECT_EQ(ReadAllBytes(desktop.Files(), kRunLog),
              kUtf8Mark + "café é.dxln,1/1/2026 1:00:00 AM,Complete\r\nŒuvre™.dxln,1/2/2026 2:00:00 AM,Complete\r\n");
    const std::map<std::string, Cells> logged{{"café é.dxln", {"1/1/2026 1:00:00 AM", "Complete"}},
                                              {"Œuvre™.dxln", {"1/2/2026 2:00:00 AM", "Complete"}}};
    for (std::int32_t row = 1; row <= 4; ++row) {
        const auto it = logged.find(classic.fileGrid.TextMatrix(row, 0));
        EXPECT_EQ(Shown(row), it != logged.end() ? it->second : Cells("", "")) << row;
    }
}

// An editor may save the log as UTF-16 with its mark, in either byte order,
// or as UTF-8 without a mark: its lines still fill the grid, no line is
// pruned for a name read in the wrong code page, and the next rewrite puts
// them in UTF-8 behind the mark.
TEST_F(RunLogTest, ALogSavedAsUtf16OrAsUtf8WithoutAMarkKeepsItsLines) {
    const std::string lines = "café é.dxln,1/1/2026 1:00:00 AM,Complete\r\nКлюч.dxln,1/2/2026 2:00:00 AM,Failed To Open\r\n";
    const auto utf16 = [&](bool bigEndian) {
        std::u16string units;
        for (const char16_t unit : std::u16string(u"café é.dxln,1/1/2026 1:00:00 AM,Complete\r\nКлюч.dxln,1/2/2026 2:00:00 AM,Failed To Open\r\n"))
            units += unit;
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : units) {
            const char high = static_cast<char>(unit >> 8);
            const char low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    struct Case {
        const char* form;
        std::string bytes;
    };
    for (const Case& c : {Case{"UTF-16 little-endian", utf16(false)}, Case{"UTF-16 big-endian", utf16(true)},
                          Case{"UTF-8 without a mark", lines}}) {
        SCOPED_TRACE(c.form);
        AddFiles({"café é.dxln", "Ключ.dxln"});
        WriteLog(c.bytes);
        Refresh();
        EXPECT_EQ(ReadAllBytes(desktop.Files(), kRunLog), kUtf8Mark + lines);
        const std::map<std::string, Cells> logged{{"café é.dxln", {"1/1/2026 1:00:00 AM", "Complete"}},
                                                  {"Ключ.dxln", {"1/2/2026 2:00:00 AM", "Failed To Open"}}};
        for (std::int32_t row = 1; row <= 4; ++row) {
            const auto it = logged.find(classic.fileGrid.TextMatrix(row, 0));
            EXPECT_EQ(Shown(row), it != logged.end() ? it->second : Cells("", "")) << row;
        }
    }
}

// A log that cannot be made (a read-only program folder) is said once a run,
// without claiming that it was made.
TEST_F(RunLogTest, ALogThatCannotBeMadeIsReportedOnce) {
    desktop.SimFiles().Lock(kRunLog);
    Refresh();
    Refresh();
    runLog.RecordRun(PathOf("a.dxln"));
    desktop.SimFiles().Unlock(kRunLog);

    const std::vector<std::string> notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "Could not create file: '" + kRunLog + "'. The run times will not be kept.");
    EXPECT_FALSE(desktop.Files().FileExists(kRunLog));
    EXPECT_EQ(Shown(1), Cells("", ""));
}

// A log that is there but cannot be kept up (another program holds it open, a
// full disk) is said once a run, with the reason, instead of leaving the grids
// silently behind the playbacks.
TEST_F(RunLogTest, ALogThatCannotBeReadOrWrittenIsReportedOnce) {
    const std::string old = "a.dxln,12/19/2026 8:00:00 AM,Complete\r\n";
    struct Case {
        const char* name;
        std::function<void()> spoil, mend;
        std::string notice;
    };
    const Case cases[] = {
        {"locked", [this] { desktop.SimFiles().Lock(kRunLog); }, [this] { desktop.SimFiles().Unlock(kRunLog); },
         "Could not read file: '" + kRunLog + "': " + Describe(FileStatus::AccessDenied) +
             ". The run times will not be kept."},
        {"disk full", [this] { desktop.SimFiles().LimitWrites(0); },
         [this] { desktop.SimFiles().LimitWrites(std::nullopt); },
         "Could not write file: '" + kRunLog + "': " + Describe(FileStatus::IoError) +
             ". The run times will not be kept."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunLogFile freshFile(desktop, toolkit, state);
        RunLogGrids fresh(freshFile, toolkit, {classic, aqua});
        WriteLog(old);
        Refresh();
        const std::size_t before = Notices().size();
        c.spoil();
        fresh.RecordRun(PathOf("a.dxln"));
        fresh.RecordRun(PathOf("b.dxln"));
        fresh.PruneRunLog();
        c.mend();
        const std::vector<std::string> notices = Notices();
        ASSERT_EQ(notices.size(), before + 1);
        EXPECT_EQ(notices.back(), c.notice);
        EXPECT_EQ(Log(), old);
    }
}

}  // namespace
}  // namespace dexlane::main_windows_test
