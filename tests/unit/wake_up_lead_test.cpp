#include "platform/wake_up_lead.h"

#include <gtest/gtest.h>

#include <vector>

namespace dexlane {
namespace {

// The lead after a run of wake-ups, each this many microseconds late.
std::int64_t LeadAfter(const std::vector<std::int64_t>& lateness) {
    WakeUpLead lead(300);
    for (const std::int64_t late : lateness) lead.Woke(late);
    return lead.Microseconds();
}

std::vector<std::int64_t> Repeated(std::int64_t late, std::size_t times) {
    return std::vector<std::int64_t>(times, late);
}

std::vector<std::int64_t> Joined(std::vector<std::int64_t> first, const std::vector<std::int64_t>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST(WakeUpLeadTest, CoversAllButTheLatestOfTheRecentWakeUps) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> lateness;
        std::int64_t lead;
    };
    const Case cases[] = {
        {"no wake-up seen yet", {}, 300},
        {"too few to learn from", Repeated(900, 7), 300},
        {"a timer a quarter of a millisecond late", Repeated(250, 32), 300},
        {"a timer a millisecond late", Repeated(1000, 32), 1050},
        {"one outlier does not count", Joined(Repeated(250, 31), {5000}), 300},
        {"the second latest does", Joined(Repeated(250, 30), {700, 5000}), 750},
        {"a stall is no inaccuracy to spin through", Repeated(9000, 32), WakeUpLead::kLongestMicroseconds},
        {"early wake-ups still leave a spin", Repeated(-400, 32), WakeUpLead::kShortestMicroseconds},
        {"late wake-ups are forgotten after 32 more", Joined(Repeated(1500, 32), Repeated(200, 32)), 250},
        {"and remembered until then", Joined(Repeated(1500, 32), Repeated(200, 30)), 1550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LeadAfter(c.lateness), c.lead);
    }
}

}  // namespace
}  // namespace dexlane
