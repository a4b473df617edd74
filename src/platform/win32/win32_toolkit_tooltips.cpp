#include "platform/win32/win32_toolkit_tooltips.h"

// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

namespace dexlane::win32 {
namespace {

RECT RectOnParent(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Every tip is registered twice: on the control itself, and on the control's
// rectangle of the form, because a disabled control gets no mouse messages and
// the form gets them in its place.
TOOLINFOA Info(HWND form, HWND control, bool onForm) {
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = form;
    info.uFlags = TTF_SUBCLASS | (onForm ? 0u : TTF_IDISHWND);
    info.uId = onForm ? static_cast<UINT_PTR>(GetDlgCtrlID(control)) : reinterpret_cast<UINT_PTR>(control);
    if (onForm) info.rect = RectOnParent(control);
    return info;
}

}  // namespace

ToolTips::ToolTips(HWND form)
    : form_(form),
      tips_(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr,
                            reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(form, GWLP_HINSTANCE)), nullptr)) {}

ToolTips::~ToolTips() {
    DestroyWindow(tips_);
}

void ToolTips::Remove(HWND control) {
    for (bool onForm : {false, true}) {
        TOOLINFOA info = Info(form_, control, onForm);
        SendMessageA(tips_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    }
}

void ToolTips::Set(HWND control, const std::string& text) {
    Remove(control);
    if (text.empty()) return;
    for (bool onForm : {false, true}) {
        TOOLINFOA info = Info(form_, control, onForm);
        info.lpszText = const_cast<char*>(text.c_str());  // copied by the control
        SendMessageA(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    }
}

void ToolTips::Moved(HWND control) {
    TOOLINFOA info = Info(form_, control, true);
    SendMessageA(tips_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace dexlane::win32
