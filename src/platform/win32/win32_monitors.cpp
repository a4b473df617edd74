// The monitors of the Win32 desktop, and the pause that ends when a condition holds.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/win32_desktop.h"

namespace dexlane::win32 {
namespace {

constexpr UINT kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
constexpr std::uint32_t kPauseUntilStepMs = 50;

using GetDpiForMonitorProc = HRESULT(WINAPI*)(HMONITOR, UINT, UINT*, UINT*);

// GetDpiForMonitor exists from Windows 8.1 on; before, every monitor has the system's DPI.
GetDpiForMonitorProc DpiForMonitorFunction() {
    static const GetDpiForMonitorProc function = [] {
        const HMODULE shcore = LoadLibraryW(L"shcore.dll");
        return shcore != nullptr
                   ? reinterpret_cast<GetDpiForMonitorProc>(
                         reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                   : nullptr;
    }();
    return function;
}

std::int32_t SystemDpi() {
    const ScreenDc screen;
    const int dpi = screen.Get() != nullptr ? GetDeviceCaps(screen.Get(), LOGPIXELSX) : 0;
    return dpi > 0 ? dpi : 96;
}

std::int32_t DpiOf(HMONITOR monitor) {
    UINT dpiX = 0, dpiY = 0;
    const GetDpiForMonitorProc dpiForMonitor = DpiForMonitorFunction();
    if (dpiForMonitor != nullptr && SUCCEEDED(dpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY)) && dpiX > 0)
        return static_cast<std::int32_t>(dpiX);
    return SystemDpi();
}

Rect ToRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info)) {
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
            {ToRect(info.rcMonitor), ToRect(info.rcWork), DpiOf(monitor), (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

}  // namespace

std::vector<Monitor> Win32Desktop::Monitors() {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (monitors.empty()) {
        const Rect screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        monitors.push_back({screen, WorkArea(), SystemDpi(), true});
    }
    return monitors;
}

bool Win32Desktop::PauseUntil(std::uint32_t milliseconds, const std::function<bool()>& done) {
    const Tick start = GetTickCount();
    for (;;) {
        const std::uint32_t elapsed = TicksBetween(start, GetTickCount());
        if (elapsed >= milliseconds) return done();
        Pause(std::min(kPauseUntilStepMs, milliseconds - elapsed));
        if (done()) return true;
        if (PauseInterrupted()) return false;
    }
}

}  // namespace dexlane::win32
