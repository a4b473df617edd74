// Pauses of about a millisecond's accuracy that process no messages.
#pragma once

#include <cstdint>

namespace dexlane::win32 {

// Blocks the calling thread for at least `milliseconds`, waiting on a handle
// that never becomes signalled, with the system timer raised to 1 ms meanwhile
// (the default tick of 15.6 ms would stretch every short pause).
void PrecisePause(std::uint32_t milliseconds);

// Newer Windows ignore the timer resolution a process asks for while none of
// its windows is visible (a playback from a scheduled task shows none) unless
// the process opts out of that throttling; older ones have no such switch.
void KeepTimerResolutionWhenHidden();

}  // namespace dexlane::win32
