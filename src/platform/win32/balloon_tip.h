// The balloon tip a text box shows where the user types, as Windows' own
// edit control does for a character it does not take: a title with the error
// icon, the text, and a stem that points at the caret. It goes when the user
// presses a key or a mouse button, or after a few seconds.
#pragma once

#include <windows.h>

#include <string>

namespace dexlane::win32 {

class BalloonTip {
public:
    // form: the window whose timer hides the tip (OnTimer) and that owns it.
    explicit BalloonTip(HWND form);
    BalloonTip(const BalloonTip&) = delete;
    BalloonTip& operator=(const BalloonTip&) = delete;
    ~BalloonTip();

    void Show(HWND box, const std::string& title, const std::string& text);
    void Hide();
    // The form's WM_TIMER: true when it was the tip's own, which hides it.
    bool OnTimer(UINT_PTR id);

private:
    static constexpr UINT kShownMs = 5000;

    void MakeWindow();

    HWND form_;
    HWND tip_ = nullptr;
    bool shown_ = false;
};

}  // namespace dexlane::win32
