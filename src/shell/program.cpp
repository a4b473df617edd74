#include "shell/program.h"

#include "shell/command_line.h"

namespace dexlane {

Program::Program(Desktop& desktop, ui::Toolkit& toolkit)
    : desktop_(desktop),
      toolkit_(toolkit),
      form1_(toolkit_),
      duduzOzed_(toolkit_),
      playStatus_(desktop_, toolkit_, state_, form1_, duduzOzed_),
      menus_(desktop_, toolkit_, state_, form1_, duduzOzed_, playStatus_),
      settings_(desktop_),
      views_(state_, settings_, form1_, duduzOzed_),
      shapes_(desktop_, toolkit_),
      recorder_(desktop_, ownWindows_),
      hooks_(desktop_, state_, recorder_, form1_.mnuRecordMouseMove),
      closeControls_{&duduzOzed_, &duduzOzed_.CloseButton, &duduzOzed_.lstFiles, &form1_.mnuClose,
                     [this] { shapes_.HideStatusWindow(); }},
      playback_(desktop_, toolkit_, state_, ownWindows_, form1_, closeControls_),
      versions_(desktop_.Files(), state_, toolkit_),
      surroundings_(form1_, duduzOzed_, shapes_, playStatus_),
      driver_(desktop_, toolkit_, state_, playback_, hooks_, versions_, surroundings_),
      shortcuts_(desktop_, toolkit_),
      fileCommands_(desktop_, toolkit_, state_, driver_, menus_, playStatus_, shortcuts_, form1_, duduzOzed_),
      singleInstance_(desktop_, ownWindows_),
      tray_(desktop_, toolkit_, state_, form1_, duduzOzed_, menus_),
      recording_(desktop_, toolkit_, state_, recorder_, hooks_, *this, RecordingCommandsOf(form1_),
                 RecordingCommandsOf(duduzOzed_), TrayRecordingCommandsOf(form1_)) {
    ownWindows_.stopWindow = &recording_.StopWindow();
    views_.BindCommands();
    fileCommands_.BindCommands();
    tray_.BindCommands();
    recording_.BindNewCommands();
    BindCloseCommands();
    fileCommands_.OnFolderUnusable = [this](MainWindow& window) {
        if (&window == &form1_) {
            CloseMainWindows();
        } else {
            duduzOzed_.Close();
        }
    };
    tray_.OnFolderUnusable = [this] { CloseMainWindows(); };
    tray_.OnExit = [this] { ExitProgram(); };
    for (MainWindow* window : {static_cast<MainWindow*>(&form1_), static_cast<MainWindow*>(&duduzOzed_)})
        window->OnCloseRequest = [this, window](ui::CloseReason reason) {
            return MainWindowCloseRequested(*window, reason);
        };
    form1_.Timer2.OnTimer = [this] { AfterPlaybackTick(); };
}

void Program::BindCloseCommands() {
    form1_.CloseButton.OnClick = [this] { playback_.openedApplications.CloseOpenedApplications(form1_); };
    form1_.mnuClose.OnClick = [this] { playback_.openedApplications.CloseOpenedApplications(form1_); };
    duduzOzed_.CloseButton.OnClick = [this] {
        playback_.openedApplications.CloseOpenedApplications(duduzOzed_);
    };
}

bool Program::StartUp() {
    CreateAquaWindow();
    shapes_.ShapeMainWindows(form1_, duduzOzed_);
    views_.LoadViewSettings();
    if (menus_.RefreshFileLists() < 0) {
        CloseMainWindows();
        return false;
    }
    if (singleInstance_.FindOtherInstance() != 0) singleInstance_.EndOtherInstance();
    state_.AppIdle = true;
    tray_.AddTrayIcon();
    // Nothing has been played yet that the Close commands could close.
    form1_.CloseButton.SetEnabled(false);
    form1_.mnuClose.SetEnabled(false);
    duduzOzed_.CloseButton.SetEnabled(false);
    PlayCommandLine();
    form1_.lstFiles.ClearSelection();
    duduzOzed_.lstFiles.ClearSelection();
    return true;
}

void Program::CreateAquaWindow() {
    duduzOzed_.Move(form1_.LeftTwips(), form1_.TopTwips(), duduzOzed_.WidthTwips(), duduzOzed_.HeightTwips());
    shapes_.MakeWindowTranslucent(duduzOzed_);
    duduzOzed_.lstFiles.ClearSelection();
}

void Program::PlayCommandLine() {
    const std::optional<std::string> path = WorkspacePathOfCommandLine(desktop_.CommandLineText());
    if (!path) return;
    startedWithCommandLine_ = true;
    state_.CurrentWorkspacePath = *path;
    driver_.PlayWorkspaceFile(*path);
    // Started by a shortcut or a scheduled task, Dexlane stays in the tray only.
    form1_.Hide();
    duduzOzed_.Hide();
}

bool Program::MainWindowCloseRequested(MainWindow& window, ui::CloseReason reason) {
    shapes_.HideStatusWindow();
    recording_.DeleteUnsavedRecordingFile();
    driver_.StopForShutdown();
    hooks_.RemoveMouseHook();
    hooks_.RemoveKeyboardHook();
    // The user's close only hides the window: Dexlane lives on in the tray.
    const bool hideOnly = reason == ui::CloseReason::User;
    if (hideOnly) window.Hide();
    views_.SaveViewSettings();
    playStatus_.PruneRunLog();
    return !hideOnly;
}

void Program::ExitProgram() {
    tray_.RemoveTrayIcon();
    recording_.StopForProgramExit();
    duduzOzed_.RequestClose(ui::CloseReason::Program);
    form1_.RequestClose(ui::CloseReason::Program);
    ended_ = true;
}

void Program::AfterPlaybackTick() {
    if (TicksBetween(driver_.PlaybackEndTick(), desktop_.TickCount()) <= kSuccessShownMs) return;
    shapes_.HideStatusWindow();
    if (!startedWithCommandLine_) {
        MainWindow& window =
            state_.ViewCategory == kViewFunky ? static_cast<MainWindow&>(duduzOzed_) : form1_;
        if (window.IsShown()) window.Show();  // to the front
    }
    form1_.Timer2.SetEnabled(false);
}

void Program::CloseMainWindows() {
    // Without their close handling: pruning the run log against lists that
    // could not be read would empty it.
    duduzOzed_.Close();
    form1_.Close();
    ended_ = true;
}

void Program::HideStatusWindow() {
    shapes_.HideStatusWindow();
}

std::int32_t Program::RefreshFileLists() {
    return menus_.RefreshFileLists();
}

void Program::ResetRunLogEntry(const std::string& path) {
    playStatus_.ResetRunLogEntry(path);
}

void Program::CreateShortcutForListedFile(const std::string& name) {
    shortcuts_.CreateShortcutForListedFile(name);
}

}  // namespace dexlane
