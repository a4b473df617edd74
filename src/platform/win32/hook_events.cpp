#include "platform/win32/hook_events.h"

#include <algorithm>

namespace dexlane::win32 {

void HookEventQueue::Push(QueuedHookEvent event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

std::optional<QueuedHookEvent> HookEventQueue::Pop() {
    std::lock_guard lock(mutex_);
    if (events_.empty()) return std::nullopt;
    QueuedHookEvent front = std::move(events_.front());
    events_.pop_front();
    return front;
}

void HookEventQueue::Discard(HookHandle hook) {
    std::lock_guard lock(mutex_);
    std::erase_if(events_, [hook](const QueuedHookEvent& queued) { return queued.hook == hook; });
}

std::size_t HookEventQueue::Size() const {
    std::lock_guard lock(mutex_);
    return events_.size();
}

}  // namespace dexlane::win32
