#include "platform/win32/win32_toolkit.h"

// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include <algorithm>

#include "platform/win32/handles.h"
#include "platform/win32/text_conversion.h"

namespace dexlane::win32 {
namespace {

constexpr UINT kDestroyRetired = WM_APP + 1;

}  // namespace

Win32Toolkit::Win32Toolkit(HINSTANCE instance, MessageLoop& loop)
    : instance_(instance), loop_(loop), pictures_(instance) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    FormWindow::RegisterWindowClass(instance_);
    loop_.SetPreTranslateFilter([this](MSG& message) { return FilterMessage(message); });
    cleanup_.On(kDestroyRetired, [this](WPARAM, LPARAM) { DestroyRetired(); });
    cleanup_.On(WM_TIMER, [this](WPARAM id, LPARAM) { OnTimerTick(id); });
}

Win32Toolkit::~Win32Toolkit() {
    loop_.SetPreTranslateFilter(nullptr);
    // Destroying one window activates another, whose form may be gone by now.
    for (const auto& [form, window] : windows_) window->Detach();
    for (const auto& window : retired_) window->Detach();
    windows_.clear();
    retired_.clear();
    if (taskbarlessOwner_ != nullptr) DestroyWindow(taskbarlessOwner_);
    FormWindow::UnregisterWindowClass(instance_);
}

FormWindow* Win32Toolkit::Find(const ui::Form& form) const {
    const auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second.get();
}

FormWindow& Win32Toolkit::Ensure(ui::Form& form, HWND owner) {
    DestroyRetired();
    if (FormWindow* window = Find(form)) return *window;
    auto window = std::make_unique<FormWindow>(form, instance_, OwnerOf(form, owner), pictures_);
    return *windows_.emplace(&form, std::move(window)).first->second;
}

HWND Win32Toolkit::OwnerOf(const ui::Form& form, HWND owner) {
    if (owner != nullptr || form.ShowsInTaskbar() || form.Border() == ui::BorderStyle::None) return owner;
    // Made when first needed: the main windows show in the taskbar, and a
    // popup window costs a few milliseconds under Wine, which the start-up
    // would otherwise spend before its window shows.
    if (taskbarlessOwner_ == nullptr)
        taskbarlessOwner_ =
            CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance_, nullptr);
    return taskbarlessOwner_;
}

// The program's active form; else the innermost modal one; else any shown one.
HWND Win32Toolkit::OwnerForNewWindow() const {
    HWND active = GetActiveWindow();
    for (const auto& [form, window] : windows_)
        if (window->Handle() == active) return active;
    if (!modals_.empty()) {
        if (const FormWindow* window = Find(*modals_.back().form)) return window->Handle();
    }
    for (const auto& [form, window] : windows_)
        if (IsWindowVisible(window->Handle())) return window->Handle();
    return nullptr;
}

bool Win32Toolkit::FilterMessage(MSG& message) {
    const bool key = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    if (!key && message.message != WM_MOUSEMOVE) return false;
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    for (const auto& [form, window] : windows_) {
        if (window->Handle() != root) continue;
        if (key) return window->TranslateDialogKeys(message);
        window->OnPointerOver();
        return false;
    }
    return false;
}

void Win32Toolkit::Load(ui::Form& form) {
    Ensure(form, nullptr);
}

void Win32Toolkit::Prepare(ui::Form& form) {
    SyncPending();
    Ensure(form, nullptr).BuildControls();
}

void Win32Toolkit::Show(ui::Form& form) {
    SyncPending();
    FormWindow& window = Ensure(form, nullptr);
    form.AttachWindow(FromHwnd(window.Handle()), true);
    window.Show();
}

void Win32Toolkit::Hide(ui::Form& form) {
    FormWindow* window = Find(form);
    form.AttachWindow(0, false);
    if (window == nullptr) return;
    EnableOwners(form);  // before hiding, so that Windows activates the owner again
    window->Hide();
}

void Win32Toolkit::Close(ui::Form& form) {
    Hide(form);
    const auto it = windows_.find(&form);
    if (it == windows_.end()) return;
    // The native window goes with the form's closing; a form shown again is built afresh.
    retired_.push_back(std::move(it->second));
    windows_.erase(it);
    DestroyRetired();
    if (!retired_.empty()) PostMessageW(cleanup_.Handle(), kDestroyRetired, 0, 0);
}

void Win32Toolkit::RunModal(ui::Form& form) {
    if (quitting_) return;  // the program has ended: nobody answers
    SyncPending();
    HWND owner = OwnerForNewWindow();
    FormWindow& window = Ensure(form, owner);
    window.SetOwner(OwnerOf(form, owner));
    Modal modal{&form, {}, GetFocus()};
    for (const auto& [other, otherWindow] : windows_) {
        HWND handle = otherWindow->Handle();
        if (otherWindow.get() != &window && IsWindowVisible(handle) && IsWindowEnabled(handle)) {
            EnableWindow(handle, FALSE);
            modal.disabled.push_back(handle);
        }
    }
    modals_.push_back(modal);
    Show(form);
    // A quit message ends the loop early (it is posted again for the main
    // loop); the form's window goes as if it had been closed.
    if (!loop_.RunUntil([&form] { return !form.IsShown(); })) Close(form);
    EnableOwners(form);
    const auto it =
        std::find_if(modals_.begin(), modals_.end(), [&](const Modal& m) { return m.form == &form; });
    HWND focusBefore = it->focusBefore;
    modals_.erase(it);
    DestroyRetired();
    if (focusBefore != nullptr && IsWindow(focusBefore) && IsWindowVisible(focusBefore))
        SetFocus(focusBefore);
}

