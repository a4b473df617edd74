// The Classic main window, ClassicMainWindow: the main window model in the Classic look,
// plus what only the Classic window holds: the tray icon's popup menu, the
// after-playback timer and the hidden Options menu whose check marks steer the
// recording and playback of mouse moves.
#pragma once

#include "base/main_window.h"
#include "base/menu_list.h"
#include "platform/ui.h"

namespace dexlane {

class ClassicMainWindow : public MainWindow {
public:
    explicit ClassicMainWindow(ui::Toolkit& toolkit);

    // The tray popup menu: hidden, shown only as a popup.
    ui::MenuItem mnuPopup{"mnuPopup", "Popup"};
    ui::MenuItem& mnuNew;
    ui::MenuItem& mnuOpen;  // its children are mnuSysTrayFilesList
    ui::MenuItem& mnuClose;
    ui::MenuItem& mnuHelp;
    ui::MenuItem& mnuUpdates;
    ui::MenuItem& mnuAbout;
    ui::MenuItem& mnuLoadApplication;
    ui::MenuItem& mnuExit;
    MenuList mnuSysTrayFilesList;

    ui::MenuItem mnuOptions{"mnuOptions", "&Options"};
    ui::MenuItem& mnuRecordMouseMove;
    ui::MenuItem& mnuPlayMouseMove;

    ui::Timer afterPlaybackTimer;  // disabled until a playback arms it
};

}  // namespace dexlane
