#include "platform/sim/sim_clock.h"

namespace dexlane::sim {

std::uint64_t MessageQueue::Add(std::int64_t due, Item item) {
    const auto sequence = nextSequence_++;
    items_.emplace(std::make_pair(due, sequence), std::move(item));
    return sequence;
}

MessageQueue::Item MessageQueue::TakeDue(std::int64_t now, std::uint64_t arrivedBefore) {
    for (auto it = items_.begin(); it != items_.end() && it->first.first <= now; ++it) {
        if (it->first.second >= arrivedBefore) continue;
        Item item = std::move(it->second);
        items_.erase(it);
        return item;
    }
    return {};
}

MessageQueue::Item MessageQueue::TakeDueSequence(std::int64_t now, std::uint64_t sequence) {
    for (auto it = items_.begin(); it != items_.end() && it->first.first <= now; ++it) {
        if (it->first.second != sequence) continue;
        Item item = std::move(it->second);
        items_.erase(it);
        return item;
    }
    return {};
}

bool MessageQueue::EarliestDue(std::int64_t& due) const {
    if (items_.empty()) return false;
    due = items_.begin()->first.first;
    return true;
}

}  // namespace dexlane::sim
