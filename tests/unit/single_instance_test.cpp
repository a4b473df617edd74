// The command line's workspace path, and the search for another running Dexlane.
#include "shell/single_instance.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "shell/command_line.h"

namespace dexlane {
namespace {

TEST(CommandLineTest, PathIsTheTextWithTheQuotesDroppedAsTheyCome) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"", std::nullopt},
        {"\"C:\\My Macros\\a b.dxln\"", "C:\\My Macros\\a b.dxln"},
        {"C:\\My Macros\\a b.dxln", "C:\\My Macros\\a b.dxln"},  // blanks without quotes: the whole text
        {"\"C:\\a.dxln", "C:\\a.dxl"},        // no closing quote: the last character goes anyway
        {"\"C:\\a.dxln\" ", "C:\\a.dxln\""},  // a trailing blank is the last character
        {"C:\\a.dxln\"", "C:\\a.dxln\""},
        {"\"C:\\用户\\中文.dxln\"", "C:\\用户\\中文.dxln"},
        {"\"C:\\emoji 😀.dxln\"", "C:\\emoji 😀.dxln"},
        {"\"C:\\a 😀", "C:\\a "},  // the last character goes whole, all four bytes of it
        {"\"C:\\café é", "C:\\café "},
        {"\"\"", ""},
        {"\"", ""},
    };
    for (const auto& [text, path] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(WorkspacePathOfCommandLine(text), path);
    }
}

class SingleInstanceTest : public ::testing::Test {
protected:
    static constexpr const char* kProgram = "C:\\Program Files\\Dexlane\\dexlane.exe";

    sim::Application Start(const std::string& program, const std::string& caption) {
        return desktop.StartApplication(program, {.caption = caption, .className = "ThunderRT6FormDC"});
    }

    sim::SimDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    ui::Form classic{toolkit, "ClassicMainWindow", "Dexlane", 7080, 2790};
    ui::Form aqua{toolkit, "AquaMainWindow", "Dexlane ", 7080, 2790};
    OwnWindows ownWindows{&classic, &aqua};
    SingleInstance instance{desktop, ownWindows};
};

TEST_F(SingleInstanceTest, AnotherDexlaneIsEndedWithItsTrayIconButAnUnrelatedDexlaneWindowIsNot) {
    classic.Show();
    const auto impostor = Start("C:\\Tools\\other.exe", "Dexlane");  // in front of the older Dexlane
    const auto older = Start("C:\\PROGRAM FILES\\Dexlane\\DEXLANE.EXE", "Dexlane");
    desktop.SetForegroundByUser(impostor.window);
    desktop.AddTrayIconOfProcess(older.process);

    EXPECT_EQ(instance.FindOtherInstance(), older.window);
    instance.EndOtherInstance();
    EXPECT_FALSE(desktop.ProcessAlive(older.process));
    EXPECT_FALSE(desktop.TrayIconOfProcessShown(older.process));
    EXPECT_TRUE(desktop.ProcessAlive(impostor.process));
}

TEST_F(SingleInstanceTest, OnlyAWindowTitledExactlyDexlaneOfTheSameProgramCounts) {
    classic.Show();
    aqua.Show();
    Start(kProgram, "Dexlane ");                 // the Aqua caption
    Start(kProgram, "dexlane");                  // case matters
    Start("C:\\Tools\\dexlane.exe", "Dexlane");  // same name, another program file
    desktop.CreateTopLevelWindow(
        {.caption = "Dexlane", .process = desktop.CurrentProcess()});  // our own dialog
    EXPECT_EQ(instance.FindOtherInstance(), 0u);
    instance.EndOtherInstance();
    EXPECT_EQ(desktop.Log().Count(sim::EntryKind::EndProcess), 0u);
}

TEST_F(SingleInstanceTest, AnOtherDexlaneThatCannotBeEndedIsLeftRunning) {
    const auto older = Start(kProgram, "Dexlane");
    desktop.ProtectProcess(older.process);
    EXPECT_EQ(instance.FindOtherInstance(), older.window);
    instance.EndOtherInstance();
    EXPECT_TRUE(desktop.ProcessAlive(older.process));
}

}  // namespace
}  // namespace dexlane
