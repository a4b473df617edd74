#include "playback/input_pacing.h"

namespace dexlane {

void InputPacing::Restart() {
    markMicroseconds_ = desktop_.Microseconds();
}

void InputPacing::PauseFor(std::int32_t delta) {
    if (delta < 0) return;
    paced_ = true;
    const std::int64_t due = markMicroseconds_ + std::int64_t{delta} * 1000;
    const std::int64_t left = due - desktop_.Microseconds();
    if (left > 0) desktop_.PauseMicroseconds(left);
    markMicroseconds_ = due;
}

void InputPacing::InputSent() {
    const bool paced = paced_;
    paced_ = false;
    if (!paced) {
        markMicroseconds_ = desktop_.Microseconds();
        return;
    }
    // Far behind its moment the input met a stall, not jitter: catching up
    // would send every input that fell inside the stall at once.
    const std::int64_t now = desktop_.Microseconds();
    if (now - markMicroseconds_ > kCatchUpMicroseconds) markMicroseconds_ = now;
}

}  // namespace dexlane
