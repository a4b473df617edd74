#include "library/file_lists.h"

#include <algorithm>
#include <cmath>

#include "base/message_boxes.h"
#include "workspace/unfinished_save.h"

namespace dexlane {

namespace {

constexpr std::int32_t kAlignLeftBottom = 2, kAlignCentreBottom = 5;

// To the nearest whole twip, a half going to the even neighbour.
std::int32_t Rounded(double twips) {
    return static_cast<std::int32_t>(std::nearbyint(twips));
}

}  // namespace

FileLists::FileLists(Desktop& desktop, ui::Toolkit& toolkit, AppState& state, const MainWindows& windows,
                     RunLogGrids& runLog)
    : desktop_(desktop),
      toolkit_(toolkit),
      state_(state),
      classic_(windows.classic),
      aqua_(windows.aqua),
      runLog_(runLog) {}

bool FileLists::RefreshFileLists() {
    // Thousands of files would otherwise redraw each list once per file.
    const ui::ChangeBatch batch(toolkit_);
    ClearFileLists();
    const std::string programFolder = desktop_.ProgramFolder();
    state_.MacroFolder = JoinPath(programFolder, kMacroFolderName);
    FileSystem& files = desktop_.Files();
    // A folder that cannot be made is reported below, as one that cannot be opened.
    if (!files.FolderExists(state_.MacroFolder) && files.CreateFolder(state_.MacroFolder) == FileStatus::Ok)
        ShowErrorBox(toolkit_, "Could not find folder: '" + state_.MacroFolder + "'. Created a new one.");
    SetUpFileGrids();

    FileStatus status = FileStatus::Ok;
    std::vector<std::string> names = files.ListFiles(state_.MacroFolder, &status);
    if (status != FileStatus::Ok) {
        SizeFileGrids(0);
        ShowErrorBox(toolkit_, "Please make sure you have a Directory 'My Macros' at " + programFolder,
                     ui::mb::SystemModal);
        return false;
    }
    // A save cut off by a killed process leaves its unfinished file behind:
    // no workspace file to offer (the next save writes over it).
    std::erase_if(names, [](const std::string& name) { return SameFileName(name, kUnfinishedSaveFileName); });
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return ListsBefore(a, b); });
    SizeFileGrids(static_cast<std::int32_t>(names.size()));
    if (!names.empty()) {
        for (std::size_t i = 0; i < names.size(); ++i) ListFile(static_cast<std::int32_t>(i + 1), names[i]);
        classic_.mnuSysTrayFilesList.Item(0).SetVisible(false);
        classic_.mnuMenuFilesList.Item(0).SetVisible(false);
        aqua_.mnuMenuFilesList.Item(0).SetVisible(false);
    }
    classic_.ClearChosenFile();
    aqua_.ClearChosenFile();
    runLog_.ShowRunLogInGrids();
    runLog_.PruneRunLog();
    return true;
}

void FileLists::ListFile(std::int32_t index, const std::string& name) {
    classic_.mnuSysTrayFilesList.Load(name);
    classic_.fileList.AddItem(name);
    aqua_.fileList.AddItem(name);
    classic_.mnuMenuFilesList.Load(name);
    aqua_.mnuMenuFilesList.Load(name);
    for (ui::Grid* grid : {&classic_.fileGrid, &aqua_.fileGrid}) {
        grid->SetTextMatrix(index, 0, name);
        grid->SetTextMatrix(index, 1, "");
        grid->SetTextMatrix(index, 2, "");
    }
}

// One row per file, no blank rows after them; the current row stays where it
// was, or on the last file when its own row went.
void FileLists::SizeFileGrids(std::int32_t files) {
    for (ui::Grid* grid : {&classic_.fileGrid, &aqua_.fileGrid}) grid->SetRows(grid->FixedRows() + files);
}

void FileLists::ClearFileLists() {
    // The placeholder shows before the others go: a submenu always keeps an item.
    for (MenuList* array :
         {&classic_.mnuSysTrayFilesList, &classic_.mnuMenuFilesList, &aqua_.mnuMenuFilesList}) {
        array->Item(0).SetVisible(true);
        array->UnloadAboveZero();
    }
    ClearWindowLists(classic_);
    ClearWindowLists(aqua_);
}

void FileLists::ClearWindowLists(MainWindow& window) {
    const auto listed = static_cast<std::int32_t>(window.fileList.Items().size());
    for (std::int32_t row = 1; row <= listed; ++row) {
        window.fileList.RemoveItem(0);
        for (std::int32_t col = 0; col < 3; ++col) window.fileGrid.SetTextMatrix(row, col, "");
    }
}

void FileLists::SetUpFileGrids() {
    for (ui::Grid* grid : {&classic_.fileGrid, &aqua_.fileGrid}) {
        grid->SetGridLines(true);
        grid->SetTextMatrix(0, 0, "File Name");
        grid->SetTextMatrix(0, 1, "Last Run Time");
        grid->SetTextMatrix(0, 2, "Status");
        for (std::int32_t col = 0; col < 3; ++col) grid->SetFixedAlignment(col, kAlignCentreBottom);
        for (std::int32_t col = 0; col < 3; ++col) grid->SetColAlignment(col, kAlignLeftBottom);
        const double third = grid->Bounds().width / 3.0;
        grid->SetColWidth(0, Rounded(third));
        grid->SetColWidth(1, Rounded(third + 100));
        grid->SetColWidth(2, Rounded(third - 100));
    }
}

}  // namespace dexlane
