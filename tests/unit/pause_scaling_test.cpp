#include "playback/pause_scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace dexlane {
namespace {

// However the recorded pauses fall, their scaled sum stays within half a
// millisecond of the exact one: rounding each pause alone would add up.
TEST(PauseScalingTest, ScaledPausesAddUpToTheRecordedTimeDividedByTheSpeed) {
    struct Case {
        double speed;
        std::vector<std::int32_t> pauses;
    };
    const Case cases[] = {
        {2.0, std::vector<std::int32_t>(1000, 15)},  // 7.5 ms each
        {0.5, {1, 2, 3, 0, 1000, 7}},
        {3.0, std::vector<std::int32_t>(999, 1)},
        {100.0, std::vector<std::int32_t>(500, 16)},
        {0.1, {1, 1, 1}},
        {1.0, {5, 0, 123}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        PauseScaling scaling(c.speed);
        double recorded = 0;
        std::int64_t scaled = 0;
        for (const std::int32_t pause : c.pauses) {
            recorded += pause;
            const std::int32_t out = scaling.Scaled(pause);
            EXPECT_GE(out, 0);
            scaled += out;
            EXPECT_LE(std::abs(static_cast<double>(scaled) - recorded / c.speed), 0.5);
        }
    }
}

TEST(PauseScalingTest, NoPauseStaysNoneAndAHugeOneSlowedDownWaitsAsLongAsOneCan) {
    PauseScaling slow(0.1);
    EXPECT_EQ(slow.Scaled(-5), -5);
    EXPECT_EQ(slow.Scaled(std::numeric_limits<std::int32_t>::min()),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(slow.Scaled(std::numeric_limits<std::int32_t>::max()),
              std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace dexlane
