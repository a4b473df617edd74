// dexlane.exe as one object: the Win32 backend and the program that runs on it.
#pragma once

#include <windows.h>

#include "platform/win32/message_loop.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_toolkit.h"
#include "shell/program.h"

namespace dexlane {

class Application {
public:
    explicit Application(HINSTANCE instance);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the start-up, then handles messages until the program ends.
    int Run();

private:
    win32::MessageLoop loop_;
    win32::Win32Desktop desktop_;
    win32::Win32Toolkit toolkit_;
    Program program_;
};

}  // namespace dexlane
