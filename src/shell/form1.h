// The Classic main window, Form1: the main window model in the Classic look,
// plus what only the Classic window holds: the tray icon's popup menu, the
// after-playback timer and the hidden Options menu whose check marks steer the
// recording and playback of mouse moves.
#pragma once

#include "platform/ui.h"
#include "shell/main_window.h"
#include "shell/menu_array.h"

namespace dexlane {

class Form1 : public MainWindow {
public:
    explicit Form1(ui::Toolkit& toolkit);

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
    MenuArray mnuSysTrayFilesList;

    ui::MenuItem mnuOptions{"mnuOptions", "&Options"};
    ui::MenuItem& mnuRecordMouseMove;
    ui::MenuItem& mnuPlayMouseMove;

    ui::Timer Timer2;  // disabled until a playback arms it
};

}  // namespace dexlane
