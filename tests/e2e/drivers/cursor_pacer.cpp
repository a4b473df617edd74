// What the system gives a program that does nothing but place the cursor at
// set moments, for comparing a playback's gaps with: SetCursorPos over the
// places of the figures' move files, each call due a fixed time after the one
// before, waited for on a high-resolution waitable timer (an ordinary one
// where there is none) that ends a millisecond early, and a spin to the moment.
//
// cursor_pacer.exe COUNT GAP_MS
//   Makes COUNT calls GAP_MS apart.
#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>

#include "dpi_awareness.h"
#include "platform/win32/performance_clock.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

using dexlane::win32::PerformanceCounterMicroseconds;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: cursor_pacer COUNT GAP_MS\n");
        return 2;
    }
    const long count = std::atol(argv[1]);
    const long long gap = std::atoll(argv[2]) * 1000;
    BecomeDpiAwareAsDexlane();
    timeBeginPeriod(1);
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (!timer) timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    long long due = PerformanceCounterMicroseconds();
    for (long i = 0; i < count; ++i) {
        if (i > 0) due += gap;
        const long long timed = due - PerformanceCounterMicroseconds() - 1000;
        if (timed > 0) {
            LARGE_INTEGER relative;
            relative.QuadPart = -timed * 10;
            SetWaitableTimer(timer, &relative, 0, nullptr, nullptr, FALSE);
            WaitForSingleObject(timer, INFINITE);
        }
        while (PerformanceCounterMicroseconds() < due) YieldProcessor();
        SetCursorPos(200 + static_cast<int>(i % 400), 300 + static_cast<int>(i % 7));
    }
    timeEndPeriod(1);
    return 0;
}
