// The user's commands on the files of "My Macros" and the help commands, the
// same in both main windows, each acting on the controls of its own window:
// play a file chosen in the drop-down list, the grid, the grid's context menu
// or a File > Open or tray Open submenu; delete a file; open the folder; make a
// desktop shortcut; hand over to the task scheduler; open the help file, the
// maker's pages and the About box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/app_state.h"
#include "base/classic_main_window.h"
#include "base/main_window.h"
#include "base/main_windows.h"
#include "library/desktop_shortcut.h"
#include "library/file_lists.h"
#include "library/play_choices.h"
#include "library/run_log_grids.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "playback/playback_driver.h"

namespace dexlane {

inline constexpr const char* kScheduledTasksFolder = "::{D6277990-4C6A-11CF-8D87-00AA0060F5BF}";
inline constexpr const char* kTaskScheduler = "taskschd.msc";  // where that folder is gone (Vista on)
inline constexpr const char* kUpdatesPage = "product.htm?p=dx?v=3.0";
inline constexpr const char* kSupportPage = "support.htm";

// The maker's web site, a setting of the build; ends in "/".
const char* MakerSite();

class FileCommands {
public:
    // choices: the speed and runs every play command plays with.
    FileCommands(Desktop& desktop, ui::Toolkit& toolkit, AppState& state, PlaybackDriver& driver,
                 const PlayChoices& choices, FileLists& menus, RunLogGrids& runLog, DesktopShortcut& shortcuts,
                 const MainWindows& windows);
    FileCommands(const FileCommands&) = delete;
    FileCommands& operator=(const FileCommands&) = delete;

    // Sets the handlers of both windows' controls and of the tray menu's items.
    void BindCommands();

    // Plays the file of that bare name in "My Macros", giving focusBeforePlay
    // the focus just before; a file gone from the folder is reported and the
    // lists are rebuilt.
    void OpenListedFile(const std::string& name, ui::DropDownList* focusBeforePlay = nullptr);
    void OpenButtonClick(MainWindow& window);
    void DeleteCommand(MainWindow& window);
    void ScheduleCommand(MainWindow& window);
    void ShowHelp();
    void ShowAbout();

    // After a Delete, the folder could not be listed again: the window that
    // deleted the file closes as the program's own act (the Classic window
    // closes the Aqua window and itself, ending the program).
    std::function<void(MainWindow& window)> OnFolderUnusable;

private:
    void BindWindow(MainWindow& window);
    void BindGrid(MainWindow& window);
    void GridMouseDown(MainWindow& window, std::int32_t button);
    void ContextOpen(MainWindow& window);
    void ContextShortcut(MainWindow& window);
    void OpenMenuArrayItem(const MenuList& array, std::int32_t index);
    void ReportMissing(const std::string& path);
    void ShowError(const std::string& message);
    std::string PathInFolder(const std::string& name) const;

    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    AppState& state_;
    PlaybackDriver& driver_;
    const PlayChoices& choices_;
    FileLists& fileLists_;
    RunLogGrids& runLog_;
    DesktopShortcut& desktopShortcut_;
    ClassicMainWindow& classic_;
    MainWindow& aqua_;
};

}  // namespace dexlane
