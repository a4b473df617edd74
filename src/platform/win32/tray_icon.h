// The program's icon in the notification area. The shell reports mouse actions
// on it through a dedicated message to the icon's hidden top-level window, which
// also hears the shell's "TaskbarCreated" broadcast after Explorer restarted.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/desktop.h"

namespace dexlane::win32 {

class TrayIcon {
public:
    static constexpr UINT kCallbackMessage = WM_APP + 2;
    static constexpr const char* kWindowClass = "DexlaneTrayWindow";

    explicit TrayIcon(HWND owner) : owner_(owner) {}
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;
    ~TrayIcon() { Remove(); }

    bool Add(const std::string& tip, std::function<void(TrayEvent)> handler);
    void Remove();  // also ends the handler's calls
    void SetTip(const std::string& tip);
    void ShowBalloon(const std::string& title, const std::string& text);
    // The callback message's lParam carries the mouse message on the icon.
    void OnCallback(LPARAM lParam);
    // The shell has a new taskbar and has forgotten the icon.
    void OnShellRestarted();

    // Removes the icons that another process added through TrayIcon: that
    // process's hidden windows of kWindowClass own them. Done before ending
    // such a process, since the shell keeps the icon of a killed process.
    static bool RemoveOfProcess(DWORD process);
    // Sends message, without waiting for its handling, to the hidden windows
    // of kWindowClass of that process; false when it has none.
    static bool SendToProcess(DWORD process, UINT message);

private:
    HWND owner_;
    bool present_ = false;
    std::function<void(TrayEvent)> handler_;
};

}  // namespace dexlane::win32
