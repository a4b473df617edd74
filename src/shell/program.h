// The whole program over any desktop and toolkit: both main windows and every
// module, composed in the order they depend on each other. Each module binds
// its own commands to the windows here. dexlane.exe runs it on the Win32
// backend; the unit tests build one on the simulated desktop in one line.
#pragma once

#include "library/menu_manager.h"
#include "library/play_status_manager.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "shell/app_state.h"
#include "shell/form1.h"
#include "shell/ini_file_manager.h"
#include "shell/main_window.h"
#include "shell/shapes.h"
#include "shell/view_manager.h"

namespace dexlane {

class Program {
public:
    Program(Desktop& desktop, ui::Toolkit& toolkit);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The start-up of the Classic window's creation. False when the macro
    // folder cannot be used: the program then ends at once.
    bool StartUp();
    // True once the program has been asked to end; the message loop then stops.
    bool Ended() const { return ending_; }

    AppState& State() { return state_; }
    Form1& Classic() { return form1_; }
    DuduzOzed& Aqua() { return duduzOzed_; }

private:
    // The first use of the Aqua window: at the Classic window's place, translucent.
    void CreateAquaWindow();
    bool MainWindowCloseRequested(ui::CloseReason reason);

    Desktop& desktop_;
    ui::Toolkit& toolkit_;
    AppState state_;
    Form1 form1_;
    DuduzOzed duduzOzed_;
    PlayStatusManager playStatus_;
    MenuManager menus_;
    INIFileManager settings_;
    ViewManager views_;
    Shapes shapes_;
    bool ending_ = false;
};

}  // namespace dexlane
