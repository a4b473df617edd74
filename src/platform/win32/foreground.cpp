#include "platform/win32/foreground.h"

namespace dexlane::win32 {
namespace {

bool InFront(HWND window) {
    return GetForegroundWindow() == window;
}

// Input attached to the foreground window's thread shares its activation
// rights for the moment of the call.
bool ActivateThroughForegroundThread(HWND window) {
    const DWORD ours = GetCurrentThreadId();
    const DWORD theirs = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    const bool attached = theirs != 0 && theirs != ours && AttachThreadInput(ours, theirs, TRUE);
    BringWindowToTop(window);
    const bool activated = SetForegroundWindow(window) != 0;
    if (attached) AttachThreadInput(ours, theirs, FALSE);
    return activated || InFront(window);
}

// The system lifts the lock for the process that sent the last input event,
// and while Alt is held down; so activate between our own Alt press and release.
bool ActivateDuringAltPress(HWND window) {
    keybd_event(VK_MENU, 0, KEYEVENTF_EXTENDEDKEY, 0);
    const bool activated = SetForegroundWindow(window) != 0;
    keybd_event(VK_MENU, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    return activated || InFront(window);
}

}  // namespace

bool ForceForeground(HWND window) {
    if (!IsWindow(window)) return false;
    // Success means the window is the foreground now, although its thread
    // may not have processed the activation yet (GetForegroundWindow lags).
    if (SetForegroundWindow(window)) return true;
    return ActivateThroughForegroundThread(window) || ActivateDuringAltPress(window);
}

}  // namespace dexlane::win32
