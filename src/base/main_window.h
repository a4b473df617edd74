// The main window model. Both main windows, the Classic ClassicMainWindow and the Aqua
// AquaMainWindow, are instances of it: they hold the same controls and menus and
// differ only in their look (caption, banner, button colours, one button
// height, where they are created). The model only holds controls; each module
// binds its own commands to them, so the window knows none of the modules.
//
// Sizes are client sizes: the designed width and height measure the area
// inside the borders, caption and menu bar, as the form designer stores them,
// so that the file grid (which ends 2775 twips below the menu bar) fits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/menu_list.h"
#include "platform/ui.h"

namespace dexlane {

enum class Look { Classic, Aqua };

struct MainWindowLook {
    Look look;
    std::string formName;
    std::string caption;
    ui::TwipsRect placeWhenCreated;  // the designed (Advanced) client size
    std::int32_t bigButtonHeight;    // openButton, closeButton, newButton
    ui::Colour buttonColour;         // back colour of the picture buttons
    ui::PictureName banner;
};

const MainWindowLook& ClassicLook();
const MainWindowLook& AquaLook();

class MainWindow : public ui::Form {
public:
    MainWindow(ui::Toolkit& toolkit, const MainWindowLook& look);

    const MainWindowLook& LookOf() const { return look_; }
    bool IsAqua() const { return look_.look == Look::Aqua; }

    // Controls, back to front: the banner lies behind the toolbar strip.
    ui::Image banner;
    ui::DropDownList fileList;
    ui::Button openButton;
    ui::Button closeButton;
    ui::Button toggleButton;
    ui::Button newButton;
    ui::Button scheduleButton;
    ui::Grid fileGrid;

    // Menu bar: File, View, Speed, Help.
    ui::MenuItem mnuFile;
    ui::MenuItem& mnuFileNew;
    ui::MenuItem& mnuFileOpen;  // its children are mnuMenuFilesList
    ui::MenuItem& mnuFileExit;
    MenuList mnuMenuFilesList;
    ui::MenuItem mnuView{"mnuView", "&View"};
    ui::MenuItem& mnuViewAqua;
    ui::MenuItem& mnuViewClassic;
    ui::MenuItem& mnuViewToolbar;
    // How the play commands play: the speed (one checked) and the number of runs.
    ui::MenuItem mnuSpeed{"mnuSpeed", "&Speed"};
    ui::MenuItem& mnuSpeedHalf;
    ui::MenuItem& mnuSpeedNormal;
    ui::MenuItem& mnuSpeedDouble;
    ui::MenuItem& mnuSpeedFourTimes;
    ui::MenuItem& mnuSpeedRepeat;
    ui::MenuItem mnuHelpMenu{"mnuHelpMenu", "&Help"};
    ui::MenuItem& mnuHelpHelp;
    ui::MenuItem& mnuHelpUpdates;
    ui::MenuItem& mnuHelpProductSupport;
    ui::MenuItem& mnuHelpAbout;
    // The file grid's context menu: hidden, shown only as a popup.
    ui::MenuItem mnuContextMenu{"mnuContextMenu", "Context"};
    ui::MenuItem& mnuContextOpen;
    ui::MenuItem& mnuContextDelete;
    ui::MenuItem& mnuContextOpenFolder;
    ui::MenuItem& mnuContextShortcut;

    // The file the user chose, which the Open button plays: the drop-down
    // list's entry i and the grid's row i + 1, selected in both or in neither.
    void ChooseFileOfGrid();  // the grid's current row when it is selected, else none
    void ChooseFileOfList();  // the list's entry, or none
    void ClearChosenFile();

    // A close request (the close box, File > Exit, or the program itself):
    // true lets the window close. Unset, the window closes.
    std::function<bool(ui::CloseReason)> OnCloseRequest;

protected:
    bool OnCloseRequested(ui::CloseReason reason) override;

private:
    const MainWindowLook& look_;
};

// The Aqua main window.
class AquaMainWindow : public MainWindow {
public:
    explicit AquaMainWindow(ui::Toolkit& toolkit) : MainWindow(toolkit, AquaLook()) {}
};

}  // namespace dexlane
