// Synthetic input, key states, metrics, processes and system information of
// the Win32 desktop.
#include <windows.h>
// windows.h first: the headers below need its types.
#include <psapi.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/owned_handles.h"
#include "platform/win32/text_conversion.h"
#include "platform/win32/win32_desktop.h"

namespace dexlane::win32 {
namespace {

// Calls fill(buffer, size) with growing buffers until the text fits; fill
// returns the characters it needs (with or without the terminator, as the API
// counts them) or 0 on failure.
template <typename Fill>
std::wstring GrowingRead(Fill fill, DWORD first = 260) {
    std::wstring text(first, L'\0');
    for (;;) {
        const DWORD needed = fill(text.data(), static_cast<DWORD>(text.size()));
        if (needed == 0) return {};
        if (needed < text.size()) {
            text.resize(needed);
            return text;
        }
        text.assign(std::size_t{needed} + 1, L'\0');
    }
}

}  // namespace

std::uint32_t Win32Desktop::ScanCodeOf(std::uint32_t virtualKey) {
    return MapVirtualKeyA(virtualKey, 0);
}

bool Win32Desktop::SendKeyboardInput(std::uint16_t virtualKey, std::uint16_t scanCode, std::uint32_t flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scanCode;
    input.ki.dwFlags = flags;
    return SendInput(1, &input, sizeof input) == 1;
}

void Win32Desktop::LegacyKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) {
    keybd_event(virtualKey, scanCode, flags, 0);
}

bool Win32Desktop::LegacyMouseEvent(std::uint32_t flags, std::int32_t x, std::int32_t y) {
    // mouse_event itself is this SendInput call, without its result.
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x;
    input.mi.dy = y;
    input.mi.dwFlags = flags;
    return SendInput(1, &input, sizeof input) == 1;
}

bool Win32Desktop::MouseDataEvent(std::uint32_t flags, std::uint32_t data) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.mouseData = data;
    input.mi.dwFlags = flags;
    return SendInput(1, &input, sizeof input) == 1;
}

bool Win32Desktop::SetCursorPosition(Point pt) {
    return SetCursorPos(pt.x, pt.y) != 0;
}

Point Win32Desktop::CursorPosition() {
    POINT pt{};
    GetCursorPos(&pt);
    return {pt.x, pt.y};
}

std::int16_t Win32Desktop::KeyState(std::int32_t virtualKey) {
    return GetKeyState(virtualKey);
}

std::int16_t Win32Desktop::AsyncKeyState(std::int32_t virtualKey) {
    return GetAsyncKeyState(virtualKey);
}

std::int32_t Win32Desktop::SystemMetric(std::int32_t index) {
    return GetSystemMetrics(index);
}

Rect Win32Desktop::WorkArea() {
    RECT area{};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0))
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return {area.left, area.top, area.right, area.bottom};
}

namespace {

std::wstring DesktopName(HDESK desktop) {
    wchar_t name[256] = {};
    DWORD needed = 0;
    if (!GetUserObjectInformationW(desktop, UOI_NAME, name, sizeof name, &needed)) return {};
    return name;
}

// Whether a process of that program file name runs (no rights needed to see the name).
bool ProgramRuns(const wchar_t* fileName) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry))
        found = lstrcmpiW(entry.szExeFile, fileName) == 0;
    CloseHandle(snapshot);
    return found;
}

std::int32_t TwipsPerPixel(int axis) {
    const ScreenDc screen;
    const int dotsPerInch = screen.Get() != nullptr ? GetDeviceCaps(screen.Get(), axis) : 0;
    return dotsPerInch > 0 ? 1440 / dotsPerInch : 15;
}

}  // namespace

Desktop::InputDesktop Win32Desktop::CurrentInputDesktop() {
    // The lock screen and the secure desktop cannot be opened by a program
    // of the user's; the user's own input desktop can, and has our name.
    HDESK input = OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
    const std::wstring inputName = input != nullptr ? DesktopName(input) : std::wstring();
    if (input != nullptr) CloseDesktop(input);
    if (!inputName.empty() && inputName == DesktopName(GetThreadDesktop(GetCurrentThreadId())))
        return InputDesktop::Own;
    // consent.exe draws the User Account Control prompt on the secure desktop.
    return ProgramRuns(L"consent.exe") ? InputDesktop::Secure : InputDesktop::Locked;
}

std::int32_t Win32Desktop::TwipsPerPixelX() {
    return TwipsPerPixel(LOGPIXELSX);
}

std::int32_t Win32Desktop::TwipsPerPixelY() {
    return TwipsPerPixel(LOGPIXELSY);
}

std::vector<ProcessId> Win32Desktop::EnumerateProcesses(std::size_t capacity) {
    std::vector<DWORD> ids(capacity);
    DWORD bytes = 0;
    if (capacity == 0 || !EnumProcesses(ids.data(), static_cast<DWORD>(capacity * sizeof(DWORD)), &bytes))
        return {};
    ids.resize(bytes / sizeof(DWORD));
    return {ids.begin(), ids.end()};
}

