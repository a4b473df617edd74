#include "platform/win32/balloon_tip.h"

// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include "platform/win32/text_conversion.h"
#include "platform/win32/win32_toolkit_metrics.h"

namespace dexlane::win32 {
namespace {

// The form's timer and the tip's one tool go by this number.
constexpr UINT_PTR kTimerId = 0xBA11;
constexpr int kWidestLine = 300;  // pixels at 96 dots per inch

// The one tool of the tip, placed by tracking rather than by the mouse.
TOOLINFOW ToolOf(HWND form) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK;
    tool.hwnd = form;
    tool.uId = kTimerId;
    return tool;
}

}  // namespace

BalloonTip::BalloonTip(HWND form) : form_(form) {}

BalloonTip::~BalloonTip() {
    KillTimer(form_, kTimerId);
    if (tip_ != nullptr) DestroyWindow(tip_);
}

// Made when first shown: most forms never show one, and a popup window costs
// a few milliseconds under Wine, which a form would otherwise spend as it opens.
void BalloonTip::MakeWindow() {
    if (tip_ != nullptr) return;
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | TTS_BALLOON,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form_, nullptr,
                           reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(form_, GWLP_HINSTANCE)), nullptr);
    TOOLINFOW tool = ToolOf(form_);
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void BalloonTip::Show(HWND box, const std::string& title, const std::string& text) {
    Hide();
    MakeWindow();
    std::wstring wideText = Wide(text);
    TOOLINFOW tool = ToolOf(form_);
    tool.lpszText = wideText.data();  // copied by the control
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip_, TTM_SETTITLEW, TTI_ERROR, reinterpret_cast<LPARAM>(Wide(title).c_str()));
    // Wrapped to lines about as wide as Windows' own balloon tips.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, MulDiv(kWidestLine, DpiOfWindow(box), USER_DEFAULT_SCREEN_DPI));
    // The stem points at the foot of the caret.
    POINT caret{};
    GetCaretPos(&caret);
    RECT client{};
    GetClientRect(box, &client);
    POINT stem{caret.x, client.bottom};
    ClientToScreen(box, &stem);
    SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(stem.x, stem.y));
    SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SetTimer(form_, kTimerId, kShownMs, nullptr);
    shown_ = true;
}

void BalloonTip::Hide() {
    if (!shown_) return;
    shown_ = false;
    KillTimer(form_, kTimerId);
    TOOLINFOW tool = ToolOf(form_);
    SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

bool BalloonTip::OnTimer(UINT_PTR id) {
    if (id != kTimerId) return false;
    Hide();
    return true;
}

}  // namespace dexlane::win32
