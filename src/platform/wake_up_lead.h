// How long before the end of a pause its timed wait is set to end, learned
// from how late the timed waits woke up: the rest of the pause passes in a
// spin, so that the pause ends on time when the wake-up is late by no more
// than the lead. A timer that wakes within tenths of a millisecond (the
// high-resolution timer of newer Windows) needs a short spin; one that wakes
// up to a millisecond late or more (older Windows, Wine, a loaded machine)
// needs a longer one. The lead covers all but the latest wake-ups of the
// recent pauses, which a longer spin for every pause would not repay.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace dexlane {

class WakeUpLead {
public:
    static constexpr std::int64_t kShortestMicroseconds = 100;
    // Beyond this the wake-up met a stall, not the timer's inaccuracy: a spin
    // as long as that would cost more than it saves.
    static constexpr std::int64_t kLongestMicroseconds = 2000;

    // The lead until enough wake-ups have been seen.
    explicit WakeUpLead(std::int64_t initialMicroseconds) : initial_(initialMicroseconds) {}

    std::int64_t Microseconds() const;
    // A timed wait ended this long after it was due (negative when early).
    void Woke(std::int64_t lateMicroseconds);

private:
    static constexpr std::size_t kRemembered = 32;
    // Samples needed before the learned lead replaces the initial one.
    static constexpr std::size_t kEnough = 8;
    // Added to the wake-ups' lateness: the spin's own start.
    static constexpr std::int64_t kMarginMicroseconds = 50;

    std::int64_t initial_;
    std::array<std::int64_t, kRemembered> late_{};
    std::size_t next_ = 0;
    std::size_t seen_ = 0;
};

}  // namespace dexlane
