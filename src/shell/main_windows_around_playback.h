// What a playback switches in the user interface, over the real windows: the
// drop-down lists and Close buttons of both main windows, the tray's "&Close",
// the after-playback timer, Options > "Play Mouse Move" and the status window;
// and the run log it stamps.
#pragma once

#include "base/classic_main_window.h"
#include "base/main_window.h"
#include "base/main_windows.h"
#include "library/run_log_grids.h"
#include "playback/playback_windows.h"
#include "shell/status_window.h"
#include "shell/tray.h"

namespace dexlane {

class MainWindowsAroundPlayback : public PlaybackWindows {
public:
    MainWindowsAroundPlayback(const MainWindows& windows, StatusWindow& status, RunLogGrids& runLog, Tray& tray)
        : classic_(windows.classic), aqua_(windows.aqua), status_(status), runLog_(runLog), tray_(tray) {}

    bool PlayMouseMoves() const override { return classic_.mnuPlayMouseMove.Checked(); }
    void ClearFileSelections() override {
        classic_.ClearChosenFile();
        aqua_.ClearChosenFile();
    }
    void DisableCloseButtons() override {
        classic_.closeButton.SetEnabled(false);
        aqua_.closeButton.SetEnabled(false);
    }
    void EnableCloseCommands() override { SetCloseCommandsEnabled(true); }
    void DisableCloseCommands() override { SetCloseCommandsEnabled(false); }
    void FocusFileList(const ui::Form& ownWindow) override {
        // The tray's "&Close" comes as the Classic window's; a hidden window takes no focus.
        if (&ownWindow == &classic_) {
            if (classic_.IsShown()) classic_.fileList.Focus();
        } else if (&ownWindow == &aqua_) {
            aqua_.fileList.Focus();
        }
    }
    void DisableAfterPlaybackTimer() override { classic_.afterPlaybackTimer.SetEnabled(false); }
    void ArmAfterPlaybackTimer() override {
        classic_.afterPlaybackTimer.SetEnabled(true);
        classic_.afterPlaybackTimer.SetInterval(1);
    }
    void HideStatusWindow() override { status_.HideStatusWindow(); }
    void ShowSettingUpStatus() override { status_.ShowSettingUpStatus(); }
    void ShowSuccessStatus() override { status_.ShowSuccessStatus(); }
    void KeepStatusClearOf(Point point) override { status_.KeepClearOf(point); }
    void ShowRun(std::int32_t run, std::int32_t runs) override { status_.ShowRunStatus(run, runs); }
    void ShowPlaying(const std::string& path) override { tray_.ShowPlaying(path); }
    void RecordRun(const std::string& path, const std::string& failure) override {
        runLog_.RecordRun(path, failure);
    }

private:
    void SetCloseCommandsEnabled(bool enabled) {
        classic_.closeButton.SetEnabled(enabled);
        classic_.mnuClose.SetEnabled(enabled);
        aqua_.closeButton.SetEnabled(enabled);
    }

    ClassicMainWindow& classic_;
    MainWindow& aqua_;
    StatusWindow& status_;
    RunLogGrids& runLog_;
    Tray& tray_;
};

}  // namespace dexlane
