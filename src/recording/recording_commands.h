// The commands a recording switches off while it runs and on again after it:
// those of each main window and those of the tray menu, held by the Classic
// main window.
#pragma once

#include "base/classic_main_window.h"
#include "base/main_window.h"
#include "platform/ui.h"

namespace dexlane {

struct MainWindowCommands {
    ui::Form& window;
    ui::Button& newButton;
    ui::Button& openButton;
    ui::Button& closeButton;
    ui::MenuItem& mnuFileNew;
    ui::MenuItem& mnuFileOpen;
};

struct TrayCommands {
    ui::MenuItem& mnuNew;
    ui::MenuItem& mnuOpen;
    ui::MenuItem& mnuClose;
    ui::MenuItem& mnuLoadApplication;
};

inline MainWindowCommands RecordingCommandsOf(MainWindow& window) {
    return {window,
            window.newButton,
            window.openButton,
            window.closeButton,
            window.mnuFileNew,
            window.mnuFileOpen};
}

inline TrayCommands TrayRecordingCommandsOf(ClassicMainWindow& classic) {
    return {classic.mnuNew, classic.mnuOpen, classic.mnuClose, classic.mnuLoadApplication};
}

}  // namespace dexlane
