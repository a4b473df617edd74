#include "base/main_window.h"

namespace dexlane {

namespace {

constexpr ui::Colour kGrey{192, 192, 192};
constexpr ui::Colour kLightCyan{128, 255, 255};

constexpr std::int32_t kBigButtonWidth = 705;
constexpr std::int32_t kBigButtonTop = 120;
// The grid starts with its header row alone: it holds one row per listed file.
constexpr std::int32_t kGridCols = 3, kGridFixedRows = 1;

}  // namespace

const MainWindowLook& ClassicLook() {
    static const MainWindowLook look{
        .look = Look::Classic,
        .formName = "ClassicMainWindow",
        .caption = "Dexlane",
        .placeWhenCreated = {4065, 4245, 7080, 2790},
        .bigButtonHeight = 545,
        .buttonColour = kGrey,
        .banner = "BANNER_CLASSIC",
    };
    return look;
}

const MainWindowLook& AquaLook() {
    static const MainWindowLook look{
        .look = Look::Aqua,
        .formName = "AquaMainWindow",
        .caption = "Dexlane ",
        .placeWhenCreated = {3855, 4470, 7080, 2745},
        .bigButtonHeight = 535,
        .buttonColour = kLightCyan,
        .banner = "BANNER_AQUA",
    };
    return look;
}

MainWindow::MainWindow(ui::Toolkit& toolkit, const MainWindowLook& look)
    : ui::Form(toolkit, look.formName, look.caption, look.placeWhenCreated.width,
               look.placeWhenCreated.height),
      banner(*this, "banner", {0, 0, 7080, 765}, look.banner),
      fileList(*this, "fileList", {750, 210, 1575, 315}),
      openButton(*this, "openButton", {2430, kBigButtonTop, kBigButtonWidth, look.bigButtonHeight}, "Open"),
      closeButton(*this, "closeButton", {3180, kBigButtonTop, kBigButtonWidth, look.bigButtonHeight},
                  "Close"),
      toggleButton(*this, "toggleButton", {3990, 210, 315, 285}, ""),
      newButton(*this, "newButton", {4410, kBigButtonTop, kBigButtonWidth, look.bigButtonHeight}, "New"),
      scheduleButton(*this, "scheduleButton", {5160, 210, 1855, 405}, "Schedule"),
      fileGrid(*this, "fileGrid", {0, 780, 7065, 1995}, kGridFixedRows, kGridCols, kGridFixedRows),
      mnuFile("mnuFile", "&File"),
      mnuFileNew(mnuFile.AddChild("mnuFileNew", "New")),
      mnuFileOpen(AddAfterSeparator(mnuFile, "mnuFileSeparator1", "mnuFileOpen", "Open")),
      mnuFileExit(AddAfterSeparator(mnuFile, "mnuFileSeparator2", "mnuFileExit", "Exit")),
      mnuMenuFilesList(mnuFileOpen, "mnuMenuFilesList", "-"),
      mnuViewAqua(mnuView.AddChild("mnuViewAqua", "Aqua")),
      mnuViewClassic(mnuView.AddChild("mnuViewClassic", "Classic")),
      mnuViewToolbar(mnuView.AddChild("mnuViewToolbar", "Toolbar")),
      mnuSpeedHalf(mnuSpeed.AddChild("mnuSpeedHalf", "&Half Speed")),
      mnuSpeedNormal(mnuSpeed.AddChild("mnuSpeedNormal", "&Normal Speed")),
      mnuSpeedDouble(mnuSpeed.AddChild("mnuSpeedDouble", "&Double Speed")),
      mnuSpeedFourTimes(mnuSpeed.AddChild("mnuSpeedFourTimes", "&Four Times Speed")),
      mnuSpeedRepeat(AddAfterSeparator(mnuSpeed, "mnuSpeedSeparator1", "mnuSpeedRepeat", "&Repeat...")),
      mnuHelpHelp(mnuHelpMenu.AddChild("mnuHelpHelp", "Dexlane Help")),
      mnuHelpUpdates(
          AddAfterSeparator(mnuHelpMenu, "mnuHelpSeparator1", "mnuHelpUpdates", "Check for Updates")),
      mnuHelpProductSupport(mnuHelpMenu.AddChild("mnuHelpProductSupport", "Technical Support")),
      mnuHelpAbout(AddAfterSeparator(mnuHelpMenu, "mnuHelpSeparator2", "mnuHelpAbout", "About")),
      mnuContextOpen(mnuContextMenu.AddChild("mnuContextOpen", "Open")),
      mnuContextDelete(mnuContextMenu.AddChild("mnuContextDelete", "Delete")),
      mnuContextOpenFolder(mnuContextMenu.AddChild("mnuContextOpenFolder", "Open Folder")),
      mnuContextShortcut(mnuContextMenu.AddChild("mnuContextShortcut", "Create Shortcut on Desktop")),
      look_(look) {
    SetBorder(ui::BorderStyle::FixedSingle, true, true, false);
    SetSizeIsClientArea(true);
    const ui::TwipsRect& place = look.placeWhenCreated;
    Move(place.left, place.top, place.width, place.height);

    // As in every Windows program: F1 for help, Ctrl+N for a new one, Ctrl+O to open.
    mnuHelpHelp.SetShortcut(ui::key::F1);
    mnuFileNew.SetShortcut(ui::key::Ctrl | 'N');
    mnuFileOpen.SetShortcut(ui::key::Ctrl | 'O');
    for (ui::Button* button : {&openButton, &closeButton, &toggleButton, &newButton, &scheduleButton})
        button->SetBackColour(look.buttonColour);
    openButton.SetDefault(true);  // Enter in the drop-down list plays its file
    openButton.SetPicture("FACE_OPEN");
    openButton.SetToolTip("Open the file");
    closeButton.SetPicture("FACE_CLOSE");
    closeButton.SetDisabledPicture("FACE_CLOSE_DISABLED");
    closeButton.SetToolTip("Close applications opened by the last workspace");
    // As designed, the window shows its grid: the Advanced size.
    toggleButton.SetPicture("FACE_TOGGLE_ADVANCED");
    toggleButton.SetToolTip("Basic Mode");
    newButton.SetPicture("FACE_NEW");
    newButton.SetToolTip("Record a new activity");
    scheduleButton.SetPicture("FACE_SCHEDULE");
    scheduleButton.SetToolTip("Schedule when to run dexlane files");

    // Each window's menu checks its own look; the marks never change.
    mnuViewAqua.SetChecked(IsAqua());
    mnuViewClassic.SetChecked(!IsAqua());
    mnuViewToolbar.SetVisible(false);
    mnuContextMenu.SetVisible(false);
    mnuFileExit.OnClick = [this] { RequestClose(ui::CloseReason::User); };

    AddMenu(mnuFile);
    AddMenu(mnuView);
    AddMenu(mnuSpeed);
    AddMenu(mnuHelpMenu);
    AddMenu(mnuContextMenu);
}

void MainWindow::ChooseFileOfGrid() {
    const std::int32_t row = fileGrid.Row();
    if (fileGrid.Selected() && row >= fileGrid.FixedRows() && row < fileGrid.Rows()) {
        fileList.SetListIndex(row - fileGrid.FixedRows());
    } else {
        ClearChosenFile();
    }
}

void MainWindow::ChooseFileOfList() {
    if (fileList.ListIndex() < 0) return ClearChosenFile();
    fileGrid.SetRow(fileList.ListIndex() + fileGrid.FixedRows());
}

void MainWindow::ClearChosenFile() {
    fileList.ClearSelection();
    fileGrid.ClearSelection();
}

bool MainWindow::OnCloseRequested(ui::CloseReason reason) {
    return OnCloseRequest ? OnCloseRequest(reason) : true;
}

}  // namespace dexlane
