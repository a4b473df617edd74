// The commands a recording switches off while it runs and on again after it:
// those of each main window and those of the tray menu, held by the Classic
// main window.
#pragma once

#include "platform/ui.h"
#include "shell/form1.h"
#include "shell/main_window.h"

namespace dexlane {

struct MainWindowCommands {
    ui::Form& window;
    ui::Button& NewButton;
    ui::Button& OpenButton;
    ui::Button& CloseButton;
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
            window.NewButton,
            window.OpenButton,
            window.CloseButton,
            window.mnuFileNew,
            window.mnuFileOpen};
}

inline TrayCommands TrayRecordingCommandsOf(Form1& form1) {
    return {form1.mnuNew, form1.mnuOpen, form1.mnuClose, form1.mnuLoadApplication};
}

}  // namespace dexlane
