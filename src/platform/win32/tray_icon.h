// The program's icon in the notification area. The shell reports mouse actions
// on it through a dedicated message to the desktop's hidden window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/desktop.h"

namespace dexlane::win32 {

class TrayIcon {
public:
    static constexpr UINT kCallbackMessage = WM_APP + 2;

    explicit TrayIcon(HWND owner) : owner_(owner) {}
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;
    ~TrayIcon() { Remove(); }

    bool Add(const std::string& tip, std::function<void(TrayEvent)> handler);
    void Remove();
    // The callback message's lParam carries the mouse message on the icon.
    void OnCallback(LPARAM lParam);

    // Removes the icons that another process added through TrayIcon: that
    // process's hidden windows of `ownerClass` own them. Done before ending
    // such a process, since the shell keeps the icon of a killed process.
    static bool RemoveOfProcess(DWORD process, const char* ownerClass);

private:
    HWND owner_;
    bool present_ = false;
    std::function<void(TrayEvent)> handler_;
};

}  // namespace dexlane::win32
