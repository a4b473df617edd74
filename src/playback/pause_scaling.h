// The recorded pauses of a playback at its speed: each one divided by the
// speed, rounded so that the rounding never adds up over a recording. The
// sum of the scaled pauses stays within half a millisecond of the sum of the
// recorded ones divided by the speed.
#pragma once

#include <cstdint>

namespace dexlane {

class PauseScaling {
public:
    explicit PauseScaling(double speed = 1.0) : speed_(speed) {}

    // A negative pause (none) passes unchanged.
    std::int32_t Scaled(std::int32_t recordedMs);

private:
    double speed_;
    double recordedTotalMs_ = 0;
    std::int64_t scaledTotalMs_ = 0;
};

}  // namespace dexlane
