#include "library/file_commands.h"

#include "base/message_boxes.h"
#include "library/about_box.h"

#ifndef DEXLANE_SITE_URL
#error "DEXLANE_SITE_URL: the build names the maker's web site"
#endif

namespace dexlane {

namespace {
constexpr std::int32_t kEnterKey = 13;
constexpr std::int32_t kDeleteKey = 46;
constexpr const char* kScheduleNotice =
    "Use Windows 'Scheduled Tasks' to schedule your Workspace File. Click on 'Add Scheduled Task' to get "
    "started. Choose your recorded Dexlane file (*.dxln) when prompted to choose a program.";
}  // namespace

namespace {

// The file a grid offers its commands: the current cell's text while its row
// is selected; a grid with no row selected offers none.
const std::string& ChosenCellText(const ui::Grid& grid) {
    static const std::string kNone;
    return grid.Selected() ? grid.CurrentCellText() : kNone;
}

// The system's text of an error with its inserts ("%1 is not a valid Win32
// application.") filled in: %1 with the file concerned, the others left out.
std::string WithInserts(const std::string& description, const std::string& file) {
    std::string text;
    for (std::size_t i = 0; i < description.size(); ++i) {
        const bool insert = description[i] == '%' && i + 1 < description.size() && description[i + 1] >= '1' &&
                            description[i + 1] <= '9';
        if (!insert) {
            text += description[i];
            continue;
        }
        if (description[i + 1] == '1') text += file;
        ++i;
    }
    return text;
}

}  // namespace

const char* MakerSite() {
    return DEXLANE_SITE_URL;
}

FileCommands::FileCommands(Desktop& desktop, ui::Toolkit& toolkit, AppState& state, PlaybackDriver& driver,
                           const PlayChoices& choices, FileLists& menus, RunLogGrids& runLog,
                           DesktopShortcut& shortcuts, const MainWindows& windows)
    : desktop_(desktop),
      toolkit_(toolkit),
      state_(state),
      driver_(driver),
      choices_(choices),
      fileLists_(menus),
      runLog_(runLog),
      desktopShortcut_(shortcuts),
      classic_(windows.classic),
      aqua_(windows.aqua) {}

void FileCommands::BindCommands() {
    BindWindow(classic_);
    BindWindow(aqua_);
    classic_.mnuSysTrayFilesList.OnClick = [this](std::int32_t i) {
        OpenMenuArrayItem(classic_.mnuSysTrayFilesList, i);
    };
    classic_.mnuHelp.OnClick = [this] { ShowHelp(); };
    classic_.mnuUpdates.OnClick = [this] { desktop_.ShellOpen(std::string(MakerSite()) + kUpdatesPage); };
    classic_.mnuAbout.OnClick = [this] { ShowAbout(); };
}

void FileCommands::BindWindow(MainWindow& window) {
    window.openButton.OnClick = [this, &window] { OpenButtonClick(window); };
    window.mnuFileOpen.OnClick = [this, &window] { OpenButtonClick(window); };  // its shortcut, Ctrl+O
    window.scheduleButton.OnClick = [this, &window] { ScheduleCommand(window); };
    BindGrid(window);
    window.mnuContextOpen.OnClick = [this, &window] { ContextOpen(window); };
    window.mnuContextDelete.OnClick = [this, &window] { DeleteCommand(window); };
    window.mnuContextOpenFolder.OnClick = [this] { desktop_.ShellOpen(state_.MacroFolder); };
    window.mnuContextShortcut.OnClick = [this, &window] { ContextShortcut(window); };
    window.mnuMenuFilesList.OnClick = [this, &window](std::int32_t i) {
        OpenMenuArrayItem(window.mnuMenuFilesList, i);
    };
    window.mnuHelpHelp.OnClick = [this] { ShowHelp(); };
    window.mnuHelpUpdates.OnClick = [this] { desktop_.ShellOpen(std::string(MakerSite()) + kUpdatesPage); };
    window.mnuHelpProductSupport.OnClick = [this] {
        desktop_.ShellOpen(std::string(MakerSite()) + kSupportPage);
    };
    window.mnuHelpAbout.OnClick = [this] { ShowAbout(); };
}

void FileCommands::BindGrid(MainWindow& window) {
    ui::Grid& grid = window.fileGrid;
    grid.OnDblClick = [this, &grid] {
        const std::string name = ChosenCellText(grid);
        if (!name.empty() && grid.Col() == 0 && grid.MouseCol() == 0 && grid.MouseRow() >= grid.FixedRows())
            OpenListedFile(name);
    };
    grid.OnKeyDown = [this, &window, &grid](std::int32_t key) {
        if (key == kEnterKey && !ChosenCellText(grid).empty()) OpenListedFile(ChosenCellText(grid));
        if (key == kDeleteKey) DeleteCommand(window);
    };
    grid.OnMouseDown = [this, &window](std::int32_t button) { GridMouseDown(window, button); };
    // The file selected in either view is chosen in both.
    grid.OnSelChange = [&window] { window.ChooseFileOfGrid(); };
    window.fileList.OnClick = [&window] { window.ChooseFileOfList(); };
    // The grid never keeps a selection of several rows.
    grid.OnMouseMove = [&grid] {
        if (grid.Row() != grid.RowSel()) grid.SetRow(grid.RowSel());
    };
}

void FileCommands::GridMouseDown(MainWindow& window, std::int32_t button) {
    ui::Grid& grid = window.fileGrid;
    // A press that selects no file (on the header, below the last file, or
    // with the middle button) leaves no file chosen.
    const bool onFile = (button == ui::mouse::Left || button == ui::mouse::Right) &&
                        grid.MouseRow() >= grid.FixedRows();
    if (!onFile) window.ClearChosenFile();
    if (button == ui::mouse::Right && !grid.TextMatrix(grid.Row(), 0).empty() &&
        grid.MouseRow() == grid.Row())
        toolkit_.PopupMenu(window, window.mnuContextMenu, nullptr);
}

void FileCommands::OpenListedFile(const std::string& name, ui::DropDownList* focusBeforePlay) {
    const PlayRequest request = choices_.RequestFor(PathInFolder(name));
    if (desktop_.Files().FileExists(request.path)) {
        if (focusBeforePlay != nullptr) focusBeforePlay->Focus();
        driver_.Play(request);
    } else {
        ReportMissing(request.path);
    }
}

void FileCommands::OpenButtonClick(MainWindow& window) {
    window.fileList.Focus();
    const std::string name = window.fileList.Text();
    if (name.empty()) {
        ShowError("Please Select a Workspace File to Open from drop down box");
        window.fileList.Focus();
        window.fileList.ShowDropDown(true);
        return;
    }
    OpenListedFile(name, &window.fileList);
}

void FileCommands::ContextOpen(MainWindow& window) {
    const std::string name = ChosenCellText(window.fileGrid);
    if (name.empty()) {
        ShowError("Please Select a Workspace File To Open");
        return;
    }
    OpenListedFile(name);
}

void FileCommands::ContextShortcut(MainWindow& window) {
    const std::string name = ChosenCellText(window.fileGrid);
    const std::string path = PathInFolder(name);
    // With no name, the path is the folder itself, which is no file.
    if (desktop_.Files().FileExists(path)) {
        desktopShortcut_.CreateShortcutForListedFile(name);
    } else {
        ReportMissing(path);
    }
}

void FileCommands::OpenMenuArrayItem(const MenuList& array, std::int32_t index) {
    // Item 0 is the placeholder shown while the folder is empty, no file.
    if (index < 1 || index > array.UBound()) return;
    OpenListedFile(array.Item(index).Caption());
}

void FileCommands::DeleteCommand(MainWindow& window) {
    const std::string name = ChosenCellText(window.fileGrid);
    if (name.empty()) {
        ShowError("Please Select a Workspace File To Delete");
        return;
    }
    const std::string path = PathInFolder(name);
    if (!desktop_.Files().FileExists(path)) {
        ReportMissing(path);
        return;
    }
    // The file goes to the Recycle Bin, so that a Yes too many loses nothing;
    // No is the answer Enter gives.
    if (toolkit_.ShowMessageBox("Are you sure you want to delete '" + name + "'?", "Dexlane",
                                ui::mb::YesNo | ui::mb::IconWarning | ui::mb::SecondButtonDefault) !=
        ui::mb::IdYes)
        return;
    const FileStatus status = desktop_.MoveToRecycleBin(path);
    if (status != FileStatus::Ok) ShowError("Cannot delete '" + path + "': " + Describe(status) + ".");
    if (!fileLists_.RefreshFileLists()) {
        if (OnFolderUnusable) OnFolderUnusable(window);
        return;
    }
    runLog_.PruneRunLog();
}

void FileCommands::ScheduleCommand(MainWindow& window) {
    window.fileList.Focus();
    toolkit_.ShowMessageBox(kScheduleNotice, "Dexlane", ui::mb::Ok | ui::mb::IconInformation);
    // Windows Vista and later have no Scheduled Tasks folder; their task
    // scheduler takes its place.
    if (!desktop_.ShellOpen(kScheduledTasksFolder)) desktop_.ShellOpen(kTaskScheduler);
}

void FileCommands::ShowHelp() {
    const std::string path = JoinPath(desktop_.ProgramFolder(), "Help.htm");
    SystemError error;
    if (!desktop_.Files().FileExists(path)) {
        error = {kErrorFileNotFound, desktop_.DescribeSystemError(kErrorFileNotFound)};
    } else if (!desktop_.ShellOpen(path)) {
        error = desktop_.LastShellOpenError();
    } else {
        return;
    }
    const std::string reason = WithInserts(error.description, path);
    toolkit_.ShowMessageBox("Dexlane could not open its help \"" + path + "\"" +
                                (reason.empty() ? "" : ": " + reason) + " (error " + std::to_string(error.code) +
                                ")",
                            kErrorTitle, ui::mb::Ok | ui::mb::IconWarning);
}

void FileCommands::ShowAbout() {
    AboutBox about(toolkit_);
    about.ShowModal();
}

void FileCommands::ReportMissing(const std::string& path) {
    ShowError("Cannot find " + path);
    // A folder that can no longer be listed has been reported by the refresh itself.
    static_cast<void>(fileLists_.RefreshFileLists());
}

void FileCommands::ShowError(const std::string& message) {
    ShowErrorBox(toolkit_, message);
}

std::string FileCommands::PathInFolder(const std::string& name) const {
    return state_.MacroFolder + "\\" + name;
}

}  // namespace dexlane
