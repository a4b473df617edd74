// The five views of the folder "My Macros" beside the program, kept in step:
// the drop-down list and the file grid of each main window, the File > Open
// submenu of each main window, and the Open submenu of the tray menu. File i
// of the folder is entry i - 1 of the lists, row i of the grids and item i of
// the menu arrays, whose item 0 is a "-" placeholder shown while the folder
// is empty. The files are listed by name without regard to case, the order
// NTFS lists a folder in, whatever order the file system gives them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "base/classic_main_window.h"
#include "base/main_window.h"
#include "base/main_windows.h"
#include "library/run_log_grids.h"
#include "platform/desktop.h"
#include "platform/ui.h"

namespace dexlane {

inline constexpr const char* kMacroFolderName = "My Macros";

class FileLists {
public:
    FileLists(Desktop& desktop, ui::Toolkit& toolkit, AppState& state, const MainWindows& windows,
              RunLogGrids& runLog);

    // Empties every view and fills it again from the folder (created when
    // missing); then the run-log columns. False when "My Macros" cannot be
    // listed (reported to the user; the views then stay empty), after which
    // the program ends.
    [[nodiscard]] bool RefreshFileLists();
    void ClearFileLists();
    void SetUpFileGrids();

private:
    void ClearWindowLists(MainWindow& window);
    void ListFile(std::int32_t index, const std::string& name);
    void SizeFileGrids(std::int32_t files);

    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    AppState& state_;
    ClassicMainWindow& classic_;
    MainWindow& aqua_;
    RunLogGrids& runLog_;
};

}  // namespace dexlane
