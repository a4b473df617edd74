// The run log's file on its own, without the grids that show it: its lines,
// and the changes that read, update and rewrite it.
#include "library/run_log_file.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"

namespace dexlane {
namespace {

TEST(RunLogFileTest, LinesAreSplitAtTheirFirstTwoCommas) {
    struct Case {
        const char* line;
        RunLogEntry entry;
    };
    const Case cases[] = {
        {"a.dxln,t,Complete", {"a.dxln", "t", "Complete"}},
        {"a.dxln,t,Complete,with,commas", {"a.dxln", "t", "Complete,with,commas"}},
        {"a.dxln,,", {"a.dxln", "", ""}},
        // Damaged lines keep what they have; the missing fields are empty.
        {"a.dxln,t", {"a.dxln", "t", ""}},
        {"a.dxln", {"a.dxln", "", ""}},
        {",t,s", {"", "t", "s"}},
        // A name with a comma is written in quotes, which no file name holds.
        {"\"x,y.dxln\",t,Complete", {"x,y.dxln", "t", "Complete"}},
        {"\"x.dxln,t,s", {"\"x.dxln", "t", "s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(RunLogFile::SplitRunLogLine(c.line), c.entry);
    }
}

TEST(RunLogFileTest, AChangeSaysWhetherTheLogWasReadAndAPruneKeepsWhatIsListed) {
    sim::SimDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    AppState state;
    RunLogFile log{desktop, toolkit, state};
    const std::string macros = JoinPath(desktop.ProgramFolder(), "My Macros");
    ASSERT_EQ(desktop.SimFiles().CreateFolders(macros), FileStatus::Ok);
    for (const char* name : {"a.dxln", "b.dxln"})
        ASSERT_EQ(WriteAllBytes(desktop.Files(), JoinPath(macros, name), "x"), FileStatus::Ok);
    ASSERT_EQ(WriteAllBytes(desktop.Files(), log.RunLogPath(), "a.dxln,t,Complete\r\nb.dxln,u,Complete\r\n"),
              FileStatus::Ok);

    log.PruneRunLog([](const std::string& name) { return name == "b.dxln"; });
    EXPECT_EQ(log.ReadRunLog(), (std::vector<RunLogEntry>{{"b.dxln", "u", "Complete"}}));

    desktop.SimFiles().Lock(log.RunLogPath());
    EXPECT_FALSE(log.RecordRun(JoinPath(macros, "a.dxln")));
    EXPECT_FALSE(log.ResetRunLogEntry(JoinPath(macros, "b.dxln")));
    desktop.SimFiles().Unlock(log.RunLogPath());
    EXPECT_TRUE(log.ResetRunLogEntry(JoinPath(macros, "b.dxln")));
    EXPECT_EQ(log.ReadRunLog(), (std::vector<RunLogEntry>{{"b.dxln", "", ""}}));
}

}  // namespace
}  // namespace dexlane
