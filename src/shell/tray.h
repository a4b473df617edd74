// The tray icon: Dexlane's place in the notification area for its whole run,
// owned by the Classic window. A double click brings the main window back;
// the right button opens the popup menu mnuPopup with "&Open Dexlane" as its
// default item. The shell tells of the icon's mouse actions through a
// dedicated callback message, and of a new taskbar after Explorer restarted,
// when the icon is added again.
#pragma once

#include <functional>

#include "base/app_state.h"
#include "base/classic_main_window.h"
#include "base/main_window.h"
#include "base/main_windows.h"
#include "library/file_lists.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "shell/look_and_size.h"

namespace dexlane {

class Tray {
public:
    static constexpr const char* kTip = "Dexlane";

    Tray(Desktop& desktop, ui::Toolkit& toolkit, AppState& state, const MainWindows& windows, FileLists& menus);
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;

    // "&Open Dexlane" and "&Exit"; the other items belong to their commands.
    void BindCommands();

    void AddTrayIcon();
    void RemoveTrayIcon();
    bool TrayIconPresent() const { return TrayIconPresent_; }
    void RestoreMainWindow();
    // The tip names the file that plays (path), or only the program when none does.
    void ShowPlaying(const std::string& path);

    // The program's ways out, which the shell provides: the tray's "&Exit",
    // and the end when the macro folder can no longer be used.
    std::function<void()> OnExit;
    std::function<void()> OnFolderUnusable;

private:
    void OnTrayEvent(TrayEvent event);
    void ShowTrayMenu();
    // One-shot: the popup menu's window is being created; it comes to the front,
    // so that a click anywhere outside the menu closes it.
    void TrayMenuHook(WindowHandle menuWindow);

    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    AppState& state_;
    ClassicMainWindow& classic_;
    MainWindow& aqua_;
    FileLists& fileLists_;
    bool TrayIconPresent_ = false;
    std::string tip_ = kTip;
    HookHandle TrayMenuHookHandle_ = 0;
};

}  // namespace dexlane
