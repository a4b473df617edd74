// Dexlane's own top-level windows, which are never recorded and never moved by
// a playback. A form that does not exist yet is simply left null.
#pragma once

#include "platform/types.h"
#include "platform/ui.h"

namespace dexlane {

struct OwnWindows {
    const ui::Form* classicMain = nullptr;  // ClassicMainWindow
    const ui::Form* aquaMain = nullptr;     // AquaMainWindow
    const ui::Form* stopWindow = nullptr;   // StopWindow

    static bool Is(const ui::Form* form, WindowHandle window) {
        return form != nullptr && window != 0 && form->Window() == window;
    }
    bool IsMainWindow(WindowHandle window) const { return Is(classicMain, window) || Is(aquaMain, window); }
    bool Contains(WindowHandle window) const { return IsMainWindow(window) || Is(stopWindow, window); }
};

}  // namespace dexlane
