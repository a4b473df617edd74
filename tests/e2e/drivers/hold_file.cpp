// Holds a file open without sharing it, as a program that has it open for
// writing does: hold_file.exe PATH MILLISECONDS. Prints "held" once the file is
// open; exit code 1 when it cannot be opened.
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

int main() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count != 3) {
        std::fprintf(stderr, "usage: hold_file PATH MILLISECONDS\n");
        return 2;
    }
    HANDLE file = CreateFileW(args[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::wcstoul(args[2], nullptr, 10)));
    CloseHandle(file);
    LocalFree(args);
    return 0;
}
