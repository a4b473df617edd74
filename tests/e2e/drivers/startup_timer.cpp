// Times a program's start-up as a user sees it: from starting the process
// until its main window is visible and answers a message.
//
// startup_timer.exe caption|class TEXT COMMANDLINE...
//   Starts COMMANDLINE, waits for a visible top-level window of that process
//   whose caption (or class) is exactly TEXT, sends it a message and waits for
//   the answer, prints "startup_ms=N" and "started_us=N" (the performance
//   counter in microseconds as the process was started, for placing what the
//   program reports of its own start-up), then ends the process.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win32/performance_clock.h"

namespace {

struct Search {
    DWORD process;
    bool byCaption;
    const char* text;
    HWND found;
};

BOOL CALLBACK Visit(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search.process || !IsWindowVisible(window)) return TRUE;
    char text[256] = {};
    if (search.byCaption) {
        GetWindowTextA(window, text, sizeof text);
    } else {
        GetClassNameA(window, text, sizeof text);
    }
    if (std::strcmp(text, search.text) != 0) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || (std::strcmp(argv[1], "caption") != 0 && std::strcmp(argv[1], "class") != 0)) {
        std::fprintf(stderr, "usage: startup_timer caption|class TEXT COMMANDLINE...\n");
        return 2;
    }
    std::string commandLine;
    for (int i = 3; i < argc; ++i) {
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += std::strchr(argv[i], ' ') ? "\"" + std::string(argv[i]) + "\"" : std::string(argv[i]);
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const long long started = dexlane::win32::PerformanceCounterMicroseconds();
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "cannot start %s\n", commandLine.c_str());
        return 1;
    }
    Search search{process.dwProcessId, std::strcmp(argv[1], "caption") == 0, argv[2], nullptr};
    int result = 0;
    for (;;) {
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        if (search.found) break;
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) {
            std::fprintf(stderr, "the program ended without showing its window\n");
            result = 1;
            break;
        }
    }
    DWORD_PTR answer = 0;
    // A window whose thread is busy answers only when it processes messages again.
    if (search.found && SendMessageTimeoutA(search.found, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &answer)) {
        const long long answered = dexlane::win32::PerformanceCounterMicroseconds();
        std::printf("startup_ms=%.1f\nstarted_us=%lld\n", static_cast<double>(answered - started) / 1000.0, started);
    } else if (result == 0) {
        std::fprintf(stderr, "the window did not answer\n");
        result = 1;
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 20000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}
