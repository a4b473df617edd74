#include "platform/win32/precise_pause.h"

#include <windows.h>
// windows.h first: the headers below need its types.
#include <mmsystem.h>

#include <algorithm>

namespace dexlane::win32 {
namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

// The timer is set this much short of the end, and the rest passes in a spin:
// a timed wait ends up to some tenths of a millisecond late with the
// high-resolution timer and up to a millisecond late with the others.
constexpr std::int64_t kHighResolutionSpinMicroseconds = 300;
constexpr std::int64_t kSpinMicroseconds = 1000;

std::int64_t NowMicroseconds() {
    static const std::int64_t frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return value.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart / frequency * 1000000 + now.QuadPart % frequency * 1000000 / frequency;
}

}  // namespace

PrecisePause::PrecisePause() {
    // Windows 10 1803 and later; before, the flag is refused and an ordinary
    // timer, whose accuracy is the system timer's, does.
    timer_.Reset(CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS));
    highResolution_ = static_cast<bool>(timer_);
    if (!timer_) timer_.Reset(CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS));
}

PrecisePause::~PrecisePause() {
    if (raised_) timeEndPeriod(1);
}

void PrecisePause::HoldFineTimer() {
    if (holds_++ == 0) raised_ = timeBeginPeriod(1) == TIMERR_NOERROR;
}

void PrecisePause::ReleaseFineTimer() {
    if (holds_ == 0 || --holds_ > 0) return;
    if (raised_) timeEndPeriod(1);
    raised_ = false;
}

void PrecisePause::Wait(std::uint32_t milliseconds, std::initializer_list<HANDLE> interrupts) {
    HANDLE handles[kMaxInterrupts + 1] = {};
    const DWORD count = static_cast<DWORD>(std::min(interrupts.size(), kMaxInterrupts));
    std::copy_n(interrupts.begin(), count, handles);
    const auto interrupted = [&] { return WaitForMultipleObjects(count, handles, FALSE, 0) < WAIT_OBJECT_0 + count; };
    if (milliseconds == 0 || interrupted()) return;
    const std::int64_t end = NowMicroseconds() + std::int64_t{milliseconds} * 1000;
    const bool ownHold = holds_ == 0;
    if (ownHold) HoldFineTimer();
    const std::int64_t timed =
        std::int64_t{milliseconds} * 1000 - (highResolution_ ? kHighResolutionSpinMicroseconds : kSpinMicroseconds);
    LARGE_INTEGER due;
    due.QuadPart = -timed * 10;  // relative, in 100 ns
    bool stopped = false;
    if (timed > 0 && timer_ && SetWaitableTimer(timer_.Get(), &due, 0, nullptr, nullptr, FALSE)) {
        handles[count] = timer_.Get();
        for (;;) {
            const DWORD woke = MsgWaitForMultipleObjectsEx(count + 1, handles, INFINITE, QS_SENDMESSAGE, 0);
            if (woke == WAIT_OBJECT_0 + count + 1) {
                // Takes nothing from the queue: only the sent messages are answered.
                MSG message;
                PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
                continue;
            }
            stopped = woke != WAIT_OBJECT_0 + count;
            break;
        }
        if (stopped) CancelWaitableTimer(timer_.Get());
    }
    // The last fraction of a millisecond: no timed wait is as exact.
    while (!stopped && NowMicroseconds() < end) YieldProcessor();
    if (ownHold) ReleaseFineTimer();
}

void KeepTimerResolutionWhenHidden() {
    using SetInformation = BOOL(WINAPI*)(HANDLE, PROCESS_INFORMATION_CLASS, LPVOID, DWORD);
    // Looked up at run time: the function is missing before Windows 8.
    const auto setInformation = reinterpret_cast<SetInformation>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetProcessInformation")));
    if (!setInformation) return;
    PROCESS_POWER_THROTTLING_STATE state{};
    state.Version = PROCESS_POWER_THROTTLING_CURRENT_VERSION;
    state.ControlMask = PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION;
    state.StateMask = 0;  // controlled and off: the requested resolution always holds
    setInformation(GetCurrentProcess(), ProcessPowerThrottling, &state, sizeof state);
}

}  // namespace dexlane::win32
