// The drivers that time the cursor against dexlane.exe take its DPI awareness
// (per monitor, from its manifest): Wine maps the point of a caller that is
// not aware through the DPI of its monitor, which makes each SetCursorPos dearer.
#pragma once

#include <windows.h>

inline void BecomeDpiAwareAsDexlane() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    // Looked up at run time: Windows 10 1703 and later have it.
    const auto setContext = reinterpret_cast<SetContext>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDpiAwarenessContext")));
    const HANDLE perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
    if (setContext == nullptr || !setContext(perMonitorV2)) SetProcessDPIAware();
}
