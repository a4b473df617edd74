// Pauses of about a millisecond's accuracy that process no messages.
#pragma once

#include <cstdint>

namespace dexlane::win32 {

// Blocks the calling thread for at least `milliseconds`, waiting on a handle
// that never becomes signalled, with the system timer raised to 1 ms meanwhile
// (the default tick of 15.6 ms would stretch every short pause).
void PrecisePause(std::uint32_t milliseconds);

}  // namespace dexlane::win32
