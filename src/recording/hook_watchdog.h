// Checks once a second, from the message loop, that the input hooks still hear
// the input (InputHooks::WatchHooks). The timer belongs to a form that lives as
// long as the program, such as the main window; timers tick for hidden forms too.
#pragma once

#include <cstdint>

#include "platform/ui.h"
#include "recording/input_hooks.h"

namespace dexlane {

class HookWatchdog {
public:
    static constexpr std::uint32_t kIntervalMs = 1000;

    HookWatchdog(ui::Form& owner, InputHooks& hooks);

private:
    ui::Timer timer_;
};

}  // namespace dexlane
