// Where the main window stands, remembered in "SETTINGS.INI" under keys that
// older versions ignore ("WindowLeft", "WindowTop", in twips), and brought
// back at start-up onto today's screens: a place on a monitor that is gone,
// or off every work area, moves into the nearest work area.
#pragma once

#include <optional>

#include "base/main_window.h"
#include "base/main_windows.h"
#include "platform/desktop.h"
#include "shell/settings_file.h"

namespace dexlane {

class WindowPlace {
public:
    static constexpr const char* kLeftKey = "WindowLeft";
    static constexpr const char* kTopKey = "WindowTop";

    WindowPlace(Desktop& desktop, SettingsFile& settings);

    // Moves both windows, which share one place, to the remembered one; a
    // file without it (or with a value that is not a number) leaves them be.
    void Restore(const MainWindows& windows);
    // Remembers the place of the window the user sees.
    void Save(const MainWindow& shown);

private:
    std::optional<std::int32_t> ReadTwips(const char* key);

    Desktop& desktop_;
    SettingsFile& settings_;
};

}  // namespace dexlane
