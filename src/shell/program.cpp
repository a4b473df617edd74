#include "shell/program.h"

#include "base/message_boxes.h"

namespace dexlane {

Program::Program(Desktop& desktop, ui::Toolkit& toolkit)
    : desktop_(desktop),
      toolkit_(toolkit),
      classic_(toolkit_),
      aqua_(toolkit_),
      runLog_(runLogFile_, toolkit_, mainWindows_),
      fileLists_(desktop_, toolkit_, state_, mainWindows_, runLog_),
      settings_(desktop_),
      lookAndSize_(state_, settings_, mainWindows_),
      shaping_(desktop_),
      status_(desktop_, toolkit_),
      recorder_(desktop_, ownWindows_),
      hooks_(desktop_, state_, recorder_, [this] { return classic_.mnuRecordMouseMove.Checked(); }),
      surroundings_(mainWindows_, status_, runLog_, tray_),
      playback_(desktop_, toolkit_, state_, ownWindows_, escapeWatch_, surroundings_),
      desktopShortcut_(desktop_, toolkit_),
      fileCommands_(desktop_, toolkit_, state_, playback_.driver, playChoices_, fileLists_, runLog_,
                    desktopShortcut_, mainWindows_),
      singleInstance_(desktop_, ownWindows_),
      tray_(desktop_, toolkit_, state_, mainWindows_, fileLists_),
      recording_(desktop_, toolkit_, state_, recorder_, hooks_, *this, RecordingCommandsOf(classic_),
                 RecordingCommandsOf(aqua_), TrayRecordingCommandsOf(classic_)),
      playChoicesMenu_(toolkit_, settings_, mainWindows_, playChoices_) {
    ownWindows_.stopWindow = &recording_.StopWindowForm();
    lookAndSize_.BindCommands();
    fileCommands_.BindCommands();
    playChoicesMenu_.BindCommands();
    tray_.BindCommands();
    recording_.BindNewCommands();
    BindCloseCommands();
    fileCommands_.OnFolderUnusable = [this](MainWindow& window) {
        if (&window == &classic_) {
            CloseMainWindows();
        } else {
            aqua_.Close();
        }
    };
    tray_.OnFolderUnusable = [this] { CloseMainWindows(); };
    tray_.OnExit = [this] { ExitProgram(); };
    // Another Dexlane that starts, or Windows ending the session, ends this
    // one as the tray's "&Exit" does.
    desktop_.OnEndRequest([this] { EndOnRequest(); });
    desktop_.OnSessionEndQuery([this] { SessionEndQueried(); });
    for (MainWindow* window : {static_cast<MainWindow*>(&classic_), static_cast<MainWindow*>(&aqua_)})
        window->OnCloseRequest = [this, window](ui::CloseReason reason) {
            return MainWindowCloseRequested(*window, reason);
        };
    classic_.afterPlaybackTimer.OnTimer = [this] { AfterPlaybackTick(); };
}

void Program::BindCloseCommands() {
    classic_.closeButton.OnClick = [this] {
        playback_.engine.openedApplications.CloseOpenedApplications(classic_);
    };
    classic_.mnuClose.OnClick = [this] {
        playback_.engine.openedApplications.CloseOpenedApplications(classic_);
    };
    aqua_.closeButton.OnClick = [this] {
        playback_.engine.openedApplications.CloseOpenedApplications(aqua_);
    };
}

bool Program::StartUp() {
    timeline_.Mark("built");
    const CommandLine commandLine = ParseCommandLine(desktop_.CommandLineText());
    // Nobody waits for a start that ends by itself to answer a message.
    toolkit_.SetUnattended(commandLine.exitAfterwards);
    // Held until the windows another Dexlane looks for exist, the one running
    // before has ended and this one could end as at its exit with nothing
    // lost: a copy started meanwhile waits, then finds this one up.
    const StartUpTurn turn = desktop_.LockStartUp(kStartUpLockWaitMs);
    timeline_.Mark("lock");
    if (turn != StartUpTurn::Taken) return GiveUpStart(turn, commandLine);
    CreateAquaWindow();
    timeline_.Mark("translucency");
    // Another Dexlane finds this one by the Classic window, which therefore
    // exists from here on in either look. The Aqua window comes as it is
    // shown, or once the shown Classic window has painted, with the controls
    // of the look not shown (FinishAfterFirstPaint); both then stay for the
    // whole run, shown or not.
    classic_.Load();
    timeline_.Mark("classic");
    shaping_.ShapeMainWindows(mainWindows_);
    timeline_.Mark("shaping");
    // The Dexlane running before writes its look, its place and its run log
    // as it ends: it ends before this one reads them.
    if (singleInstance_.FindOtherInstance() != 0) {
        if (LeaveBusyCopyAlone(commandLine)) {
            desktop_.UnlockStartUp();
            return true;
        }
        singleInstance_.EndOtherInstance();
    }
    timeline_.Mark("other-copy");
    windowPlace_.Restore(mainWindows_);
    lookAndSize_.LoadViewSettings(commandLine.play ? LookAndSize::LookWindow::KeepHidden
                                                   : LookAndSize::LookWindow::Show);
    playChoicesMenu_.LoadChoices();
    timeline_.Mark("settings");
    // Up: the lock is never held while a message waits for the user.
    up_ = true;
    desktop_.UnlockStartUp();
    timeline_.Mark("unlocked");
    if (endWhenUp_) {
        ExitProgram();
        return true;
    }
    if (!fileLists_.RefreshFileLists()) {
        exitCode_ = kExitCannotStart;
        CloseMainWindows();
        return false;
    }
    filesListed_ = true;
    timeline_.Mark("folder-and-log");
    // Asked to end while a notice of the folder or the run log was up.
    if (ended_) return true;
    state_.AppIdle = true;
    // Nothing has been played yet that the Close commands could close.
    classic_.closeButton.SetEnabled(false);
    classic_.mnuClose.SetEnabled(false);
    aqua_.closeButton.SetEnabled(false);
    timeline_.Report();
    FinishAfterFirstPaint(commandLine);
    TellOfRecoveredRecording();
    if (ended_) return true;
    PlayCommandLine(commandLine);
    if (ended_) return true;
    classic_.ClearChosenFile();
    aqua_.ClearChosenFile();
    return true;
}

// A timer ticks only when nothing else waits, paints included. A start that
// plays at once finishes first, so that no gap of the playback pays for it.
void Program::FinishAfterFirstPaint(const CommandLine& line) {
    if (line.play) return FinishStartUp();
    finishTimer_.OnTimer = [this] { FinishStartUp(); };
    finishTimer_.SetInterval(1);
    finishTimer_.SetEnabled(true);
}

// What the first paint does not show: the tray icon (the shell draws it on
// its own, and waits for nothing of ours), and the window and the controls
// of the look not shown.
void Program::FinishStartUp() {
    finishTimer_.SetEnabled(false);
    if (ended_) return;
    timeline_.Mark("painted");
    tray_.AddTrayIcon();
    timeline_.Mark("tray");
    classic_.Prepare();
    aqua_.Prepare();
    timeline_.Mark("hidden-look");
    timeline_.Report("Dexlane after start-up:");
}

bool Program::GiveUpStart(StartUpTurn turn, const CommandLine& line) {
    // A newer start stays: it plays its own file, if any, and this one has
    // shown nothing that could go.
    const std::string why =
        turn == StartUpTurn::NewerStart
            ? "Dexlane was started again meanwhile."
            : "Another copy of Dexlane has been starting for " + std::to_string(kStartUpLockWaitMs / 1000) +
                  " seconds and does not finish. Wait a moment and start Dexlane again, or end that copy "
                  "in the Task Manager.";
    exitCode_ = kExitStartUpBusy;
    if (line.exitAfterwards && line.play) {
        state_.EscapePlay = true;
        (void)runLogFile_.RecordRun(line.play->path, why);
    } else if (turn == StartUpTurn::TimedOut) {
        ShowErrorBox(toolkit_, "Dexlane cannot start. " + why);
    }
    ended_ = true;
    return false;
}

void Program::CreateAquaWindow() {
    aqua_.Move(classic_.LeftTwips(), classic_.TopTwips(), aqua_.WidthTwips(), aqua_.HeightTwips());
    shaping_.MakeWindowTranslucent(aqua_);
    aqua_.ClearChosenFile();
}

bool Program::LeaveBusyCopyAlone(const CommandLine& line) {
    if (!line.exitAfterwards || !singleInstance_.OtherInstanceRecords()) return false;
    EndUnattended(kExitOtherCopyBusy);
    return true;
}

void Program::PlayCommandLine(const CommandLine& line) {
    if (!line.refusal.empty()) {
        ShowErrorBox(toolkit_, line.refusal, ui::mb::SystemModal);
        if (line.exitAfterwards) EndUnattended(kExitCommandLineRefused);
        return;
    }
    if (!line.play) return;
    startedWithCommandLine_ = true;
    playback_.driver.Play(*line.play);
    // Started by a shortcut or a scheduled task, Dexlane stays in the tray only.
    classic_.Hide();
    aqua_.Hide();
    if (line.exitAfterwards) EndUnattended(ExitCodeOf(playback_.driver.LastOutcome()));
}

void Program::EndUnattended(int exitCode) {
    exitCode_ = exitCode;
    ExitProgram();
}

bool Program::MainWindowCloseRequested(MainWindow& window, ui::CloseReason reason) {
    // The user's close only hides the window: Dexlane lives on in the tray.
    const bool hideOnly = reason == ui::CloseReason::User;
    // A close that only hides leaves a recording under way (and its save)
    // its temporary file and its hooks.
    if (!hideOnly || !recording_.RecordingUnderway()) {
        status_.HideStatusWindow();
        recording_.DeleteUnsavedRecordingFile();
        playback_.driver.StopForShutdown();
        hooks_.RemoveMouseHook();
        hooks_.RemoveKeyboardHook();
    }
    if (hideOnly) {
        window.Hide();
        TellOnceOfTheTray();
    }
    lookAndSize_.SaveViewSettings();
    windowPlace_.Save(state_.ViewCategory == kViewFunky ? static_cast<MainWindow&>(aqua_) : classic_);
    playChoicesMenu_.SaveChoices();
    // An end asked for while the start-up's notice of an unusable folder is
    // up would prune the run log against lists never read, and empty it.
    if (filesListed_) runLog_.PruneRunLog();
    return !hideOnly;
}

void Program::EndOnRequest() {
    if (ended_) return;
    // Before it is up, the start-up goes on to where it can end cleanly.
    if (!up_) {
        endWhenUp_ = true;
        return;
    }
    // Nobody is asked: the recording is kept, and the next start says where.
    if (const std::optional<std::string> kept = recording_.KeepUnsavedRecording())
        desktop_.WriteProfileValue(settings_.SettingsPath(), kSettingsSection, kRecoveredRecordingKey, *kept);
    ExitProgram();
}

void Program::SessionEndQueried() {
    // Nothing to keep: the end of the session ends the program as it comes.
    if (ended_ || !recording_.HoldsUnsavedRecording()) return;
    // The system may end the process once it has the answer: the recording
    // is written before, and the user is told why the end waits.
    desktop_.NameSessionEndDelay(kSessionEndDelayReason);
    EndOnRequest();
    desktop_.RemoveSessionEndDelay();
}

void Program::TellOfRecoveredRecording() {
    const std::string path = settings_.SettingsPath();
    if (const std::optional<std::string> kept = recording_.RecoverOrphanedRecording())
        desktop_.WriteProfileValue(path, kSettingsSection, kRecoveredRecordingKey, *kept);
    // Nobody is there to read it: the next start with a user says so.
    if (toolkit_.Unattended()) return;
    const std::string kept = desktop_.ReadProfileValue(path, kSettingsSection, kRecoveredRecordingKey, "");
    if (kept.empty()) return;
    desktop_.WriteProfileValue(path, kSettingsSection, kRecoveredRecordingKey, "");
    toolkit_.ShowMessageBox("Dexlane was ended while a recording had not been saved. It was kept as \"" + kept +
                                "\" in \"" + state_.MacroFolder + "\".",
                            "Dexlane", ui::mb::Ok | ui::mb::IconInformation | ui::mb::SetForeground);
}

// A window that only hides looks as if Dexlane had ended: the first time,
// the tray icon says where it went. Older versions ignore the setting.
void Program::TellOnceOfTheTray() {
    if (settings_.ReadSetting(kTrayToldSetting, "") == "1") return;
    desktop_.ShowTrayBalloon("Dexlane is still running",
                             "Dexlane goes on running here. Double-click its icon to open it again; right-click "
                             "it and choose Exit to end it.");
    settings_.WriteSetting(kTrayToldSetting, "1");
}

void Program::ExitProgram() {
    tray_.RemoveTrayIcon();
    recording_.StopForProgramExit();
    aqua_.RequestClose(ui::CloseReason::Program);
    classic_.RequestClose(ui::CloseReason::Program);
    ended_ = true;
    // Whatever still waits for the user (the password window, the About box,
    // a message box of a playback) ends with the program.
    toolkit_.Quit();
}

void Program::AfterPlaybackTick() {
    if (TicksBetween(playback_.driver.PlaybackEndTick(), desktop_.TickCount()) <= kSuccessShownMs) return;
    status_.HideStatusWindow();
    if (!startedWithCommandLine_) {
        MainWindow& window = state_.ViewCategory == kViewFunky ? static_cast<MainWindow&>(aqua_) : classic_;
        if (window.IsShown()) window.Show();  // to the front
    }
    classic_.afterPlaybackTimer.SetEnabled(false);
}

void Program::CloseMainWindows() {
    // Without their close handling: pruning the run log against lists that
    // could not be read would empty it.
    aqua_.Close();
    classic_.Close();
    ended_ = true;
    toolkit_.Quit();
}

void Program::HideStatusWindow() {
    status_.HideStatusWindow();
}

bool Program::RefreshFileLists() {
    return fileLists_.RefreshFileLists();
}

void Program::ResetRunLogEntry(const std::string& path) {
    runLog_.ResetRunLogEntry(path);
}

void Program::CreateShortcutForListedFile(const std::string& name) {
    desktopShortcut_.CreateShortcutForListedFile(name);
}

}  // namespace dexlane
