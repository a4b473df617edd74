// The performance counter in microseconds: the clock that the playback paces
// its input by and that every process on the machine shares.
#pragma once

#include <windows.h>

#include <cstdint>

namespace dexlane::win32 {

inline std::int64_t PerformanceCounterMicroseconds() {
    static const std::int64_t frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return value.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // In two parts, so that a counter running for weeks does not overflow.
    return now.QuadPart / frequency * 1000000 + now.QuadPart % frequency * 1000000 / frequency;
}

}  // namespace dexlane::win32
