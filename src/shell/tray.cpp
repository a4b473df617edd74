#include "shell/tray.h"

namespace dexlane {

Tray::Tray(Desktop& desktop, ui::Toolkit& toolkit, AppState& state, const MainWindows& windows, FileLists& menus)
    : desktop_(desktop),
      toolkit_(toolkit),
      state_(state),
      classic_(windows.classic),
      aqua_(windows.aqua),
      fileLists_(menus) {}

void Tray::BindCommands() {
    classic_.mnuLoadApplication.OnClick = [this] { RestoreMainWindow(); };
    classic_.mnuExit.OnClick = [this] {
        if (OnExit) OnExit();
    };
}

void Tray::AddTrayIcon() {
    // The shell's answer is not examined: without an icon, Dexlane runs on.
    desktop_.AddTrayIcon(tip_, [this](TrayEvent event) { OnTrayEvent(event); });
    TrayIconPresent_ = true;
}

void Tray::ShowPlaying(const std::string& path) {
    tip_ = path.empty() ? std::string(kTip) : std::string(kTip) + " is playing " + FileNameOf(path);
    desktop_.SetTrayTip(tip_);
}

void Tray::RemoveTrayIcon() {
    desktop_.RemoveTrayIcon();
    TrayIconPresent_ = false;
}

void Tray::OnTrayEvent(TrayEvent event) {
    switch (event) {
        case TrayEvent::LeftDoubleClick:
            // As "&Open Dexlane", which a recording disables: nothing shows
            // the main window while a recording or a playback runs.
            if (state_.AppIdle) RestoreMainWindow();
            break;
        case TrayEvent::RightButtonUp:
            ShowTrayMenu();
            break;
        case TrayEvent::ShellRestarted:
            // Explorer restarted and forgot every icon; without this one a
            // Dexlane whose windows are hidden could be neither reached nor ended.
            if (TrayIconPresent_) AddTrayIcon();
            break;
        case TrayEvent::LeftButtonUp:
            break;
    }
}

void Tray::ShowTrayMenu() {
    TrayMenuHookHandle_ =
        desktop_.InstallWindowCreationHook([this](WindowHandle window) { TrayMenuHook(window); });
    // Returns when the menu has closed and the chosen command has run.
    toolkit_.PopupMenu(classic_, classic_.mnuPopup, &classic_.mnuLoadApplication);
    // A hook that never saw the menu's window is removed now.
    if (TrayMenuHookHandle_ != 0) {
        desktop_.RemoveHook(TrayMenuHookHandle_);
        TrayMenuHookHandle_ = 0;
    }
}

void Tray::TrayMenuHook(WindowHandle menuWindow) {
    desktop_.BringToForeground(menuWindow);
    desktop_.RemoveHook(TrayMenuHookHandle_);
    TrayMenuHookHandle_ = 0;
}

void Tray::RestoreMainWindow() {
    if (!fileLists_.RefreshFileLists()) {
        if (OnFolderUnusable) OnFolderUnusable();
        return;
    }
    MainWindow& window = state_.ViewCategory == kViewFunky ? aqua_ : classic_;
    window.SetState(ui::WindowState::Normal);
    window.Show();
}

}  // namespace dexlane
