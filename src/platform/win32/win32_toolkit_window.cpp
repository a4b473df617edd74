#include "platform/win32/win32_toolkit_window.h"

// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

#include <algorithm>

#include "platform/win32/text_conversion.h"
#include "platform/win32/window_text.h"

namespace dexlane::win32 {
namespace {

constexpr int kFirstControlId = 100;  // above IDOK and IDCANCEL, which dialog keys send
constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED, missing from older headers

struct FrameStyle {
    DWORD style;
    DWORD extendedStyle;
};

FrameStyle FrameOf(const ui::Form& form) {
    FrameStyle frame{WS_CLIPCHILDREN, form.Topmost() ? static_cast<DWORD>(WS_EX_TOPMOST) : 0u};
    switch (form.Border()) {
        case ui::BorderStyle::None:
            frame.style |= WS_POPUP;
            if (!form.ShowsInTaskbar()) frame.extendedStyle |= WS_EX_TOOLWINDOW;
            return frame;
        case ui::BorderStyle::FixedSingle:
            frame.style |= WS_CAPTION;
            break;
        case ui::BorderStyle::Sizable:
            frame.style |= WS_CAPTION | WS_THICKFRAME;
            break;
        case ui::BorderStyle::FixedToolWindow:
            frame.style |= WS_CAPTION;
            frame.extendedStyle |= WS_EX_TOOLWINDOW;
            break;
    }
    // A captioned form kept out of the taskbar is owned instead (the toolkit
    // gives it a hidden owner), so that it keeps its ordinary title bar.
    // Without a close box the title bar has no buttons at all.
    if (form.HasCloseBox()) {
        frame.style |= WS_SYSMENU;
        if (form.HasMinimizeBox()) frame.style |= WS_MINIMIZEBOX;
        if (form.HasMaximizeBox()) frame.style |= WS_MAXIMIZEBOX;
    }
    return frame;
}

// What the menu bar shows of the model; the bar is rebuilt when it changes.
std::string BarSignature(const std::vector<ui::MenuItem*>& bar) {
    std::string signature;
    for (const ui::MenuItem* item : bar) {
        if (!item->Visible()) continue;
        signature += item->Caption();
        if (!item->Enabled()) signature += '\t';
        if (!item->Children().empty()) signature += '\v';  // it opens a popup
        signature += '\n';
    }
    return signature;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What borders, caption and menu bar add to a client area, in pixels; none
// for a form whose size is the whole window.
SIZE FrameSizeOf(const ui::Form& form, bool menuBar) {
    if (!form.SizeIsClientArea()) return {0, 0};
    const FrameStyle frame = FrameOf(form);
    RECT rect{0, 0, 0, 0};
    AdjustWindowRectEx(&rect, frame.style, menuBar ? TRUE : FALSE, frame.extendedStyle);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

void FormWindow::RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &FormWindow::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));  // the program's icon, when it has one
    if (windowClass.hIcon == nullptr) windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    RegisterClassExW(&windowClass);
}

void FormWindow::UnregisterWindowClass(HINSTANCE instance) {
    UnregisterClassW(kClassName, instance);
}

ui::TwipsSize FormWindow::OuterSize(const ui::Form& form) {
    const TwipsScale scale(SystemDpi());
    const SIZE frame = FrameSizeOf(form, !BarSignature(form.MenuBar()).empty());
    SIZE outer{scale.ToPixels(form.WidthTwips()) + frame.cx, scale.ToPixels(form.HeightTwips()) + frame.cy};
    // Windows makes a captioned window at least as large as its title bar needs.
    if ((FrameOf(form).style & WS_CAPTION) == WS_CAPTION) {
        outer.cx = std::max(outer.cx, static_cast<LONG>(GetSystemMetrics(SM_CXMIN)));
        outer.cy = std::max(outer.cy, static_cast<LONG>(GetSystemMetrics(SM_CYMIN)));
    }
    return {scale.ToTwips(outer.cx), scale.ToTwips(outer.cy)};
}

ui::TwipsSize FormWindow::RealOuterSize() const {
    RECT rect{};
    GetWindowRect(window_, &rect);
    return {scale_.ToTwips(rect.right - rect.left), scale_.ToTwips(rect.bottom - rect.top)};
}

FormWindow::FormWindow(ui::Form& form, HINSTANCE instance, HWND owner, Pictures& pictures)
    : form_(form), pictures_(pictures), scale_(SystemDpi()) {
    // The menu bar first: a form sized by its client area is higher by it.
    barSignature_ = BarSignature(form.MenuBar());
    if (!barSignature_.empty()) bar_ = fileLists_.CreateBar(form.MenuBar());
    RECT place = PixelPlace();
    const FrameStyle frame = FrameOf(form);
    CreateWindowExW(frame.extendedStyle, kClassName, Wide(form.Caption()).c_str(), frame.style, place.left,
                    place.top, place.right - place.left, place.bottom - place.top, owner, bar_.Get(), instance,
                    this);

    const int dpi = DpiOfWindow(window_);
    if (dpi != scale_.Dpi()) {
        scale_ = TwipsScale(dpi);
        place = PixelPlace();
        SetWindowPos(window_, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SyncAlpha();
    font_ = std::make_unique<DialogFont>(dpi);
    tips_ = std::make_unique<ToolTips>(window_);
    balloon_ = std::make_unique<BalloonTip>(window_);
    ready_ = true;
}

void FormWindow::Detach() {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
}

FormWindow::~FormWindow() {
    Detach();
    tips_.reset();
    balloon_.reset();
    SetMenu(window_, nullptr);  // bar_ destroys the bar
    DestroyWindow(window_);     // destroys the children with it
}

void FormWindow::BuildControls() {
    if (controlsBuilt_) return;
    controlsBuilt_ = true;
    int id = kFirstControlId;
    // Created in the model's order, which is the tab order.
    for (ui::Control* control : form_.Controls()) {
        ++id;
        if (!NativeControl::Supports(control->Kind())) continue;
        auto native = std::make_unique<NativeControl>(
            *control, window_, id, scale_, [this](const std::function<void()>& handler) { RunHandler(handler); });
        SendMessageW(native->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), FALSE);
        native->Sync(scale_, *tips_);
        controls_.push_back(std::move(native));
    }
    // An image is a backdrop: below the other controls, whatever its place in the tab order.
    for (const auto& native : controls_)
        if (native->Model().Kind() == ui::ControlKind::Image)
            SetWindowPos(native->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateDefaultLook();
}

SIZE FormWindow::FrameSize() const {
    return FrameSizeOf(form_, static_cast<bool>(bar_));
}

RECT FormWindow::PixelPlace() const {
    const int left = scale_.ToPixels(form_.LeftTwips());
    const int top = scale_.ToPixels(form_.TopTwips());
    const SIZE frame = FrameSize();
    return {left, top, left + scale_.ToPixels(form_.WidthTwips()) + frame.cx,
            top + scale_.ToPixels(form_.HeightTwips()) + frame.cy};
}

void FormWindow::SetOwner(HWND owner) {
    if (owner != window_) SetWindowLongPtrW(window_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

void FormWindow::Show() {
    // Showing a form that is shown already brings it to the front, as the
    // first showing does.
    if (IsWindowVisible(window_)) SetForegroundWindow(window_);
    BuildControls();
    ShowWindow(window_, form_.State() == ui::WindowState::Minimized ? SW_SHOWMINIMIZED : SW_SHOW);
}

void FormWindow::Hide() {
    ShowWindow(window_, SW_HIDE);
}

void FormWindow::SyncForm() {
    if (WindowText(window_) != form_.Caption()) SetWindowTextOf(window_, form_.Caption());
    SyncMenuBar();  // before the place, which depends on it
    RECT current{};
    GetWindowRect(window_, &current);
    const RECT wanted = PixelPlace();
    if (!IsIconic(window_) && !IsZoomed(window_) && !SameRect(current, wanted)) {
        SetWindowPos(window_, nullptr, wanted.left, wanted.top, wanted.right - wanted.left,
                     wanted.bottom - wanted.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const bool topmost = (GetWindowLongPtrW(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    if (topmost != form_.Topmost()) {
        SetWindowPos(window_, form_.Topmost() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SyncAlpha();
    SyncState();
}

// Layered with the model's alpha while it is below 255, else an ordinary window.
void FormWindow::SyncAlpha() {
    const LONG extended = GetWindowLongW(window_, GWL_EXSTYLE);
    const bool layered = (extended & WS_EX_LAYERED) != 0;
    if (form_.Alpha() == 255) {
        if (layered) SetWindowLongW(window_, GWL_EXSTYLE, extended & ~WS_EX_LAYERED);
        return;
    }
    if (!layered) SetWindowLongW(window_, GWL_EXSTYLE, extended | WS_EX_LAYERED);
    SetLayeredWindowAttributes(window_, 0, form_.Alpha(), LWA_ALPHA);
}

// Minimizes or restores a shown window as the model says; a hidden one takes
// the state when it is shown.
void FormWindow::SyncState() {
    if (!IsWindowVisible(window_)) return;
    const bool minimized = form_.State() == ui::WindowState::Minimized;
    if (minimized != (IsIconic(window_) != FALSE)) ShowWindow(window_, minimized ? SW_MINIMIZE : SW_RESTORE);
}

void FormWindow::SyncMenuBar() {
    const std::string signature = BarSignature(form_.MenuBar());
    if (signature == barSignature_) return;
    barSignature_ = signature;
    const OwnedMenu old = std::move(bar_);
    if (!signature.empty()) bar_ = fileLists_.CreateBar(form_.MenuBar());
    SetMenu(window_, bar_.Get());
}

// The user moved the window (or the system did): the model's place follows, so
// that the program reads where the window really is.
void FormWindow::ModelFollowsWindow() {
    if (IsIconic(window_) || IsZoomed(window_)) return;
    RECT current{};
    GetWindowRect(window_, &current);
    if (SameRect(current, PixelPlace())) return;
    const SIZE frame = FrameSize();
    RunHandler([&] {
        form_.TakePlace(scale_.ToTwips(current.left), scale_.ToTwips(current.top),
                        scale_.ToTwips(current.right - current.left - frame.cx),
                        scale_.ToTwips(current.bottom - current.top - frame.cy));
    });
}

void FormWindow::SyncControl(const ui::Control& control) {
    NativeControl* native = Native(control);
    if (native == nullptr) return;
    native->Sync(scale_, *tips_);
    if (native->IsPushButton()) UpdateDefaultLook();
}

void FormWindow::Focus(const ui::Control& control) {
    NativeControl* native = Native(control);
    if (native == nullptr) return;
    lastFocus_ = native->Handle();
    if (IsWindowVisible(window_)) SetFocus(native->Handle());
}

bool FormWindow::TranslateDialogKeys(MSG& message) {
    // The user goes on: a balloon tip about the last key has said its piece.
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            balloon_->Hide();
            break;
        default:
            break;
    }
    if (message.message == WM_KEYDOWN || message.message == WM_KEYUP || message.message == WM_CHAR) {
        if (std::optional<bool> handled = RouteKey(message)) return *handled;
    }
    // Alt+F4 asks the form to close whichever control has the focus; some
    // controls (Wine's drop-down list) keep the key to themselves otherwise.
    if (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4) {
        PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    return IsDialogMessageW(window_, &message) != FALSE;
}

// The model decides who takes a key; this window reports the key, the
// control it is for and whether that control's list is open, and then does
// what the model says. Done here rather than through IsDialogMessage, which
// takes the default from the dialog manager's own idea of it, not from the
// button the focus is on. Nothing: the dialog keys go on.
std::optional<bool> FormWindow::RouteKey(const MSG& message) {
    const NativeControl* target = Native(message.hwnd);
    const bool dropped = target != nullptr && target->Model().Kind() == ui::ControlKind::DropDownList &&
                         SendMessageW(message.hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const ui::KeyPress press{static_cast<std::int32_t>(message.wParam) | (ctrl ? ui::key::Ctrl : 0), dropped};
    if (message.message != WM_KEYDOWN) {
        // A key's release and its character follow its press to the control
        // that takes it; the character of Tab, Enter and Esc has its key's code.
        if (target != nullptr && target->Model().TakesKey(press)) return false;
        return std::nullopt;
    }
    form_.SetFocusedControl(target != nullptr ? &target->Model() : nullptr);
    const ui::KeyRoute route = form_.RouteKey(press);
    switch (route.taker) {
        case ui::KeyTaker::MenuShortcut:
            RunHandler([&] { route.item->Click(); });
            return true;
        case ui::KeyTaker::Button:
            RunHandler([&] { route.button->Click(); });
            return true;
        case ui::KeyTaker::FocusedControl:
            return false;  // dispatched to the control as it is
        case ui::KeyTaker::Dialog:
            break;
    }
    return std::nullopt;
}

// As in a dialog: the button Enter presses looks like the default one.
void FormWindow::UpdateDefaultLook() {
    for (const auto& native : controls_) {
        if (!native->IsPushButton() || native->IsOwnerDrawn()) continue;
        const bool isDefault = form_.LooksDefault(static_cast<const ui::Button&>(native->Model()));
        const LONG_PTR style = GetWindowLongPtrW(native->Handle(), GWL_STYLE);
        const LONG_PTR wanted = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if ((style & BS_TYPEMASK) != wanted)
            SendMessageW(native->Handle(), BM_SETSTYLE,
                         static_cast<WPARAM>((style & 0xFFFF & ~BS_TYPEMASK) | wanted), TRUE);
    }
}

void FormWindow::OnActivate(WORD how) {
    if (how == WA_INACTIVE) {
        balloon_->Hide();
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) lastFocus_ = focus;
        return;
    }
    RunHandler([&] { form_.TakeActivation(how == WA_CLICKACTIVE); });
    HWND target = lastFocus_ != nullptr && IsChild(window_, lastFocus_) ? lastFocus_ : nullptr;
    if (target == nullptr && form_.FocusedControl() != nullptr) {
        if (NativeControl* native = Native(*form_.FocusedControl())) target = native->Handle();
    }
    if (target == nullptr) target = GetNextDlgTabItem(window_, nullptr, FALSE);
    if (target != nullptr) SetFocus(target);
}

void FormWindow::OnCommand(WORD id, WORD code, HWND from) {
    if (from == nullptr) {
        // Esc and Enter come from the dialog keys as IDCANCEL and IDOK when the
        // model had no button for them (RouteKey); the rest are menu commands.
        if (id == IDCANCEL || id == IDOK) return;
        if (ui::MenuItem* item = fileLists_.Find(id, MenuRoots())) RunHandler([&] { item->Click(); });
        return;
    }
    NativeControl* native = Native(from);
    if (native == nullptr) return;
    if (NativeControl::IsFocusNotification(native->Model().Kind(), code)) {
        form_.SetFocusedControl(&native->Model());
        UpdateDefaultLook();
        return;
    }
    RunHandler([&] { native->OnCommand(code); });
}

std::optional<LRESULT> FormWindow::OnNotify(NMHDR& header) {
    NativeControl* native = Native(header.hwndFrom);
    if (native == nullptr) return std::nullopt;
    if (header.code == static_cast<UINT>(NM_SETFOCUS)) {
        form_.SetFocusedControl(&native->Model());
        UpdateDefaultLook();
        return 0;
    }
    return native->OnNotify(header);
}

bool FormWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
    const NativeControl* native = Native(item.hwndItem);
    if (native == nullptr) return false;
    if (native->IsPushButton()) PaintBackdrop(item.hDC, item.hwndItem);
    native->Draw(item, pictures_, form_.BackColour(), scale_.Dpi());
    return true;
}

// What lies behind a control, the form's colour and the images under it, so
// that a rounded button face shows them around its corners.
void FormWindow::PaintBackdrop(HDC dc, HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    FillRect(dc, &client, form_.BackColour() ? brushes_.For(*form_.BackColour()) : GetSysColorBrush(COLOR_BTNFACE));
    for (const auto& native : controls_) {
        const ui::Control& model = native->Model();
        if (model.Kind() != ui::ControlKind::Image || !model.Visible()) continue;
        RECT image{}, overlap{};
        GetWindowRect(native->Handle(), &image);
        MapWindowPoints(nullptr, control, reinterpret_cast<POINT*>(&image), 2);
        if (!IntersectRect(&overlap, &image, &client)) continue;
        if (const Picture* picture = pictures_.Find(static_cast<const ui::Image&>(model).Picture()))
            picture->Draw(dc, image);
    }
}

// The brush behind a control's text, for the model's colours; nullptr leaves the system's.
HBRUSH FormWindow::OnControlColour(HDC dc, HWND control) {
    const NativeControl* native = Native(control);
    const std::optional<ui::Colour> colour =
        native != nullptr ? native->TextBackColour(form_.BackColour()) : std::nullopt;
    if (!colour) return nullptr;
    SetBkColor(dc, ToColorRef(*colour));
    return brushes_.For(*colour);
}

bool FormWindow::EraseBackground(HDC dc) {
    if (!form_.BackColour()) return false;
    RECT client{};
    GetClientRect(window_, &client);
    FillRect(dc, &client, brushes_.For(*form_.BackColour()));
    return true;
}

void FormWindow::OnDpiChanged(int dpi, const RECT& suggested) {
    scale_ = TwipsScale(dpi);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The old font goes only once no control uses it any more.
    auto font = std::make_unique<DialogFont>(dpi);
    for (const auto& native : controls_) {
        SendMessageW(native->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font->Handle()), TRUE);
        native->Place(scale_, *tips_);
    }
    font_ = std::move(font);
}

void FormWindow::PopupMenu(ui::MenuItem& menu, const ui::MenuItem* defaultItem) {
    ui::MenuItem* chosen = nullptr;
    {  // the popup goes before the command runs, which may end this window
        const OwnedMenu popup = fileLists_.CreatePopup(menu, defaultItem);
        popupRoot_ = &menu;
        POINT cursor{};
        GetCursorPos(&cursor);
        // In front, or the menu would not close when the user clicks elsewhere
        // (the owner may be hidden, as behind a tray icon).
        SetForegroundWindow(window_);
        const auto id = static_cast<UINT>(TrackPopupMenu(popup.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x,
                                                         cursor.y, 0, window_, nullptr));
        PostMessageW(window_, WM_NULL, 0, 0);
        if (id != 0) chosen = fileLists_.Find(id, {&menu});
        popupRoot_ = nullptr;
    }
    if (chosen != nullptr) RunHandler([&] { chosen->Click(); });
}

void FormWindow::ShowBalloonTip(const ui::Control& box, const std::string& title, const std::string& text) {
    if (const NativeControl* native = Native(box)) balloon_->Show(native->Handle(), title, text);
}

std::vector<ui::MenuItem*> FormWindow::MenuRoots() const {
    std::vector<ui::MenuItem*> roots = form_.MenuBar();
    if (popupRoot_ != nullptr) roots.push_back(popupRoot_);
    return roots;
}

HWND FormWindow::ControlHandle(const ui::Control& control) const {
    const NativeControl* native = Native(control);
    return native != nullptr ? native->Handle() : nullptr;
}

NativeControl* FormWindow::Native(const ui::Control& control) const {
    for (const auto& native : controls_)
        if (&native->Model() == &control) return native.get();
    return nullptr;
}

NativeControl* FormWindow::Native(HWND window) const {
    for (const auto& native : controls_)
        if (window != nullptr && native->Handle() == window) return native.get();
    return nullptr;
}

LRESULT CALLBACK FormWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->HandleMessage(message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!ready_) return DefWindowProcW(window_, message, wParam, lParam);
    switch (message) {
        case WM_CLOSE:  // close box, Alt+F4, the window menu: the model decides
            RunHandler([&] { form_.RequestClose(ui::CloseReason::User); });
            return 0;
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED || wParam == SIZE_RESTORED) {
                const bool minimized = wParam == SIZE_MINIMIZED;
                RunHandler([&] {
                    form_.TakeState(minimized ? ui::WindowState::Minimized : ui::WindowState::Normal);
                });
            }
            break;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_DRAWITEM:
            if (OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
            break;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            if (HBRUSH brush = OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
                return reinterpret_cast<LRESULT>(brush);
            break;
        case WM_ERASEBKGND:
            if (EraseBackground(reinterpret_cast<HDC>(wParam))) return 1;
            break;
        case WM_NOTIFY:
            if (const auto result = OnNotify(*reinterpret_cast<NMHDR*>(lParam))) return *result;
            break;
        case WM_ACTIVATE:
            if (HIWORD(wParam) == 0) OnActivate(LOWORD(wParam));  // not while minimized
            return 0;
        case WM_INITMENUPOPUP:
            fileLists_.Refresh(reinterpret_cast<HMENU>(wParam), MenuRoots());
            return 0;
        case WM_WINDOWPOSCHANGED:
            ModelFollowsWindow();
            break;
        case WM_TIMER:
            if (balloon_->OnTimer(wParam)) return 0;
            break;
        case kDpiChanged:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace dexlane::win32
