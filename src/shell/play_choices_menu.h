// Speed and runs as the user chooses them in the Speed menu of both main
// windows: one speed checked in both, the Repeat dialog for the runs, and both
// remembered in "SETTINGS.INI" under keys of their own (older versions ignore
// them). Every play command of the windows and the tray plays with them.
#pragma once

#include "base/classic_main_window.h"
#include "base/main_window.h"
#include "base/main_windows.h"
#include "library/play_choices.h"
#include "platform/ui.h"
#include "shell/settings_file.h"

namespace dexlane {

inline constexpr const char* kPlaySpeedKey = "PlaySpeed";
inline constexpr const char* kPlayRunsKey = "PlayRuns";

class PlayChoicesMenu {
public:
    PlayChoicesMenu(ui::Toolkit& toolkit, SettingsFile& settings, const MainWindows& windows, PlayChoices& choices);

    void BindCommands();
    // A value that is missing or none the menu offers leaves the default.
    void LoadChoices();
    void SaveChoices();

    void ChooseSpeed(double speed);
    void AskForRuns();

private:
    void ShowChoices();

    ui::Toolkit& toolkit_;
    SettingsFile& settings_;
    ClassicMainWindow& classic_;
    MainWindow& aqua_;
    PlayChoices& choices_;
};

}  // namespace dexlane
