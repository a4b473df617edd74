// The start-up's timeline: one line of debug output with each phase and the
// moment it was reached, in the order the start-up reached them.
#include "shell/start_up_timeline.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"
#include "shell/program.h"

namespace dexlane {
namespace {

TEST(StartUpTimelineTest, ReportsEachPhaseAtItsMomentInOneLine) {
    sim::SimDesktop desktop;
    StartUpTimeline timeline(desktop);
    const std::int64_t start = desktop.Microseconds();
    timeline.Mark("lock");
    desktop.AdvanceBy(5);
    timeline.Mark("classic");
    desktop.AdvanceBy(12);
    timeline.Mark("tray");
    timeline.Report();

    ASSERT_EQ(desktop.DebugTexts().size(), 1u);
    EXPECT_EQ(desktop.DebugTexts()[0], "Dexlane start-up: lock=" + std::to_string(start) +
                                           " classic=" + std::to_string(start + 5000) +
                                           " tray=" + std::to_string(start + 17000));
}

// The phases of one line of the timeline, after its heading, in order;
// each moment no earlier than the one before.
std::string PhasesOf(const std::string& line, const std::string& heading) {
    EXPECT_EQ(line.rfind(heading, 0), 0u) << line;
    std::istringstream words(line.substr(heading.size()));
    std::string word, phases;
    std::int64_t previous = 0;
    while (words >> word) {
        const std::size_t equals = word.find('=');
        EXPECT_NE(equals, std::string::npos) << word;
        if (equals == std::string::npos) break;
        const std::int64_t moment = std::stoll(word.substr(equals + 1));
        EXPECT_GE(moment, previous) << word;
        previous = moment;
        phases += word.substr(0, equals) + " ";
    }
    return phases;
}

// The tray icon and the hidden look come after the shown window's first
// paint: the start-up's report is out before them, the second report after.
TEST(StartUpTimelineTest, TheProgramsStartUpReportsEveryPhaseInItsOrder) {
    sim::SimDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    Program program(desktop, toolkit);
    ASSERT_TRUE(program.StartUp());

    ASSERT_EQ(desktop.DebugTexts().size(), 1u);
    EXPECT_EQ(PhasesOf(desktop.DebugTexts()[0], "Dexlane start-up:"),
              "built lock translucency classic shaping other-copy settings unlocked folder-and-log ");
    EXPECT_FALSE(desktop.TrayIconShown());

    desktop.AdvanceBy(1);
    ASSERT_EQ(desktop.DebugTexts().size(), 2u);
    EXPECT_EQ(PhasesOf(desktop.DebugTexts()[1], "Dexlane after start-up:"), "painted tray hidden-look ");
    EXPECT_TRUE(desktop.TrayIconShown());
}

}  // namespace
}  // namespace dexlane
