// A start as the user meets it: StartUp, then the program's loop until the
// shown window has painted and the start-up's last steps (a 1 ms timer
// after the paint: the tray icon, the hidden look's controls) have run.
#pragma once

#include "platform/sim/sim_desktop.h"
#include "shell/program.h"

namespace dexlane {

inline bool StartedUp(Program& program, sim::SimDesktop& desktop) {
    if (!program.StartUp()) return false;
    desktop.AdvanceBy(1);
    return true;
}

}  // namespace dexlane
