// The two looks (Classic: ClassicMainWindow, Aqua: AquaMainWindow) and the two sizes (Basic:
// the toolbar strip alone; Advanced: with the file grid) of the main windows,
// remembered in "SETTINGS.INI" as ViewCategory ("Funky" is Aqua, anything
// else Classic) and ViewType ("Basic", anything else Advanced). Exactly one
// window is shown; the size is always the same in both.
#pragma once

#include <string>

#include "base/app_state.h"
#include "base/main_window.h"
#include "base/main_windows.h"
#include "shell/settings_file.h"

namespace dexlane {

class LookAndSize {
public:
    LookAndSize(AppState& state, SettingsFile& settings, const MainWindows& windows);

    // Binds Toggle of both windows, View > Aqua of the Classic window and
    // View > Classic of the Aqua window.
    void BindCommands();

    // Reads the look and the size and gives both windows the size. The
    // window of the look is shown, unless it is to stay hidden: a start that
    // plays a file shows no window, whose late activation could take the
    // playback's keys.
    enum class LookWindow { Show, KeepHidden };
    void LoadViewSettings(LookWindow window = LookWindow::Show);
    void SaveViewSettings();
    void ApplyViewCategory(const std::string& category);
    void ApplyViewType(const std::string& type);
    void ShowAquaWindow();
    void ShowClassicWindow();
    void ShowBasic();
    void ShowAdvanced();

    // The commands.
    void ToggleClick(MainWindow& window);
    void ViewAquaClick();
    void ViewClassicClick();

private:
    // Shows the window at the place of the other one, which it replaces.
    void SwitchTo(MainWindow& shown, MainWindow& hidden, const char* category);
    void ResizeForGrid(MainWindow& window, bool showGrid);
    static void SetTogglePicture(MainWindow& window, bool advanced);

    AppState& state_;
    SettingsFile& settings_;
    MainWindow& classic_;
    MainWindow& aqua_;
};

}  // namespace dexlane
