// The program as one object: the Win32 backend, both main windows and every
// module, composed in the order they depend on each other. Modules receive
// what they need here, and each binds its own commands to the windows.
#pragma once

#include <windows.h>

#include "library/menu_manager.h"
#include "library/play_status_manager.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_toolkit.h"
#include "shell/app_state.h"
#include "shell/form1.h"
#include "shell/ini_file_manager.h"
#include "shell/main_window.h"
#include "shell/shapes.h"
#include "shell/view_manager.h"

namespace dexlane {

class Application {
public:
    explicit Application(HINSTANCE instance);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the start-up, then handles messages until the program ends.
    int Run();

private:
    // The first use of the Aqua window: at the Classic window's place, translucent.
    void CreateAquaWindow();
    // False when the macro folder cannot be used: the program then ends.
    bool StartUp();
    bool MainWindowCloseRequested(ui::CloseReason reason);

    win32::MessageLoop loop_;
    win32::Win32Desktop desktop_;
    win32::Win32Toolkit toolkit_;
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
