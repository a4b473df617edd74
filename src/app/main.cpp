// dexlane.exe: the Windows entry point.
#include <windows.h>

#include "app/application.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    dexlane::Application application(instance);
    return application.Run();
}
