// Pauses that wake up within a fraction of a millisecond and process no messages.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>

#include "platform/win32/owned_handles.h"

namespace dexlane::win32 {

class PrecisePause {
public:
    PrecisePause();
    PrecisePause(const PrecisePause&) = delete;
    PrecisePause& operator=(const PrecisePause&) = delete;
    ~PrecisePause();

    // Blocks the calling thread for `milliseconds`, or until one of the
    // interrupts (at most kMaxInterrupts) is signalled. Posted messages, input
    // and timers wait; messages that other threads send are answered
    // meanwhile, so that they are not held up and the system never takes the
    // windows for hung. An answer may signal an interrupt: the wait then ends.
    void Wait(std::uint32_t milliseconds, std::initializer_list<HANDLE> interrupts);
    static constexpr std::size_t kMaxInterrupts = 4;

    // The system timer runs at 1 ms from the first call to the matching
    // second (a playback's length); a pause outside that raises it for itself.
    void HoldFineTimer();
    void ReleaseFineTimer();

private:
    KernelHandle timer_;
    bool highResolution_ = false;  // the timer wakes within half a millisecond on its own
    int holds_ = 0;
    bool raised_ = false;
};

// Newer Windows ignore the timer resolution a process asks for while none of
// its windows is visible (a playback from a scheduled task shows none) unless
// the process opts out of that throttling; older ones have no such switch.
void KeepTimerResolutionWhenHidden();

}  // namespace dexlane::win32
