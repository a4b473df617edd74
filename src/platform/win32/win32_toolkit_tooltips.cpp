#include "platform/win32/win32_toolkit_tooltips.h"

// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include "platform/win32/text_conversion.h"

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
TOOLINFOW Info(HWND form, HWND control, bool onForm) {
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = form;
    info.uFlags = TTF_SUBCLASS | (onForm ? 0u : TTF_IDISHWND);
    info.uId = onForm ? static_cast<UINT_PTR>(GetDlgCtrlID(control)) : reinterpret_cast<UINT_PTR>(control);
    if (onForm) info.rect = RectOnParent(control);
    return info;
}

}  // namespace

ToolTips::ToolTips(HWND form) : form_(form) {}

ToolTips::~ToolTips() {
    if (tips_ != nullptr) DestroyWindow(tips_);
}

void ToolTips::MakeWindow() {
    if (tips_ != nullptr) return;
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form_, nullptr,
                            reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(form_, GWLP_HINSTANCE)), nullptr);
    for (const auto& [control, text] : waiting_)
        if (IsWindow(control)) Add(control, text);
    waiting_.clear();
}

void ToolTips::Add(HWND control, std::wstring text) {
    for (bool onForm : {false, true}) {
        TOOLINFOW info = Info(form_, control, onForm);
        info.lpszText = text.data();  // copied by the control
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

void ToolTips::Remove(HWND control) {
    for (bool onForm : {false, true}) {
        TOOLINFOW info = Info(form_, control, onForm);
        SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

void ToolTips::Set(HWND control, const std::string& text) {
    if (tips_ == nullptr) {
        if (text.empty()) {
            waiting_.erase(control);
        } else {
            waiting_[control] = Wide(text);
        }
        return;
    }
    Remove(control);
    if (!text.empty()) Add(control, Wide(text));
}

void ToolTips::Moved(HWND control) {
    // A tip still waiting takes the control's place when the window is made.
    if (tips_ == nullptr) return;
    TOOLINFOW info = Info(form_, control, true);
    SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace dexlane::win32
