// What a playback switches in the user interface, over the real windows: the
// drop-down lists and Close buttons of both main windows, the tray's "&Close",
// Timer2 and the status window; and the run log it stamps.
#pragma once

#include "library/play_status_manager.h"
#include "playback/playback_driver.h"
#include "shell/form1.h"
#include "shell/main_window.h"
#include "shell/shapes.h"

namespace dexlane {

class MainWindowsAroundPlayback : public PlaybackSurroundings {
public:
    MainWindowsAroundPlayback(Form1& classic, MainWindow& aqua, Shapes& shapes, PlayStatusManager& runLog)
        : classic_(classic), aqua_(aqua), shapes_(shapes), runLog_(runLog) {}

    void ClearFileSelections() override {
        classic_.lstFiles.ClearSelection();
        aqua_.lstFiles.ClearSelection();
    }
    void DisableCloseButtons() override {
        classic_.CloseButton.SetEnabled(false);
        aqua_.CloseButton.SetEnabled(false);
    }
    void EnableCloseCommands() override {
        classic_.CloseButton.SetEnabled(true);
        classic_.mnuClose.SetEnabled(true);
        aqua_.CloseButton.SetEnabled(true);
    }
    void DisableAfterPlaybackTimer() override { classic_.Timer2.SetEnabled(false); }
    void ArmAfterPlaybackTimer() override {
        classic_.Timer2.SetEnabled(true);
        classic_.Timer2.SetInterval(1);
    }
    void HideStatusWindow() override { shapes_.HideStatusWindow(); }
    void ShowSettingUpStatus() override { shapes_.ShowSettingUpStatus(); }
    void ShowSuccessStatus() override { shapes_.ShowSuccessStatus(); }
    void RecordRun(const std::string& path) override { runLog_.RecordRun(path); }

private:
    Form1& classic_;
    MainWindow& aqua_;
    Shapes& shapes_;
    PlayStatusManager& runLog_;
};

}  // namespace dexlane
