// Bringing another program's window to the front.
#pragma once

#include <windows.h>

namespace dexlane::win32 {

// SetForegroundWindow, with the usual remedies for the foreground lock that
// refuses it to a process that is not in front (for example a playback started
// by a scheduled task): input attached to the foreground thread, then a
// synthetic Alt press and release. True when `window` ends up in front.
bool ForceForeground(HWND window);

}  // namespace dexlane::win32