void Win32Toolkit::EnableOwners(const ui::Form& form) {
    for (Modal& modal : modals_) {
        if (modal.form != &form) continue;
        for (HWND handle : modal.disabled)
            if (IsWindow(handle)) EnableWindow(handle, TRUE);
        modal.disabled.clear();
    }
}

void Win32Toolkit::DestroyRetired() {
    std::erase_if(retired_, [](const std::unique_ptr<FormWindow>& window) { return !window->Busy(); });
}

void Win32Toolkit::FormChanged(ui::Form& form) {
    if (pending_.Open()) return pending_.Note(form);
    if (FormWindow* window = Find(form)) window->SyncForm();
}

void Win32Toolkit::ControlChanged(ui::Control& control) {
    if (pending_.Open()) return pending_.Note(control);
    if (FormWindow* window = Find(control.Owner())) window->SyncControl(control);
}

void Win32Toolkit::BeginChanges() {
    pending_.Begin();
}

void Win32Toolkit::EndChanges() {
    if (pending_.End()) SyncPending();
}

void Win32Toolkit::SyncPending() {
    pending_.Flush(
        [this](ui::Form& form) {
            if (FormWindow* window = Find(form)) window->SyncForm();
        },
        [this](ui::Control& control) {
            if (FormWindow* window = Find(control.Owner())) window->SyncControl(control);
        });
}

void Win32Toolkit::Focus(ui::Control& control) {
    if (FormWindow* window = Find(control.Owner())) window->Focus(control);
}

void Win32Toolkit::ShowDropDown(ui::DropDownList& list, bool show) {
    if (FormWindow* window = Find(list.Owner()))
        if (HWND combo = window->ControlHandle(list))
            SendMessageW(combo, CB_SHOWDROPDOWN, show ? TRUE : FALSE, 0);
}

void Win32Toolkit::PostToControl(ui::Control& control, std::uint32_t message, std::uint64_t wParam,
                                 std::int64_t lParam) {
    if (FormWindow* window = Find(control.Owner()))
        if (HWND native = window->ControlHandle(control))
            PostMessageW(native, message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}

ui::TwipsSize Win32Toolkit::OuterSize(const ui::Form& form) {
    const FormWindow* window = Find(form);
    return window != nullptr ? window->RealOuterSize() : FormWindow::OuterSize(form);
}

ui::TwipsRect Win32Toolkit::WorkArea() {
    RECT area{};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0))
        area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const TwipsScale scale(SystemDpi());
    return {scale.ToTwips(area.left), scale.ToTwips(area.top), scale.ToTwips(area.right - area.left),
            scale.ToTwips(area.bottom - area.top)};
}

std::int32_t Win32Toolkit::ScreenDpi() {
    return SystemDpi();
}

void Win32Toolkit::TimerChanged(ui::Timer& timer) {
    TimerGone(timer);
    if (!timer.Enabled() || timer.Interval() == 0) return;
    const UINT_PTR id = nextTimerId_++;
    if (SetTimer(cleanup_.Handle(), id, timer.Interval(), nullptr) != 0) timers_[id] = &timer;
}

void Win32Toolkit::TimerGone(ui::Timer& timer) {
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->second == &timer) {
            KillTimer(cleanup_.Handle(), it->first);
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
}

void Win32Toolkit::OnTimerTick(UINT_PTR id) {
    const auto it = timers_.find(id);
    if (it != timers_.end() && it->second->OnTimer) it->second->OnTimer();
}

std::int32_t Win32Toolkit::ShowMessageBox(const std::string& text, const std::string& title,
                                          std::uint32_t flags) {
    if (quitting_ || Unattended()) return ui::mb::CancellingAnswer(flags);
    SyncPending();
    return MessageBoxW(OwnerForNewWindow(), Wide(text).c_str(), Wide(title).c_str(), flags);
}

void Win32Toolkit::ShowBalloonTip(ui::TextBox& box, const std::string& title, const std::string& text) {
    SyncPending();
    if (FormWindow* window = Find(box.Owner())) window->ShowBalloonTip(box, title, text);
}

// The modal forms close, which ends their loops; the quit message ends the
// system's own loops (message boxes, menus) that the exit was chosen under,
// each posting it again for the loop around it, down to the main loop.
void Win32Toolkit::Quit() {
    quitting_ = true;
    for (auto modal = modals_.rbegin(); modal != modals_.rend(); ++modal) Close(*modal->form);
    PostQuitMessage(0);
}

void Win32Toolkit::PopupMenu(ui::Form& owner, ui::MenuItem& menu, const ui::MenuItem* defaultItem) {
    if (quitting_) return;
    SyncPending();
    // A form never shown gets its window, hidden, to own the menu.
    Ensure(owner, nullptr).PopupMenu(menu, defaultItem);
}

}  // namespace dexlane::win32
