// Conversions between the portable handle integers and the Win32 handle types.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/types.h"

namespace dexlane::win32 {

inline HWND ToHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

inline WindowHandle FromHwnd(HWND window) {
    return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(window));
}

}  // namespace dexlane::win32
