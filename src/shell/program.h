// The whole program over any desktop and toolkit: both main windows and every
// module, composed in the order they depend on each other. Each module binds
// its own commands to the windows here. dexlane.exe runs it on the Win32
// backend; the unit tests build one on the simulated desktop in one line.
// It runs the start-up, the close requests of the main windows, the
// after-playback step of afterPlaybackTimer and the program's exit (the tray's "&Exit").
#pragma once

#include "base/app_state.h"
#include "base/classic_main_window.h"
#include "base/main_window.h"
#include "base/main_windows.h"
#include "base/own_windows.h"
#include "library/desktop_shortcut.h"
#include "library/file_commands.h"
#include "library/file_lists.h"
#include "library/run_log_grids.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "playback/playback.h"
#include "playback/playback_driver.h"
#include "recording/event_recorder.h"
#include "recording/hook_watchdog.h"
#include "recording/input_hooks.h"
#include "recording/recording_control.h"
#include "recording/recording_services.h"
#include "shell/command_line.h"
#include "shell/exit_codes.h"
#include "shell/hook_escape_watch.h"
#include "shell/look_and_size.h"
#include "shell/main_windows_around_playback.h"
#include "shell/play_choices_menu.h"
#include "shell/settings_file.h"
#include "shell/single_instance.h"
#include "shell/start_up_timeline.h"
#include "shell/status_window.h"
#include "shell/tray.h"
#include "shell/window_place.h"
#include "shell/window_shaping.h"

namespace dexlane {

class Program : private RecordingServices {
public:
    static constexpr std::uint32_t kSuccessShownMs = 4000;  // the success text's time after a playback
    // The longest another copy's start-up holds this one up: its own work,
    // on a busy machine, and the end of the copy running before it, which
    // may be asked for SingleInstance::kEndRequestWaitMs before it is ended.
    static constexpr std::uint32_t kStartUpLockWaitMs = 20000;

    Program(Desktop& desktop, ui::Toolkit& toolkit);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The start-up sequence, with the playback of a file named on the command
    // line; false when the program ends at once (the macro folder cannot be used).
    bool StartUp();
    // Both main windows have been closed: the program ends.
    bool Ended() const { return ended_; }
    // What dexlane.exe returns: how a playback started with "/exit" ended.
    int ExitCode() const { return exitCode_; }

    // The close request of a main window; true lets it close.
    bool MainWindowCloseRequested(MainWindow& window, ui::CloseReason reason);
    void TellOnceOfTheTray();
    // The key of "SETTINGS.INI" that notes the tray's balloon was shown.
    static constexpr const char* kTrayToldSetting = "TrayBalloonShown";
    // The tray's "&Exit".
    void ExitProgram();
    // Another Dexlane starts, or Windows ends the session: the program ends
    // as at its exit, but keeps an unsaved recording.
    void EndOnRequest();
    // The settings key that names a recording kept by EndOnRequest until the
    // next start has said so.
    static constexpr const char* kRecoveredRecordingKey = "RecoveredRecording";
    // Windows asks whether the session may end: an unsaved recording is kept
    // first, and the program ends as at EndOnRequest.
    void SessionEndQueried();
    // What the system shows of Dexlane meanwhile, among the programs that
    // hold up the end of the session.
    static constexpr const char* kSessionEndDelayReason = "Dexlane is keeping your recording";
    // afterPlaybackTimer's tick.
    void AfterPlaybackTick();

    AppState& State() { return state_; }
    ClassicMainWindow& Classic() { return classic_; }
    AquaMainWindow& Aqua() { return aqua_; }
    PlaybackDriver& Driver() { return playback_.driver; }
    Playback& Player() { return playback_; }
    FileCommands& Commands() { return fileCommands_; }
    Tray& TrayIcon() { return tray_; }
    RecordingControl& Recording() { return recording_; }

private:
    // The first use of the Aqua window: at the Classic window's place, translucent.
    void CreateAquaWindow();
    // The tray icon and the look not shown, once the shown one has painted.
    void FinishAfterFirstPaint(const CommandLine& line);
    void FinishStartUp();
    void BindCloseCommands();
    void TellOfRecoveredRecording();
    // A start that does not get its turn ends at once: it says why, under
    // "/exit" in the run log; false.
    bool GiveUpStart(StartUpTurn turn, const CommandLine& line);
    // A start with "/exit" that finds the running Dexlane recording ends at
    // once and leaves that one alone; true when it does.
    bool LeaveBusyCopyAlone(const CommandLine& line);
    void PlayCommandLine(const CommandLine& line);
    // The end of a start with "/exit", however it went.
    void EndUnattended(int exitCode);
    // Both windows close as the program's own act, and the program ends.
    void CloseMainWindows();

    // What recording needs of the other modules.
    void HideStatusWindow() override;
    bool RefreshFileLists() override;
    void ResetRunLogEntry(const std::string& path) override;
    void CreateShortcutForListedFile(const std::string& name) override;

    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    StartUpTimeline timeline_{desktop_};
    AppState state_;
    ClassicMainWindow classic_;
    AquaMainWindow aqua_;
    MainWindows mainWindows_{classic_, aqua_};
    OwnWindows ownWindows_{&classic_, &aqua_};
    RunLogFile runLogFile_{desktop_, toolkit_, state_};
    RunLogGrids runLog_;
    FileLists fileLists_;
    SettingsFile settings_;
    LookAndSize lookAndSize_;
    WindowPlace windowPlace_{desktop_, settings_};
    WindowShaping shaping_;
    StatusWindow status_;
    EventRecorder recorder_;
    InputHooks hooks_;
    HookWatchdog hookWatchdog_{classic_, hooks_};
    HookEscapeWatch escapeWatch_{hooks_};
    MainWindowsAroundPlayback surroundings_;
    Playback playback_;
    DesktopShortcut desktopShortcut_;
    PlayChoices playChoices_;
    FileCommands fileCommands_;
    SingleInstance singleInstance_;
    Tray tray_;
    RecordingControl recording_;
    PlayChoicesMenu playChoicesMenu_;
    ui::Timer finishTimer_{classic_, "finishTimer"};
    bool startedWithCommandLine_ = false;
    int exitCode_ = kExitComplete;
    bool ended_ = false;
    bool up_ = false;         // the start-up lock is given back: an end request ends this copy at once
    bool endWhenUp_ = false;  // an end request came before that
    bool filesListed_ = false;  // the start-up has read "My Macros"
};

}  // namespace dexlane
