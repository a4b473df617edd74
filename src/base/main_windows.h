// Dexlane's two main windows, one for each look: both stay loaded for the
// whole run, one of them shown, and most modules of the user interface act on
// both. Handed around as one pair; it refers to the windows, which outlive it.
#pragma once

#include "base/classic_main_window.h"
#include "base/main_window.h"

namespace dexlane {

struct MainWindows {
    ClassicMainWindow& classic;
    MainWindow& aqua;
};

}  // namespace dexlane
