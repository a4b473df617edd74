#include "platform/win32/precise_pause.h"

#include <windows.h>
// windows.h first: the headers below need its types.
#include <mmsystem.h>

namespace dexlane::win32 {
namespace {

class FineTimerResolution {
public:
    FineTimerResolution() : raised_(timeBeginPeriod(1) == TIMERR_NOERROR) {}
    FineTimerResolution(const FineTimerResolution&) = delete;
    FineTimerResolution& operator=(const FineTimerResolution&) = delete;
    ~FineTimerResolution() {
        if (raised_) timeEndPeriod(1);
    }

private:
    bool raised_;
};

// The last milliseconds of a pause, passed in zero-time waits rather than a timed one.
constexpr std::int64_t kSpinMilliseconds = 2;

std::int64_t Counter() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

}  // namespace

void PrecisePause(std::uint32_t milliseconds, HANDLE interrupt) {
    if (milliseconds == 0 || WaitForSingleObject(interrupt, 0) == WAIT_OBJECT_0) return;
    const FineTimerResolution resolution;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const std::int64_t start = Counter();
    // A timed wait can end a tick early or a few milliseconds late, so it
    // stops short of the end, and the last milliseconds pass in waits that
    // only give the processor away.
    for (;;) {
        const std::int64_t elapsedMicroseconds = (Counter() - start) * 1000000 / frequency.QuadPart;
        const std::int64_t left = std::int64_t{milliseconds} * 1000 - elapsedMicroseconds;
        if (left <= 0) return;
        const std::int64_t timed = left / 1000 - kSpinMilliseconds;
        const DWORD woke = MsgWaitForMultipleObjectsEx(1, &interrupt, timed > 0 ? static_cast<DWORD>(timed) : 0,
                                                       QS_SENDMESSAGE, 0);
        if (woke == WAIT_OBJECT_0) return;
        if (woke == WAIT_OBJECT_0 + 1) {
            // Takes nothing from the queue: only the sent messages are answered.
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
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
