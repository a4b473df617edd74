#include "platform/win32/precise_pause.h"

#include <windows.h>
// windows.h first: the headers below need its types.
#include <mmsystem.h>

#include <algorithm>

#include "platform/win32/performance_clock.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace dexlane::win32 {

PrecisePause::PrecisePause() {
    // Windows 10 1803 and later; before, the flag is refused and an ordinary
    // timer, whose accuracy is the system timer's, does.
    timer_.Reset(CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS));
    if (!timer_) {
        timer_.Reset(CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS));
        lead_ = WakeUpLead(kLeadMicroseconds);
    }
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

bool PrecisePause::Wait(std::int64_t microseconds, std::initializer_list<HANDLE> interrupts) {
    HANDLE handles[kMaxInterrupts + 1] = {};
    const DWORD count = static_cast<DWORD>(std::min(interrupts.size(), kMaxInterrupts));
    std::copy_n(interrupts.begin(), count, handles);
    const auto interrupted = [&] { return WaitForMultipleObjects(count, handles, FALSE, 0) < WAIT_OBJECT_0 + count; };
    if (microseconds <= 0 || interrupted()) return false;
    const std::int64_t end = PerformanceCounterMicroseconds() + microseconds;
    const bool ownHold = holds_ == 0;
    if (ownHold) HoldFineTimer();
    const std::int64_t lead = lead_.Microseconds();
    const std::int64_t timed = microseconds - lead;
    LARGE_INTEGER due;
    due.QuadPart = -timed * 10;  // relative, in 100 ns
    bool stopped = false;
    bool queued = false;
    if (timed > 0 && timer_ && SetWaitableTimer(timer_.Get(), &due, 0, nullptr, nullptr, FALSE)) {
        handles[count] = timer_.Get();
        // Wakes for anything new in the queue until something other than a
        // sent message has come, which then waits for the end of the pause.
        DWORD wakeFor = QS_ALLINPUT;
        for (;;) {
            const DWORD woke = MsgWaitForMultipleObjectsEx(count + 1, handles, INFINITE, wakeFor, 0);
            if (woke == WAIT_OBJECT_0 + count + 1) {
                // Takes nothing from the queue: only the sent messages are answered.
                MSG message;
                PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
                if ((HIWORD(GetQueueStatus(QS_ALLINPUT)) & ~QS_SENDMESSAGE) != 0) {
                    queued = true;
                    wakeFor = QS_SENDMESSAGE;
                }
                continue;
            }
            stopped = woke != WAIT_OBJECT_0 + count;
            break;
        }
        if (stopped) {
            CancelWaitableTimer(timer_.Get());
        } else {
            lead_.Woke(PerformanceCounterMicroseconds() - (end - lead));
        }
    }
    // The lead passes in a spin: no timed wait is as exact.
    while (!stopped && PerformanceCounterMicroseconds() < end) YieldProcessor();
    if (ownHold) ReleaseFineTimer();
    return queued;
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
