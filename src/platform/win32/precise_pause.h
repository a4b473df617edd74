// Pauses of about a millisecond's accuracy that process no messages.
#pragma once

#include <windows.h>

#include <cstdint>

namespace dexlane::win32 {

// Blocks the calling thread for at least `milliseconds`, or until `interrupt`
// is signalled, with the system timer raised to 1 ms meanwhile (the default
// tick of 15.6 ms would stretch every short pause). Posted messages, input and
// timers wait; messages that other threads send are answered meanwhile, so
// that they are not held up and the system never takes the windows for hung.
void PrecisePause(std::uint32_t milliseconds, HANDLE interrupt);

// Newer Windows ignore the timer resolution a process asks for while none of
// its windows is visible (a playback from a scheduled task shows none) unless
// the process opts out of that throttling; older ones have no such switch.
void KeepTimerResolutionWhenHidden();

}  // namespace dexlane::win32
