// Holds a named mutex, as another program (or a copy of Dexlane that hangs in
// its start-up) may: hold_mutex.exe NAME MILLISECONDS. Prints "held" once it
// owns the mutex; exit code 1 when it cannot be made or taken.
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

int main() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count != 3) {
        std::fprintf(stderr, "usage: hold_mutex NAME MILLISECONDS\n");
        return 2;
    }
    HANDLE mutex = CreateMutexW(nullptr, TRUE, args[1]);
    if (mutex == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::wcstoul(args[2], nullptr, 10)));
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    LocalFree(args);
    return 0;
}