std::string Win32Desktop::ProcessProgramFile(ProcessId process) {
    const KernelHandle handle{OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process)};
    if (!handle) return {};
    std::wstring path;
    bool found = false;
    // Long paths need a larger buffer than MAX_PATH; 32767 characters is the limit.
    for (DWORD size = MAX_PATH; !found && size <= 32768; size *= 4) {
        path.assign(size, L'\0');
        DWORD length = size;
        found = QueryFullProcessImageNameW(handle.Get(), 0, path.data(), &length) != 0;
        if (found)
            path.resize(length);
        else if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            break;
    }
    return found ? Utf8(path) : std::string();
}

bool Win32Desktop::EndProcess(ProcessId process) {
    const KernelHandle handle{OpenProcess(PROCESS_TERMINATE, FALSE, process)};
    return handle && TerminateProcess(handle.Get(), 0) != 0;
}

// Copies started at the same moment would otherwise look for each other
// before any of them has a window, and all survive.
StartUpTurn Win32Desktop::LockStartUp(std::uint32_t waitMs) {
    if (!startUpTurns_) startUpTurns_.emplace();
    return startUpTurns_->Lock(waitMs);
}

void Win32Desktop::UnlockStartUp() {
    if (startUpTurns_) startUpTurns_->Unlock();
}

bool Win32Desktop::AskToEnd(ProcessId process, std::uint32_t waitMs) {
    if (process == GetCurrentProcessId()) return false;
    const KernelHandle handle{OpenProcess(SYNCHRONIZE, FALSE, process)};
    if (!handle) return false;
    // Sent, not posted: the other copy answers it even inside a pause.
    const bool asked = TrayIcon::SendToProcess(process, EndRequestMessage());
    return asked && WaitForSingleObject(handle.Get(), waitMs) == WAIT_OBJECT_0;
}

ProcessId Win32Desktop::CurrentProcess() {
    return GetCurrentProcessId();
}

OsVersion Win32Desktop::Version() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;  // the 148-byte ANSI record
    static_assert(sizeof info == 148);
    if (!GetVersionExA(&info)) return {};
    return {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber, info.dwPlatformId};
}

std::optional<std::string> Win32Desktop::EnvironmentVariable(const std::string& name) {
    SetLastError(ERROR_SUCCESS);
    const std::wstring wideName = Wide(name);
    const std::wstring value = GrowingRead(
        [&](wchar_t* buffer, DWORD size) { return GetEnvironmentVariableW(wideName.c_str(), buffer, size); });
    if (value.empty() && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return Utf8(value);
}

std::string Win32Desktop::ExpandEnvironment(const std::string& text) {
    if (text.empty()) return {};
    // ExpandEnvironmentStringsW counts the terminator in what it needs.
    const std::wstring wideText = Wide(text);
    std::wstring expanded = GrowingRead([&](wchar_t* buffer, DWORD size) {
        const DWORD needed = ExpandEnvironmentStringsW(wideText.c_str(), buffer, size);
        if (needed == 0) return needed;
        return needed <= size ? needed - 1 : needed;
    });
    expanded.resize(std::wcslen(expanded.c_str()));
    return Utf8(expanded);
}

std::string Win32Desktop::LocalDateTimeText() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t date[128] = {};
    wchar_t time[128] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, 128);
    // The general date format: the short date, a blank and the long time; the
    // date alone at exactly midnight.
    if (now.wHour == 0 && now.wMinute == 0 && now.wSecond == 0) return Utf8(date);
    GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &now, nullptr, time, 128);
    return Utf8(date) + " " + Utf8(time);
}

std::string Win32Desktop::LocalTimeForFileName() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[64];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u.%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute);
    return text;
}

std::string Win32Desktop::ProgramFolder() {
    const std::wstring program = GrowingRead([](wchar_t* buffer, DWORD size) {
        const DWORD got = GetModuleFileNameW(nullptr, buffer, size);
        return got < size ? got : 2 * size;  // a full buffer means the name was cut off
    });
    return FolderOf(Utf8(program));
}

std::vector<std::string> Win32Desktop::CommandLineArguments() {
    int count = 0;
    const LocalMemory<LPWSTR> arguments{CommandLineToArgvW(GetCommandLineW(), &count)};
    if (!arguments) return {};
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i) result.push_back(Utf8(arguments.get()[i]));
    return result;
}

std::string Win32Desktop::AnsiToUtf8(std::string_view ansi) {
    return win32::AnsiToUtf8(ansi);
}

std::string Win32Desktop::Utf8ToAnsi(std::string_view utf8) {
    return win32::Utf8ToAnsi(utf8);
}

std::string Win32Desktop::CommandLineText() {
    const std::string line = Utf8(GetCommandLineW());
    // The program path is quoted, or runs up to the first blank.
    std::size_t at = 0;
    if (!line.empty() && line[0] == '"') {
        const std::size_t closing = line.find('"', 1);
        at = closing == std::string::npos ? line.size() : closing + 1;
    } else {
        at = std::min(line.find_first_of(" \t"), line.size());
    }
    at = std::min(line.find_first_not_of(" \t", at), line.size());
    return line.substr(at);
}

}  // namespace dexlane::win32
