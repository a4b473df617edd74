#include "recording/hook_watchdog.h"

namespace dexlane {

HookWatchdog::HookWatchdog(ui::Form& owner, InputHooks& hooks) : timer_(owner, "hookWatchdogTimer") {
    timer_.OnTimer = [&hooks] { hooks.WatchHooks(); };
    timer_.SetInterval(kIntervalMs);
    timer_.SetEnabled(true);
}

}  // namespace dexlane
