#include "playback/pause_scaling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dexlane {

std::int32_t PauseScaling::Scaled(std::int32_t recordedMs) {
    if (recordedMs < 0 || speed_ == 1.0) return recordedMs;
    recordedTotalMs_ += recordedMs;
    const auto dueTotal = static_cast<std::int64_t>(std::llround(recordedTotalMs_ / speed_));
    // Slowed down, a pause of days could outgrow the field: it waits as long as one can.
    const std::int64_t scaled =
        std::min<std::int64_t>(dueTotal - scaledTotalMs_, std::numeric_limits<std::int32_t>::max());
    scaledTotalMs_ += scaled;
    return static_cast<std::int32_t>(scaled);
}

}  // namespace dexlane
