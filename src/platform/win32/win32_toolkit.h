// The form toolkit on real Windows: one native window per form model, with
// dialog keys, modal loops, message boxes and popup menus.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/pending_changes.h"
#include "platform/ui.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/message_window.h"
#include "platform/win32/win32_toolkit_window.h"

namespace dexlane::win32 {

class Win32Toolkit final : public ui::Toolkit {
public:
    // Installs its dialog-key filter in loop, which must outlive the toolkit.
    Win32Toolkit(HINSTANCE instance, MessageLoop& loop);
    Win32Toolkit(const Win32Toolkit&) = delete;
    Win32Toolkit& operator=(const Win32Toolkit&) = delete;
    ~Win32Toolkit() override;

    void Load(ui::Form& form) override;
    void Prepare(ui::Form& form) override;
    void Show(ui::Form& form) override;
    void Hide(ui::Form& form) override;
    void RunModal(ui::Form& form) override;
    void Close(ui::Form& form) override;
    void FormChanged(ui::Form& form) override;
    void ControlChanged(ui::Control& control) override;
    void Focus(ui::Control& control) override;
    void ShowDropDown(ui::DropDownList& list, bool show) override;
    void PostToControl(ui::Control& control, std::uint32_t message, std::uint64_t wParam,
                       std::int64_t lParam) override;
    ui::TwipsSize OuterSize(const ui::Form& form) override;
    ui::TwipsRect WorkArea() override;
    std::int32_t ScreenDpi() override;
    void TimerChanged(ui::Timer& timer) override;
    void TimerGone(ui::Timer& timer) override;
    std::int32_t ShowMessageBox(const std::string& text, const std::string& title,
                                std::uint32_t flags) override;
    void PopupMenu(ui::Form& owner, ui::MenuItem& menu, const ui::MenuItem* defaultItem) override;
    void ShowBalloonTip(ui::TextBox& box, const std::string& title, const std::string& text) override;
    void Quit() override;
    void BeginChanges() override;
    void EndChanges() override;

private:
    // A modal form and the windows it disabled while it runs.
    struct Modal {
        ui::Form* form;
        std::vector<HWND> disabled;
        HWND focusBefore;
    };

    FormWindow* Find(const ui::Form& form) const;
    FormWindow& Ensure(ui::Form& form, HWND owner);
    HWND OwnerForNewWindow() const;
    // owner, or for a captioned form kept out of the taskbar the hidden owner
    // that keeps its button away (an owned window gets none).
    HWND OwnerOf(const ui::Form& form, HWND owner);
    bool FilterMessage(MSG& message);
    void EnableOwners(const ui::Form& form);
    void DestroyRetired();
    void OnTimerTick(UINT_PTR id);
    void SyncPending();  // brings the changes waiting in a batch to the screen now

    HINSTANCE instance_;
    MessageLoop& loop_;
    Pictures pictures_;
    std::map<const ui::Form*, std::unique_ptr<FormWindow>> windows_;
    // Windows of closed forms, destroyed once no handler of theirs is running.
    std::vector<std::unique_ptr<FormWindow>> retired_;
    std::vector<Modal> modals_;
    ui::PendingChanges pending_;
    // Receives the request to destroy retired windows, handled once the
    // closing handler has returned to a message loop, and the forms' timer
    // ticks, which keep coming while their forms are hidden.
    MessageWindow cleanup_;
    std::map<UINT_PTR, ui::Timer*> timers_;
    HWND taskbarlessOwner_ = nullptr;  // never shown
    UINT_PTR nextTimerId_ = 1;
    bool quitting_ = false;
};

}  // namespace dexlane::win32
