// The FIFO that carries low-level hook events from the hook thread to the
// user-interface thread. One queue for both kinds keeps mouse and keyboard
// input in the order the system reported it.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <variant>

#include "platform/types.h"

namespace dexlane::win32 {

struct QueuedHookEvent {
    HookHandle hook = 0;  // the installation the event is meant for
    std::variant<MouseHookEvent, KeyboardHookEvent> event;
};

class HookEventQueue {
public:
    void Push(QueuedHookEvent event);
    std::optional<QueuedHookEvent> Pop();
    // Drops the undelivered events of a removed hook; the others keep their order.
    void Discard(HookHandle hook);
    std::size_t Size() const;

private:
    mutable std::mutex mutex_;
    std::deque<QueuedHookEvent> events_;
};

}  // namespace dexlane::win32
