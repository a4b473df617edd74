// The whole program over any desktop and toolkit: both main windows and every
// module, composed in the order they depend on each other. Each module binds
// its own commands to the windows here. dexlane.exe runs it on the Win32
// backend; the unit tests build one on the simulated desktop in one line.
// It runs the start-up, the close requests of the main windows, the
// after-playback step of Timer2 and the program's exit (the tray's "&Exit").
#pragma once

#include "library/file_commands.h"
#include "library/menu_manager.h"
#include "library/play_status_manager.h"
#include "library/shortcut_manager.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "playback/playback.h"
#include "playback/playback_driver.h"
#include "recording/event_recorder.h"
#include "recording/hook_watchdog.h"
#include "recording/input_hooks.h"
#include "recording/recording_control.h"
#include "recording/recording_services.h"
#include "shell/app_state.h"
#include "shell/form1.h"
#include "shell/ini_file_manager.h"
#include "shell/main_window.h"
#include "shell/main_windows_around_playback.h"
#include "shell/own_windows.h"
#include "shell/shapes.h"
#include "shell/single_instance.h"
#include "shell/tray.h"
#include "shell/view_manager.h"
#include "workspace/version_manager.h"

namespace dexlane {

class Program : private RecordingServices {
public:
    static constexpr std::uint32_t kSuccessShownMs = 4000;  // the success text's time after a playback

    Program(Desktop& desktop, ui::Toolkit& toolkit);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The start-up sequence, with the playback of a file named on the command
    // line; false when the program ends at once (the macro folder cannot be used).
    bool StartUp();
    // Both main windows have been closed: the program ends.
    bool Ended() const { return ended_; }

    // The close request of a main window; true lets it close.
    bool MainWindowCloseRequested(MainWindow& window, ui::CloseReason reason);
    // The tray's "&Exit".
    void ExitProgram();
    // Timer2's tick.
    void AfterPlaybackTick();

    AppState& State() { return state_; }
    Form1& Classic() { return form1_; }
    DuduzOzed& Aqua() { return duduzOzed_; }
    PlaybackDriver& Driver() { return driver_; }
    Playback& Player() { return playback_; }
    FileCommands& Commands() { return fileCommands_; }
    Tray& TrayIcon() { return tray_; }
    RecordingControl& Recording() { return recording_; }

private:
    // The first use of the Aqua window: at the Classic window's place, translucent.
    void CreateAquaWindow();
    void BindCloseCommands();
    void PlayCommandLine();
    // Both windows close as the program's own act, and the program ends.
    void CloseMainWindows();

    // What recording needs of the other modules.
    void HideStatusWindow() override;
    std::int32_t RefreshFileLists() override;
    void ResetRunLogEntry(const std::string& path) override;
    void CreateShortcutForListedFile(const std::string& name) override;

    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    AppState state_;
    Form1 form1_;
    DuduzOzed duduzOzed_;
    OwnWindows ownWindows_{&form1_, &duduzOzed_};
    PlayStatusManager playStatus_;
    MenuManager menus_;
    INIFileManager settings_;
    ViewManager views_;
    Shapes shapes_;
    EventRecorder recorder_;
    InputHooks hooks_;
    HookWatchdog hookWatchdog_{form1_, hooks_};
    CloseCommandControls closeControls_;
    Playback playback_;
    VersionManager versions_;
    MainWindowsAroundPlayback surroundings_;
    PlaybackDriver driver_;
    ShortcutManager shortcuts_;
    FileCommands fileCommands_;
    SingleInstance singleInstance_;
    Tray tray_;
    RecordingControl recording_;
    bool startedWithCommandLine_ = false;
    bool ended_ = false;
};

}  // namespace dexlane
