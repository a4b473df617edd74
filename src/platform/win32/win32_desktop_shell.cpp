// Shell services and profile settings of the Win32 desktop.
#include <windows.h>
// windows.h first: the headers below need its types.
#include <knownfolders.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <wrl/client.h>

#include <cctype>

#include "platform/win32/shell_windows.h"
#include "platform/win32/text_conversion.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_files.h"

namespace dexlane::win32 {

namespace {

// The system error behind one of ShellExecute's own error results, for when
// it left no last error.
DWORD SystemErrorOfShellResult(INT_PTR result) {
    switch (result) {
        case 0:
            return ERROR_OUTOFMEMORY;
        case SE_ERR_NOASSOC:
        case SE_ERR_ASSOCINCOMPLETE:
            return ERROR_NO_ASSOCIATION;
        case SE_ERR_SHARE:
            return ERROR_SHARING_VIOLATION;
        case SE_ERR_DDETIMEOUT:
        case SE_ERR_DDEFAIL:
        case SE_ERR_DDEBUSY:
            return ERROR_DDE_FAIL;
        case SE_ERR_DLLNOTFOUND:
            return ERROR_DLL_NOT_FOUND;
        default:
            return static_cast<DWORD>(result);  // 2, 3, 5, 8 and 11 are system errors already
    }
}

}  // namespace

bool Win32Desktop::ShellOpen(const std::string& target) {
    SetLastError(ERROR_SUCCESS);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", Wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32) {  // smaller values are error codes
        lastShellOpenError_ = ERROR_SUCCESS;
        return true;
    }
    const DWORD error = GetLastError();
    lastShellOpenError_ = error != ERROR_SUCCESS ? error : SystemErrorOfShellResult(result);
    return false;
}

SystemError Win32Desktop::LastShellOpenError() {
    return {lastShellOpenError_, DescribeSystemError(lastShellOpenError_)};
}

std::string Win32Desktop::DescribeSystemError(std::uint32_t code) {
    if (code == ERROR_SUCCESS) return {};
    LPWSTR text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::string description = length > 0 ? Utf8(text) : std::string();
    LocalFree(text);
    // The system's texts end with a line break.
    while (!description.empty() && std::isspace(static_cast<unsigned char>(description.back())))
        description.pop_back();
    return description;
}

std::string Win32Desktop::DesktopFolder() {
    PWSTR folder = nullptr;
    std::string path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Desktop, KF_FLAG_DEFAULT, nullptr, &folder)))
        path = Utf8(folder);
    CoTaskMemFree(folder);
    return path;
}

namespace {

// A link's target as the link should hold it: shells that keep the target in
// the ANSI code page (Wine's does) lose what that code page cannot spell, so
// such a path is given in its short form, which it can. Any other path, and a
// path without a short form, stays as it is.
std::wstring LinkTarget(const std::string& path) {
    const std::wstring wide = Wide(path);
    if (AnsiToUtf8(Utf8ToAnsi(path)) == path) return wide;
    std::wstring shortPath(MAX_PATH, L'\0');
    const DWORD length = GetShortPathNameW(wide.c_str(), shortPath.data(), MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return wide;
    shortPath.resize(length);
    return shortPath;
}

}  // namespace

bool Win32Desktop::CreateShortcut(const std::string& linkPath, const ShellLink& shellLink) {
    Microsoft::WRL::ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))))
        return false;
    Microsoft::WRL::ComPtr<IPersistFile> file;
    return SUCCEEDED(link->SetPath(LinkTarget(shellLink.targetPath).c_str())) &&
           SUCCEEDED(link->SetArguments(Wide(shellLink.arguments).c_str())) &&
           SUCCEEDED(link->SetWorkingDirectory(Wide(shellLink.workingFolder).c_str())) &&
           SUCCEEDED(link->SetShowCmd(shellLink.showCommand)) &&
           (shellLink.iconFile.empty() ||
            SUCCEEDED(link->SetIconLocation(Wide(shellLink.iconFile).c_str(), shellLink.iconIndex))) &&
           SUCCEEDED(link.As(&file)) && SUCCEEDED(file->Save(Wide(linkPath).c_str(), TRUE));
}

void Win32Desktop::NotifyShellItemCreated(const std::string& path) {
    SHChangeNotify(SHCNE_CREATE, SHCNF_PATHW, Wide(path).c_str(), nullptr);
}

FileStatus Win32Desktop::MoveToRecycleBin(const std::string& path) {
    std::wstring from = Wide(path);
    from.push_back(L'\0');  // the list of paths ends with an empty one
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // No progress and no question of its own: Dexlane has asked already. The
    // warning stays for a drive without a Recycle Bin, where the file would
    // be gone for good.
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_WANTNUKEWARNING | FOF_SILENT | FOF_NOERRORUI;
    const int result = SHFileOperationW(&operation);
    if (result != 0) return StatusOfError(static_cast<unsigned long>(result));
    // Declined at the warning: the user kept the file, nothing to report.
    return FileStatus::Ok;
}

void Win32Desktop::NotifyAssociationsChanged() {
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

std::unique_ptr<ShellWindowList> Win32Desktop::OpenShellWindows() {
    return OpenShellWindowCollection();
}

bool Win32Desktop::AddTrayIcon(const std::string& tip, std::function<void(TrayEvent)> handler) {
    return tray_.Add(tip, std::move(handler));
}

void Win32Desktop::SetTrayTip(const std::string& tip) {
    tray_.SetTip(tip);
}

void Win32Desktop::ShowTrayBalloon(const std::string& title, const std::string& text) {
    tray_.ShowBalloon(title, text);
}

void Win32Desktop::RemoveTrayIcon() {
    tray_.Remove();
}

bool Win32Desktop::RemoveTrayIconOfProcess(ProcessId process) {
    return process != GetCurrentProcessId() && TrayIcon::RemoveOfProcess(process);
}

std::string Win32Desktop::ReadProfileValue(const std::string& file, const std::string& section,
                                           const std::string& key, const std::string& fallback) {
    const std::wstring wideFile = Wide(file), wideSection = Wide(section), wideKey = Wide(key);
    const std::wstring wideFallback = Wide(fallback);
    std::wstring value(256, L'\0');
    for (;;) {
        const DWORD got =
            GetPrivateProfileStringW(wideSection.c_str(), wideKey.c_str(), wideFallback.c_str(), value.data(),
                                     static_cast<DWORD>(value.size()), wideFile.c_str());
        // A value that filled the buffer may have been cut off.
        if (got + 1 < value.size()) {
            value.resize(got);
            return Utf8(value);
        }
        value.assign(value.size() * 2, L'\0');
    }
}

bool Win32Desktop::WriteProfileValue(const std::string& file, const std::string& section,
                                     const std::string& key, const std::string& value) {
    return WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(value).c_str(),
                                      Wide(file).c_str()) != 0;
}

}  // namespace dexlane::win32
