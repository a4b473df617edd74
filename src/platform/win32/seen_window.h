// What the hook thread reads of the window an input goes to, while the system
// holds the input: the window cannot yet have acted on it.
#pragma once

#include <windows.h>

#include "platform/types.h"

namespace dexlane::win32 {

// The root of window, its class, caption and rectangle. Safe on any thread: no
// message is sent, so a window whose thread is busy (the program's own, in a
// pause) holds nothing up.
SeenWindow SeeRootOf(HWND window);

}  // namespace dexlane::win32
