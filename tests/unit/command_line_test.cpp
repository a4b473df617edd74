// The command line of dexlane.exe: options before the file, the file alone as
// every shortcut and task made before passes it, and what is refused.
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace dexlane {
namespace {

struct Played {
    std::string path;
    double speed = 1.0;
    std::int32_t runs = 1;
    bool exitAfterwards = false;
};

TEST(CommandLineTest, OptionsStandBeforeTheFileWhichKeepsItsBlanksQuotesAndSlashes) {
    struct Case {
        const char* text;
        Played played;
    };
    const Case cases[] = {
        {"C:\\My Macros\\a b.dxln", {"C:\\My Macros\\a b.dxln"}},
        {"\"C:\\My Macros\\a b.dxln\"", {"C:\\My Macros\\a b.dxln"}},
        {"C:\\odd/name /speed:2.dxln", {"C:\\odd/name /speed:2.dxln"}},
        {"/speed:2 \"C:\\My Macros\\a b.dxln\"", {"C:\\My Macros\\a b.dxln", 2.0}},
        {"/speed:0.5 C:\\My Macros\\a b.dxln", {"C:\\My Macros\\a b.dxln", 0.5}},
        {"/repeat:3 /exit \"C:\\x/y\\a.dxln\"", {"C:\\x/y\\a.dxln", 1.0, 3, true}},
        {"/EXIT   /Speed:100\t/repeat:1 C:\\a.dxln", {"C:\\a.dxln", 100.0, 1, true}},
        {"/speed:0.1 /speed:4 \"C:\\a.dxln\"", {"C:\\a.dxln", 4.0}},  // the last one counts
        {"/exit \"\\\\server\\share\\My Macros\\/a.dxln\"",
         {"\\\\server\\share\\My Macros\\/a.dxln", 1.0, 1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandLine line = ParseCommandLine(c.text);
        EXPECT_EQ(line.refusal, "");
        ASSERT_TRUE(line.play.has_value());
        EXPECT_EQ(line.play->path, c.played.path);
        EXPECT_DOUBLE_EQ(line.play->speed, c.played.speed);
        EXPECT_EQ(line.play->runs, c.played.runs);
        EXPECT_EQ(line.play->exitAfterwards, c.played.exitAfterwards);
        EXPECT_EQ(line.exitAfterwards, c.played.exitAfterwards);
    }
}

TEST(CommandLineTest, AnEmptyCommandLinePlaysNothingAndRefusesNothing) {
    const CommandLine line = ParseCommandLine("");
    EXPECT_FALSE(line.play.has_value());
    EXPECT_EQ(line.refusal, "");
}

// What is refused names itself and the options there are, and nothing plays.
TEST(CommandLineTest, UnknownOptionsValuesOutOfRangeAndAMissingFileAreRefused) {
    struct Case {
        const char* text;
        const char* named;
        bool exitAfterwards;
    };
    const Case cases[] = {
        {"/fast C:\\a.dxln", "the option \"/fast\"", false},
        {"/speed:0.09 C:\\a.dxln", "\"/speed:0.09\" is no number from 0.1 to 100", false},
        {"/speed:101 C:\\a.dxln", "\"/speed:101\"", false},
        {"/speed:2x C:\\a.dxln", "\"/speed:2x\"", false},
        {"/speed:nan C:\\a.dxln", "\"/speed:nan\"", false},
        {"/speed: C:\\a.dxln", "\"/speed:\"", false},
        {"/repeat:0 /exit C:\\a.dxln", "\"/repeat:0\" is no whole number from 1 to 100000", true},
        {"/repeat:1.5 C:\\a.dxln", "\"/repeat:1.5\"", false},
        {"/repeat:100001 C:\\a.dxln", "\"/repeat:100001\"", false},
        {"/repeat:99999999999 C:\\a.dxln", "\"/repeat:99999999999\"", false},
        {"/exit", "names no workspace file", true},
        {"/speed:2 \"\"", "names no workspace file", false},
        {"/exit /x:1", "the option \"/x:1\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CommandLine line = ParseCommandLine(c.text);
        EXPECT_FALSE(line.play.has_value());
        EXPECT_NE(line.refusal.find(c.named), std::string::npos) << line.refusal;
        EXPECT_NE(line.refusal.find("/speed:F"), std::string::npos);
        EXPECT_NE(line.refusal.find("/repeat:N"), std::string::npos);
        EXPECT_NE(line.refusal.find("/exit"), std::string::npos);
        EXPECT_EQ(line.exitAfterwards, c.exitAfterwards);
    }
}

}  // namespace
}  // namespace dexlane
