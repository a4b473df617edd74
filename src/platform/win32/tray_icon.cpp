#include "platform/win32/tray_icon.h"

#include <shellapi.h>

#include <algorithm>
#include <cwchar>

#include "platform/win32/text_conversion.h"

namespace dexlane::win32 {
namespace {

constexpr UINT kIconId = 1;

BOOL CALLBACK TakeFirstIconGroup(HMODULE, LPCSTR, LPSTR name, LONG_PTR found) {
    *reinterpret_cast<LPCSTR*>(found) = name;
    return FALSE;
}

// The executable's own icon (its first icon group), else the system's default.
HICON ProgramIcon() {
    HMODULE program = GetModuleHandleA(nullptr);
    LPCSTR name = nullptr;
    EnumResourceNamesA(program, MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */, TakeFirstIconGroup,
                       reinterpret_cast<LONG_PTR>(&name));
    HICON icon = name ? LoadIconA(program, name) : nullptr;
    return icon ? icon : LoadIconA(nullptr, MAKEINTRESOURCEA(32512) /* IDI_APPLICATION */);
}

// The first version of the record: every shell since Windows 95 takes it,
// and the icon needs nothing that later versions added.
constexpr std::size_t kTipChars = 64;

NOTIFYICONDATAW IconData(HWND owner) {
    NOTIFYICONDATAW data{};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = owner;
    data.uID = kIconId;
    return data;
}

void CopyTip(NOTIFYICONDATAW& data, const std::string& tip) {
    const std::wstring wideTip = Wide(tip);
    const std::size_t length = std::min(wideTip.size(), kTipChars - 1);
    std::wmemcpy(data.szTip, wideTip.data(), length);
}

}  // namespace

bool TrayIcon::Add(const std::string& tip, std::function<void(TrayEvent)> handler) {
    handler_ = std::move(handler);
    NOTIFYICONDATAW data = IconData(owner_);
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kCallbackMessage;
    data.hIcon = ProgramIcon();
    CopyTip(data, tip);
    bool done = Shell_NotifyIconW(present_ ? NIM_MODIFY : NIM_ADD, &data) != 0;
    // A new taskbar that kept the icon after all (the broadcast need not come
    // from a restarted shell): it is still there to be updated.
    if (!done && !present_) done = Shell_NotifyIconW(NIM_MODIFY, &data) != 0;
    present_ = present_ || done;
    return done;
}

void TrayIcon::SetTip(const std::string& tip) {
    if (!present_) return;
    NOTIFYICONDATAW data = IconData(owner_);
    data.uFlags = NIF_TIP;
    CopyTip(data, tip);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void TrayIcon::ShowBalloon(const std::string& title, const std::string& text) {
    if (!present_) return;
    NOTIFYICONDATAW data = IconData(owner_);
    data.cbSize = NOTIFYICONDATAW_V2_SIZE;  // the first with balloons (Windows 2000)
    data.uFlags = NIF_INFO;
    data.dwInfoFlags = NIIF_INFO;
    const std::wstring wideTitle = Wide(title), wideText = Wide(text);
    std::wmemcpy(data.szInfoTitle, wideTitle.data(), std::min(wideTitle.size(), std::size(data.szInfoTitle) - 1));
    std::wmemcpy(data.szInfo, wideText.data(), std::min(wideText.size(), std::size(data.szInfo) - 1));
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void TrayIcon::Remove() {
    handler_ = nullptr;
    if (!present_) return;
    NOTIFYICONDATAW data = IconData(owner_);
    Shell_NotifyIconW(NIM_DELETE, &data);
    present_ = false;
}

void TrayIcon::OnShellRestarted() {
    present_ = false;
    const std::function<void(TrayEvent)> handler = handler_;  // it adds the icon again
    if (handler) handler(TrayEvent::ShellRestarted);
}

void TrayIcon::OnCallback(LPARAM lParam) {
    // A copy: the handler may add the icon again, which replaces handler_ while it runs.
    const std::function<void(TrayEvent)> handler = handler_;
    if (!handler) return;
    switch (LOWORD(lParam)) {
        case WM_LBUTTONDBLCLK:
            handler(TrayEvent::LeftDoubleClick);
            break;
        case WM_RBUTTONUP:
            handler(TrayEvent::RightButtonUp);
            break;
        case WM_LBUTTONUP:
            handler(TrayEvent::LeftButtonUp);
            break;
        default:
            break;  // moves and presses mean nothing here
    }
}

bool TrayIcon::SendToProcess(DWORD process, UINT message) {
    bool sent = false;
    HWND owner = nullptr;
    while ((owner = FindWindowExA(nullptr, owner, kWindowClass, nullptr))) {
        DWORD ownerProcess = 0;
        GetWindowThreadProcessId(owner, &ownerProcess);
        if (ownerProcess == process) sent |= SendNotifyMessageW(owner, message, 0, 0) != 0;
    }
    return sent;
}

bool TrayIcon::RemoveOfProcess(DWORD process) {
    bool removed = false;
    HWND owner = nullptr;
    while ((owner = FindWindowExA(nullptr, owner, kWindowClass, nullptr))) {
        DWORD ownerProcess = 0;
        GetWindowThreadProcessId(owner, &ownerProcess);
        if (ownerProcess != process) continue;
        NOTIFYICONDATAW data = IconData(owner);
        removed |= Shell_NotifyIconW(NIM_DELETE, &data) != 0;
    }
    return removed;
}

}  // namespace dexlane::win32
