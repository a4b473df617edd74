// The virtual tick counter and the program thread's message queue. The clock
// counts 64-bit elapsed milliseconds internally so that ordering survives the
// wrap of the 32-bit tick that the program sees.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "platform/types.h"

namespace dexlane::sim {

class SimClock {
public:
    explicit SimClock(Tick start) : start_(start) {}

    Tick Now() const { return static_cast<Tick>(start_ + static_cast<std::uint64_t>(elapsed_)); }
    std::int64_t Elapsed() const { return elapsed_; }
    // The elapsed time of a tick value: the nearest occurrence, looking at most
    // 2^31 ms back or ahead, so "At(now - 5)" lies in the past even across the wrap.
    std::int64_t ElapsedAt(Tick when) const { return elapsed_ + static_cast<std::int32_t>(when - Now()); }
    void AdvanceTo(std::int64_t elapsed) {
        if (elapsed > elapsed_) elapsed_ = elapsed;
    }

private:
    Tick start_;
    std::int64_t elapsed_ = 0;
};

// Items the program thread processes when it pumps messages: scripted actions
// (due at their time) and queued input and posted commands (due when they
// happened). Items run in order of due time, then of arrival.
class MessageQueue {
public:
    using Item = std::function<void()>;

    std::uint64_t Add(std::int64_t due, Item item);
    // Removes and returns the first item due at or before `now` that arrived
    // before `arrivedBefore`; an empty function when there is none.
    Item TakeDue(std::int64_t now, std::uint64_t arrivedBefore);
    // Removes and returns the item of that sequence number when it is due at
    // or before `now`; an empty function otherwise.
    Item TakeDueSequence(std::int64_t now, std::uint64_t sequence);
    // Due time of the earliest item, or false when the queue is empty.
    bool EarliestDue(std::int64_t& due) const;
    std::uint64_t NextSequence() const { return nextSequence_; }
    bool Empty() const { return items_.empty(); }

private:
    std::map<std::pair<std::int64_t, std::uint64_t>, Item> items_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace dexlane::sim
