// The native top-level window of one form and its child controls: built from
// the model, kept in step with it, and handing the user's actions back to it.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/win32/balloon_tip.h"
#include "platform/win32/win32_toolkit_control.h"
#include "platform/win32/win32_toolkit_menu.h"
#include "platform/win32/win32_toolkit_metrics.h"
#include "platform/win32/win32_toolkit_paint.h"
#include "platform/win32/win32_toolkit_pictures.h"
#include "platform/win32/win32_toolkit_tooltips.h"

namespace dexlane::win32 {

class FormWindow {
public:
    static constexpr const wchar_t* kClassName = L"DexlaneForm";
    static void RegisterWindowClass(HINSTANCE instance);
    static void UnregisterWindowClass(HINSTANCE instance);
    // The size that form's whole window will have, in twips at the system's
    // dots per inch, after Windows has applied its least size.
    static ui::TwipsSize OuterSize(const ui::Form& form);
    // The size of the window as it is, in twips.
    ui::TwipsSize RealOuterSize() const;

    // Creates the window hidden, without its controls; owner (may be null)
    // keeps it above its owner. pictures must outlive the window.
    FormWindow(ui::Form& form, HINSTANCE instance, HWND owner, Pictures& pictures);
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;
    ~FormWindow();

    HWND Handle() const { return window_; }
    // The child controls, once: before the first showing at the latest.
    void BuildControls();
    HWND ControlHandle(const ui::Control& control) const;  // nullptr when it has no native window
    // Stops handing messages to the model, whose form may be gone already.
    void Detach();
    // True while one of the model's handlers runs from this window's messages;
    // the window must outlive that even when the handler closed the form.
    bool Busy() const { return busy_ > 0; }

    void SetOwner(HWND owner);
    void Show();
    void Hide();
    void SyncForm();
    void SyncControl(const ui::Control& control);
    void Focus(const ui::Control& control);
    // Tab, Enter, Esc and mnemonics as in a dialog; true when the message was handled.
    bool TranslateDialogKeys(MSG& message);
    // The pointer moved over the form or one of its controls.
    void OnPointerOver() { tips_->MakeWindow(); }
    // Tracks a popup of menu's children at the cursor; the chosen item's handler runs before it returns.
    void PopupMenu(ui::MenuItem& menu, const ui::MenuItem* defaultItem);
    // The balloon tip at the caret of one of the form's text boxes.
    void ShowBalloonTip(const ui::Control& box, const std::string& title, const std::string& text);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    RECT PixelPlace() const;  // the model's place on the screen, in pixels
    SIZE FrameSize() const;
    void ModelFollowsWindow();
    void SyncMenuBar();
    void SyncAlpha();
    void SyncState();
    void UpdateDefaultLook();
    void OnActivate(WORD how);  // WA_INACTIVE, WA_ACTIVE or WA_CLICKACTIVE
    void OnCommand(WORD id, WORD code, HWND from);
    std::optional<LRESULT> OnNotify(NMHDR& header);
    bool OnDrawItem(const DRAWITEMSTRUCT& item);
    void PaintBackdrop(HDC dc, HWND control);
    HBRUSH OnControlColour(HDC dc, HWND control);
    bool EraseBackground(HDC dc);
    void OnDpiChanged(int dpi, const RECT& suggested);
    // Whether the key message was handled, as the model routes it; nothing
    // when the dialog keys are to see it.
    std::optional<bool> RouteKey(const MSG& message);
    std::vector<ui::MenuItem*> MenuRoots() const;
    NativeControl* Native(const ui::Control& control) const;
    NativeControl* Native(HWND window) const;

    // Runs a model handler; the window stays alive while it runs.
    template <typename Handler>
    void RunHandler(Handler handler) {
        ++busy_;
        handler();
        --busy_;
    }

    ui::Form& form_;
    Pictures& pictures_;
    Brushes brushes_;
    HWND window_ = nullptr;
    TwipsScale scale_;
    std::unique_ptr<DialogFont> font_;
    std::unique_ptr<ToolTips> tips_;
    std::unique_ptr<BalloonTip> balloon_;
    MenuCommands fileLists_;
    OwnedMenu bar_;  // off the window before it is destroyed
    std::string barSignature_;
    std::vector<std::unique_ptr<NativeControl>> controls_;
    HWND lastFocus_ = nullptr;
    ui::MenuItem* popupRoot_ = nullptr;
    bool ready_ = false;
    bool controlsBuilt_ = false;
    int busy_ = 0;
};

}  // namespace dexlane::win32
