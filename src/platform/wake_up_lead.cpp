#include "platform/wake_up_lead.h"

#include <algorithm>
#include <functional>

namespace dexlane {

std::int64_t WakeUpLead::Microseconds() const {
    if (seen_ < kEnough) return initial_;
    const std::size_t count = std::min(seen_, kRemembered);
    // The second latest: one outlier among the recent wake-ups (a moment of
    // load) does not set every later pause spinning.
    std::array<std::int64_t, kRemembered> late = late_;
    std::nth_element(late.begin(), late.begin() + 1, late.begin() + static_cast<std::ptrdiff_t>(count),
                     std::greater<>());
    return std::clamp(late[1] + kMarginMicroseconds, kShortestMicroseconds, kLongestMicroseconds);
}

void WakeUpLead::Woke(std::int64_t lateMicroseconds) {
    late_[next_] = lateMicroseconds;
    next_ = (next_ + 1) % kRemembered;
    ++seen_;
}

}  // namespace dexlane
