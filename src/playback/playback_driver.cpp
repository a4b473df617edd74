#include "playback/playback_driver.h"

#include "workspace/workspace_records.h"

namespace dexlane {

PlaybackDriver::PlaybackDriver(Desktop& desktop, AppState& state, PlaybackEngine& playback,
                               EscapeWatch& escapeWatch, PasswordStep& password,
                               PlaybackWindows& surroundings)
    : desktop_(desktop),
      state_(state),
      playback_(playback),
      escapeWatch_(escapeWatch),
      password_(password),
      surroundings_(surroundings) {}

void PlaybackDriver::Play(const PlayRequest& request) {
    // There is one playback state: a second playback (also one asked for
    // while the first waits for its password), or one during a recording,
    // would play into it.
    if (!state_.AppIdle || playing_) return;
    playing_ = true;
    PlayUnderway(request);
    playback_.session.Close();
    playing_ = false;
}

void PlaybackDriver::PlayUnderway(const PlayRequest& request) {
    surroundings_.ClearFileSelections();
    const FileStatus status = OpenFile(request);
    if (status == FileStatus::NotFound) {
        Tell(PlayOutcome::FileUnusable, "Cannot find " + request.path);
        return;
    }
    if (status != FileStatus::Ok) {
        Tell(PlayOutcome::FileUnusable,
             "Cannot open the workspace file '" + request.path + "': " + Describe(status) + ".");
        RecordFailure();
        return;
    }

    ArmPlayback();
    if (!AskPassword()) return;
    SetUpPlayback();
    for (std::int32_t run = 1;; ++run) {
        if (request.runs > 1) surroundings_.ShowRun(run, request.runs);
        RunInterpreter();
        if (run >= request.runs || state_.EscapePlay || !StartNextRun()) break;
    }
    EndPlayback();
    ReportOutcome();
}

bool PlaybackDriver::StartNextRun() {
    // Each run stamps the run log as it ends: the last stamp stands.
    RecordRun();
    playback_.openedApplications.NoteMatchedWindows();
    playback_.windows.ClearMatchFlags();
    const FileStatus status = playback_.session.Open(playback_.session.Request());
    if (status != FileStatus::Ok) {
        playback_.session.AbortWithoutFile();
        return false;
    }
    playback_.windows.PlayTimeWindowCount = 0;
    playback_.eventReplay.DesktopShown = false;
    return true;
}

FileStatus PlaybackDriver::OpenFile(const PlayRequest& request) {
    // The flag the rest of the program reads the file of the last playback from.
    state_.CurrentWorkspacePath = request.path;
    playback_.session.ClearOutcome();
    return playback_.session.Open(request);
}

void PlaybackDriver::ArmPlayback() {
    // Reads away an ESC press made before the playback, so that it does not count.
    desktop_.AsyncKeyState(static_cast<std::int32_t>(vk::Escape));
    desktop_.AllowPauses();  // a playback stopped before this one ended them
    playback_.windows.PlayTimeWindowCount = 0;
    playback_.injector.MouseButtonsSwapped = desktop_.SystemMetric(sm::SwapButton);
    state_.PlaybackActive = true;
    state_.EscapePlay = false;
}

bool PlaybackDriver::AskPassword() {
    // A file of another version has no password to read: the interpreter's
    // step reports the version.
    const std::int32_t version = playback_.session.FormatVersion();
    if (version != kFormatVersion2 && version != kFormatVersion3) return true;
    const PasswordOutcome outcome = password_.Ask(playback_.session);
    // Only a password given up is no playback at all.
    if (outcome == PasswordOutcome::Unreadable) RecordFailure();
    if (outcome == PasswordOutcome::GivenUp) playback_.session.Note(PlayOutcome::PasswordNotGiven, "");
    return outcome == PasswordOutcome::Accepted;
}

void PlaybackDriver::SetUpPlayback() {
    surroundings_.HideStatusWindow();
    surroundings_.ShowSettingUpStatus();
    state_.AppIdle = false;
    surroundings_.DisableCloseButtons();
    surroundings_.ShowPlaying(playback_.session.Path());
    playback_.openedApplications.ForgetMatchedWindows();
    playback_.openedApplications.SnapshotWindows(playback_.openedApplications.WindowsBeforePlay);
    playback_.eventReplay.DesktopShown = false;
    playback_.eventReplay.ForgetPressedButton();
    escapeWatch_.Install();
    // The after-playback step of an earlier playback must not run during this one.
    surroundings_.DisableAfterPlaybackTimer();
    playback_.matching.ProcessesAtStart = playback_.matching.SnapshotProcesses();
}

void PlaybackDriver::RunInterpreter() {
    // The recorded pauses wake up on time only with the fine system timer,
    // which is held for the events and no longer.
    desktop_.HoldFineTimer();
    PlayOpenedFile();
    desktop_.ReleaseFineTimer();
}

void PlaybackDriver::PlayOpenedFile() {
    PlaybackSession& session = playback_.session;
    const std::int32_t version = session.FormatVersion();
    if (!session.IsOpen()) {
        session.AbortWithoutFile();
    } else if (version == kFormatVersion2 || version == kFormatVersion3) {
        playback_.interpreter.Play();
    } else if (session.Reader().State() == ReaderState::Truncated) {
        session.AbortOnDamage();  // the header itself is cut off
    } else {
        session.Close();
        Tell(PlayOutcome::FileUnusable, "Error identifying the recorded file version");
        state_.EscapePlay = true;
    }
}

void PlaybackDriver::EndPlayback() {
    // An ESC typed after the last check still stops the playback.
    playback_.session.StopRequested();
    escapeWatch_.Remove();
    state_.PlaybackActive = false;
    playback_.openedApplications.NoteMatchedWindows();
    playback_.openedApplications.SnapshotWindows(playback_.openedApplications.WindowsAfterPlay);
    state_.AppIdle = true;
    // The handles stay: the close command works on them.
    playback_.windows.ClearMatchFlags();
    surroundings_.EnableCloseCommands();
}

void PlaybackDriver::ReportOutcome() {
    if (!state_.EscapePlay) {
        PlaybackEndTick_ = desktop_.TickCount();
        surroundings_.ShowSuccessStatus();
        surroundings_.ArmAfterPlaybackTimer();
    } else {
        surroundings_.HideStatusWindow();
    }
    surroundings_.ShowPlaying("");
    RecordRun();
}

void PlaybackDriver::RecordFailure() {
    state_.EscapePlay = true;
    RecordRun();
}

void PlaybackDriver::RecordRun() {
    const PlaybackSession& session = playback_.session;
    // Unattended, the log keeps what no message box showed.
    surroundings_.RecordRun(session.Path(), session.Request().exitAfterwards ? session.FailureMessage() : "");
}

void PlaybackDriver::StopForShutdown() {
    if (state_.PlayFileClosed) return;
    playback_.session.Close();
    state_.EscapePlay = true;
    // The request may come inside a long recorded pause, with a key or a
    // button held: the pause ends, and what is held goes up before the end.
    desktop_.EndPauses();
}

void PlaybackDriver::Tell(PlayOutcome outcome, const std::string& message) {
    playback_.session.Tell(outcome, message, ui::mb::SystemModal);
}

}  // namespace dexlane
