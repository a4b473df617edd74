#include "playback/playback_driver.h"

#include "base/message_boxes.h"
#include "workspace/workspace_records.h"

namespace dexlane {

PlaybackDriver::PlaybackDriver(Desktop& desktop, ui::Toolkit& toolkit, AppState& state,
                               PlaybackEngine& playback, InputHooks& hooks, VersionManager& versions,
                               PlaybackWindows& surroundings)
    : desktop_(desktop),
      toolkit_(toolkit),
      state_(state),
      playback_(playback),
      hooks_(hooks),
      versions_(versions),
      surroundings_(surroundings) {}

void PlaybackDriver::PlayWorkspaceFile(const std::string& path) {
    // There is one playback state: a second playback (also one asked for
    // while the first waits for its password), or one during a recording,
    // would play into it.
    if (!state_.AppIdle || playing_) return;
    playing_ = true;
    PlayUnderway(path);
    playing_ = false;
}

void PlaybackDriver::PlayUnderway(const std::string& path) {
    state_.CurrentWorkspacePath = path;

    surroundings_.ClearFileSelections();
    FileStatus status = FileStatus::Ok;
    const std::int32_t version = versions_.DetectFormatVersion(path, &status);
    if (status == FileStatus::NotFound) {
        ShowError("Cannot find " + path);
        return;
    }
    if (status != FileStatus::Ok) {
        ShowError("Cannot open the workspace file '" + path + "': " + Describe(status) + ".");
        RecordFailure(path);
        return;
    }

    ArmPlayback();
    if (!AskPassword(version)) {
        // Only a password given up is no playback at all.
        if (versions_.PasswordUnreadable()) RecordFailure(path);
        return;
    }
    SetUpPlayback();
    RunInterpreter(version);
    EndPlayback();
    ReportOutcome(path);
}

void PlaybackDriver::ArmPlayback() {
    // Reads away an ESC press made before the playback, so that it does not count.
    desktop_.AsyncKeyState(static_cast<std::int32_t>(vk::Escape));
    playback_.windows.PlayTimeWindowCount = 0;
    playback_.injector.MouseButtonsSwapped = desktop_.SystemMetric(sm::SwapButton);
    state_.PlaybackActive = true;
    state_.EscapePlay = false;
    versions_.SetPasswordAccepted(true);
}

bool PlaybackDriver::AskPassword(std::int32_t version) {
    // A file of another version has no password to read: the interpreter's
    // step reports the version.
    if (version == kFormatVersion2 || version == kFormatVersion3)
        versions_.ReadStoredPassword(state_.CurrentWorkspacePath, version);
    const bool accepted = versions_.PasswordAccepted();
    versions_.SetPasswordAccepted(false);
    return accepted;
}

void PlaybackDriver::SetUpPlayback() {
    surroundings_.HideStatusWindow();
    surroundings_.ShowSettingUpStatus();
    state_.AppIdle = false;
    surroundings_.DisableCloseButtons();
    playback_.openedApplications.SnapshotWindows(playback_.openedApplications.WindowsBeforePlay);
    playback_.eventReplay.DesktopShown = false;
    hooks_.InstallKeyboardHook();
    // The after-playback step of an earlier playback must not run during this one.
    surroundings_.DisableAfterPlaybackTimer();
    playback_.matching.ProcessesAtStart = playback_.matching.SnapshotProcesses();
}

void PlaybackDriver::RunInterpreter(std::int32_t version) {
    if (version == kFormatVersion2) {
        playback_.interpreter.PlayVersion2();
    } else if (version == kFormatVersion3) {
        playback_.interpreter.PlayVersion3();
    } else {
        ShowError("Error identifying the recorded file version");
        state_.EscapePlay = true;
    }
}

void PlaybackDriver::EndPlayback() {
    hooks_.RemoveKeyboardHook();
    state_.PlaybackActive = false;
    playback_.openedApplications.SnapshotWindows(playback_.openedApplications.WindowsAfterPlay);
    state_.AppIdle = true;
    // The handles stay: the close command works on them.
    playback_.windows.ClearMatchFlags();
    surroundings_.EnableCloseCommands();
}

void PlaybackDriver::ReportOutcome(const std::string& path) {
    if (!state_.EscapePlay) {
        PlaybackEndTick_ = desktop_.TickCount();
        surroundings_.ShowSuccessStatus();
        surroundings_.ArmAfterPlaybackTimer();
    } else {
        surroundings_.HideStatusWindow();
    }
    surroundings_.RecordRun(path);
}

void PlaybackDriver::RecordFailure(const std::string& path) {
    state_.EscapePlay = true;
    surroundings_.RecordRun(path);
}

void PlaybackDriver::StopForShutdown() {
    if (state_.PlayFileClosed) return;
    playback_.session.Close();
    state_.EscapePlay = true;
}

void PlaybackDriver::ShowError(const std::string& message) {
    ShowErrorBox(toolkit_, message, ui::mb::SystemModal);
}

}  // namespace dexlane
