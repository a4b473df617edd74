// The program as one object: the Win32 backend and every module, composed in
// the order they depend on each other. Modules receive what they need here.
#pragma once

#include <windows.h>

#include "platform/win32/message_loop.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_toolkit.h"
#include "shell/app_state.h"
#include "shell/form1.h"

namespace dexlane {

class Application {
public:
    explicit Application(HINSTANCE instance);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Shows the main window and handles messages until it has been closed.
    int Run();

private:
    win32::MessageLoop loop_;
    win32::Win32Desktop desktop_;
    win32::Win32Toolkit toolkit_;
    AppState state_;
    Form1 form1_;
};

}  // namespace dexlane
