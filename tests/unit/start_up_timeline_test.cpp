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

TEST(StartUpTimelineTest, TheProgramsStartUpReportsEveryPhaseInItsOrder) {
    sim::SimDesktop desktop;
    sim::SimToolkit toolkit{desktop};
    Program program(desktop, toolkit);
    ASSERT_TRUE(program.StartUp());

    ASSERT_EQ(desktop.DebugTexts().size(), 1u);
    std::istringstream words(desktop.DebugTexts()[0]);
    std::string word, phases;
    std::int64_t previous = 0;
    words >> word >> word;  // "Dexlane start-up:"
    while (words >> word) {
        const std::size_t equals = word.find('=');
        ASSERT_NE(equals, std::string::npos) << word;
        const std::int64_t moment = std::stoll(word.substr(equals + 1));
        EXPECT_GE(moment, previous) << word;
        previous = moment;
        phases += word.substr(0, equals) + " ";
    }
    EXPECT_EQ(phases, "built lock translucency classic aqua shaping other-copy settings unlocked folder-and-log tray ");
}

}  // namespace
}  // namespace dexlane
