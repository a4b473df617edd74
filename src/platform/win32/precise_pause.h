// Pauses that wake up within a fraction of a millisecond and process no messages.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>

#include "platform/wake_up_lead.h"
#include "platform/win32/owned_handles.h"

namespace dexlane::win32 {

class PrecisePause {
public:
    PrecisePause();
    PrecisePause(const PrecisePause&) = delete;
    PrecisePause& operator=(const PrecisePause&) = delete;
    ~PrecisePause();

    // Blocks the calling thread for `microseconds`, or until one of the
    // interrupts (at most kMaxInterrupts) is signalled. Posted messages, input
    // and timers wait; messages that other threads send are answered
    // meanwhile, so that they are not held up and the system never takes the
    // windows for hung. An answer may signal an interrupt: the wait then ends.
    // True when anything else came into the queue meanwhile (a posted
    // message, input, a timer's tick, a paint), which then waits there.
    [[nodiscard]] bool Wait(std::int64_t microseconds, std::initializer_list<HANDLE> interrupts);
    static constexpr std::size_t kMaxInterrupts = 4;

    // The system timer runs at 1 ms from the first call to the matching
    // second (a playback's length); a pause outside that raises it for itself.
    void HoldFineTimer();
    void ReleaseFineTimer();

private:
    // The lead of the timed wait before the first pauses have taught a better
    // one: the high-resolution timer wakes up some tenths of a millisecond
    // late, the others up to a millisecond.
    static constexpr std::int64_t kHighResolutionLeadMicroseconds = 300;
    static constexpr std::int64_t kLeadMicroseconds = 1000;

    KernelHandle timer_;
    WakeUpLead lead_{kHighResolutionLeadMicroseconds};
    int holds_ = 0;
    bool raised_ = false;
};

// Newer Windows ignore the timer resolution a process asks for while none of
// its windows is visible (a playback from a scheduled task shows none) unless
// the process opts out of that throttling; older ones have no such switch.
void KeepTimerResolutionWhenHidden();

}  // namespace dexlane::win32
