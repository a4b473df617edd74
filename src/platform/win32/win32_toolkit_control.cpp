#include "platform/win32/win32_toolkit_control.h"

#include <algorithm>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/text_conversion.h"
#include "platform/win32/win32_toolkit_drop_down.h"
#include "platform/win32/window_text.h"

namespace dexlane::win32 {
namespace {

// A drop-down list's window is as high as its open list; the model gives the
// height of the closed box.
constexpr int kDropDownRows = 10;

struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

WindowKind KindOf(ui::ControlKind kind) {
    switch (kind) {
        case ui::ControlKind::Button:
            return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY, 0};
        case ui::ControlKind::CheckBox:
            // Not BS_AUTOCHECKBOX: the model toggles itself on a click and the box follows it.
            return {L"BUTTON", WS_TABSTOP | BS_CHECKBOX | BS_NOTIFY, 0};
        case ui::ControlKind::TextBox:
            return {L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ui::ControlKind::DropDownList:
            // Drawn by the toolkit (win32_toolkit_drop_down.h).
            return {L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED,
                    0};
        case ui::ControlKind::Grid:
            return {GridView::kClassName, GridView::kStyle, WS_EX_CLIENTEDGE};
        case ui::ControlKind::Image:
            return {L"STATIC", SS_OWNERDRAW, 0};
        default:
            return {L"STATIC", SS_LEFT, 0};
    }
}

// A push button with a picture or a colour of its own is drawn by the toolkit.
bool WantsOwnerDraw(const ui::Control& control) {
    if (control.Kind() != ui::ControlKind::Button) return false;
    const auto& button = static_cast<const ui::Button&>(control);
    return !button.Picture().empty() || button.BackColour().has_value();
}

// The picture a control shows now; "" for kinds without one.
const ui::PictureName& ShownPictureOf(const ui::Control& control) {
    static const ui::PictureName kNone;
    switch (control.Kind()) {
        case ui::ControlKind::Button:
            return static_cast<const ui::Button&>(control).ShownPicture();
        case ui::ControlKind::Image:
            return static_cast<const ui::Image&>(control).Picture();
        default:
            return kNone;
    }
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

bool NativeControl::Supports(ui::ControlKind kind) {
    switch (kind) {
        case ui::ControlKind::Button:
        case ui::ControlKind::Label:
        case ui::ControlKind::TextBox:
        case ui::ControlKind::CheckBox:
        case ui::ControlKind::DropDownList:
        case ui::ControlKind::Grid:
        case ui::ControlKind::Image:
            return true;
        default:
            return false;
    }
}

bool NativeControl::IsFocusNotification(ui::ControlKind kind, WORD code) {
    switch (kind) {
        case ui::ControlKind::Button:
        case ui::ControlKind::CheckBox:
            return code == BN_SETFOCUS;
        case ui::ControlKind::TextBox:
            return code == EN_SETFOCUS;
        case ui::ControlKind::DropDownList:
            return code == CBN_SETFOCUS;
        default:
            return false;
    }
}

// Created hidden, empty and enabled, which is what `shown_` starts with, at
// the model's place: a list view made small and sized afterwards lays itself
// out twice (some 15 ms under Wine). The first Sync then brings in the rest.
NativeControl::NativeControl(ui::Control& model, HWND form, int id, const TwipsScale& scale, HandlerRunner run)
    : model_(model), id_(id) {
    const WindowKind kind = KindOf(model.Kind());
    // Clipped by its siblings: the banner image lies under the toolbar's controls.
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style;
    shown_.rect = PixelRect(scale);
    const RECT& r = shown_.rect;
    window_ = CreateWindowExW(kind.extendedStyle, kind.className, L"", style, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, form,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(form, GWLP_HINSTANCE)), nullptr);
    if (model.Kind() == ui::ControlKind::Grid)
        grid_ = std::make_unique<GridView>(static_cast<ui::Grid&>(model), window_, std::move(run));
}

NativeControl::~NativeControl() = default;

RECT NativeControl::PixelRect(const TwipsScale& scale) const {
    const ui::TwipsRect& b = model_.Bounds();
    const int rows = model_.Kind() == ui::ControlKind::DropDownList ? kDropDownRows : 1;
    const int left = scale.ToPixels(b.left);
    const int top = scale.ToPixels(b.top);
    return {left, top, left + scale.ToPixels(b.width), top + scale.ToPixels(b.height) * rows};
}

void NativeControl::Place(const TwipsScale& scale, ToolTips& tips) {
    shown_.rect = PixelRect(scale);
    const RECT& r = shown_.rect;
    MoveWindow(window_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    tips.Moved(window_);
    if (grid_ != nullptr && model_.Visible()) grid_->Sync(scale);  // column widths follow the dots per inch
}

void NativeControl::Sync(const TwipsScale& scale, ToolTips& tips) {
    if (takingInput_) return;
    applying_ = true;
    SyncText();
    SyncKindSpecific(scale);
    SyncLook();
    if (model_.Enabled() != shown_.enabled) {
        shown_.enabled = model_.Enabled();
        EnableWindow(window_, shown_.enabled);
    }
    if (!SameRect(PixelRect(scale), shown_.rect)) Place(scale, tips);
    if (model_.Visible() != shown_.visible) {
        shown_.visible = model_.Visible();
        ShowWindow(window_, shown_.visible ? SW_SHOWNA : SW_HIDE);
    }
    if (model_.ToolTip() != shown_.toolTip) {
        shown_.toolTip = model_.ToolTip();
        tips.Set(window_, shown_.toolTip);
    }
    applying_ = false;
}

void NativeControl::SetStyleBits(LONG_PTR mask, LONG_PTR bits) {
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
    if ((style & mask) == bits) return;
    SetWindowLongPtrW(window_, GWL_STYLE, (style & ~mask) | bits);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Colours, pictures, the label's border and the window region.
void NativeControl::SyncLook() {
    bool repaint = false;
    if (const bool ownerDrawn = WantsOwnerDraw(model_); ownerDrawn != shown_.ownerDrawn) {
        shown_.ownerDrawn = ownerDrawn;
        // The default-button look of the form stays with plain push buttons.
        SetStyleBits(BS_TYPEMASK, ownerDrawn ? BS_OWNERDRAW : BS_PUSHBUTTON);
        repaint = true;
    }
    const ui::PictureName& picture = ShownPictureOf(model_);
    if (picture != shown_.picture || model_.BackColour() != shown_.backColour) {
        shown_.picture = picture;
        shown_.backColour = model_.BackColour();
        repaint = true;
    }
    if (model_.Kind() == ui::ControlKind::Label) {
        const bool border = static_cast<const ui::Label&>(model_).HasBorder();
        if (border != shown_.border) {
            shown_.border = border;
            // A static control writes its text against its border; a bordered
            // label is drawn by the toolkit, with a margin (DrawLabel).
            SetStyleBits(WS_BORDER | SS_TYPEMASK, border ? WS_BORDER | SS_OWNERDRAW : SS_LEFT);
            repaint = true;
        }
    }
    if (model_.Region() != shown_.region) {
        shown_.region = model_.Region();
        GdiObject<HRGN> region;
        if (const auto& r = shown_.region)
            region.reset(CreateRoundRectRgn(r->left, r->top, r->right, r->bottom, r->ellipseWidth, r->ellipseHeight));
        // The window owns the region once it took it.
        if (SetWindowRgn(window_, region.get(), TRUE) != 0) static_cast<void>(region.release());
    }
    if (repaint) InvalidateRect(window_, nullptr, TRUE);
}

void NativeControl::Draw(const DRAWITEMSTRUCT& item, Pictures& pictures, std::optional<ui::Colour> formColour,
                         int dpi) const {
    const COLORREF system = GetSysColor(COLOR_BTNFACE);
    if (model_.Kind() == ui::ControlKind::Image) {
        const auto colour = model_.BackColour() ? model_.BackColour() : formColour;
        const COLORREF back = colour ? ToColorRef(*colour) : system;
        if (shown_.picture == ui::kWarningIconPicture) return DrawWarningIcon(item, back);
        return DrawImage(item, pictures.Find(shown_.picture), back);
    }
    if (model_.Kind() == ui::ControlKind::DropDownList) return DrawDropDownItem(item);
    if (model_.Kind() == ui::ControlKind::Label) {
        const auto back = TextBackColour(formColour);
        return DrawLabel(item, model_.Text(), back ? ToColorRef(*back) : system, model_.Enabled(), dpi);
    }
    if (model_.Kind() != ui::ControlKind::Button) return;
    const auto& button = static_cast<const ui::Button&>(model_);
    DrawButton(item, {button.BackColour() ? ToColorRef(*button.BackColour()) : system, button.Region(),
                      pictures.Find(button.ShownPicture()), button.Text(), button.Enabled(),
                      !button.Enabled() && !button.DisabledPicture().empty(), dpi});
}

// A label or check box shows the form's colour unless it has one of its own.
std::optional<ui::Colour> NativeControl::TextBackColour(std::optional<ui::Colour> formColour) const {
    if (model_.BackColour()) return model_.BackColour();
    const bool onForm = model_.Kind() == ui::ControlKind::Label || model_.Kind() == ui::ControlKind::CheckBox;
    return onForm ? formColour : std::nullopt;
}

void NativeControl::SyncText() {
    // A drop-down list shows its selected entry, set through its index; a grid has no text of its own.
    if (model_.Kind() == ui::ControlKind::DropDownList || model_.Kind() == ui::ControlKind::Grid ||
        model_.Text() == shown_.text)
        return;
    shown_.text = model_.Text();
    SetWindowTextOf(window_, shown_.text);
    if (shown_.border) InvalidateRect(window_, nullptr, TRUE);  // a bordered label draws its text itself
    shown_.selectionStart = 0;  // setting the text puts the caret at the start
    shown_.selectionLength = 0;
}

void NativeControl::SyncKindSpecific(const TwipsScale& scale) {
    switch (model_.Kind()) {
        case ui::ControlKind::TextBox: {
            const auto& box = static_cast<const ui::TextBox&>(model_);
            if (box.PasswordChar() != shown_.passwordChar) {
                shown_.passwordChar = box.PasswordChar();
                SendMessageW(window_, EM_SETPASSWORDCHAR, static_cast<unsigned char>(shown_.passwordChar), 0);
                InvalidateRect(window_, nullptr, TRUE);
            }
            if (box.ReadOnly() != shown_.readOnly) {
                shown_.readOnly = box.ReadOnly();
                SendMessageW(window_, EM_SETREADONLY, shown_.readOnly ? TRUE : FALSE, 0);
                const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
                SetWindowLongPtrW(window_, GWL_STYLE,
                                  shown_.readOnly ? style & ~WS_TABSTOP : style | WS_TABSTOP);
            }
            if (box.SelectionStart() != shown_.selectionStart ||
                box.SelectionLength() != shown_.selectionLength) {
                shown_.selectionStart = box.SelectionStart();
                shown_.selectionLength = box.SelectionLength();
                // The model counts bytes of UTF-8, the edit control UTF-16 units.
                const std::string& text = shown_.text;
                const auto unitsTo = [&](std::int32_t bytes) {
                    const auto cut = std::min(text.size(), static_cast<std::size_t>(std::max(bytes, 0)));
                    return static_cast<LPARAM>(Wide(std::string_view(text).substr(0, cut)).size());
                };
                SendMessageW(window_, EM_SETSEL, static_cast<WPARAM>(unitsTo(shown_.selectionStart)),
                             unitsTo(shown_.selectionStart + shown_.selectionLength));
            }
            break;
        }
        case ui::ControlKind::CheckBox: {
            const auto& box = static_cast<const ui::CheckBox&>(model_);
            if (box.Checked() != shown_.checked) {
                shown_.checked = box.Checked();
                SendMessageW(window_, BM_SETCHECK, shown_.checked ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            break;
        }
        case ui::ControlKind::Grid:
            // A hidden grid waits until it is shown: thousands of rows cost
            // some 20 ms in the list view, which a hidden one need not pay.
            if (model_.Visible()) grid_->Sync(scale);
            break;
        case ui::ControlKind::DropDownList: {
            const auto& list = static_cast<const ui::DropDownList&>(model_);
            if (list.Items() != shown_.items) {
                shown_.items = list.Items();
                // Not drawn meanwhile: each entry would update the open list's scroll bar.
                SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
                SendMessageW(window_, CB_RESETCONTENT, 0, 0);
                SendMessageW(window_, CB_INITSTORAGE, shown_.items.size(), 0);
                for (const std::string& item : shown_.items)
                    SendMessageW(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
                SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
                shown_.listIndex = -1;
            }
            if (list.ListIndex() != shown_.listIndex) {
                shown_.listIndex = list.ListIndex();
                SendMessageW(window_, CB_SETCURSEL, static_cast<WPARAM>(shown_.listIndex), 0);
            }
            break;
        }
        default:
            break;
    }
}

void NativeControl::OnCommand(WORD code) {
    if (applying_) return;
    switch (model_.Kind()) {
        case ui::ControlKind::Button:
            if (code == BN_CLICKED) static_cast<ui::Button&>(model_).Click();
            break;
        case ui::ControlKind::CheckBox:
            if (code == BN_CLICKED) static_cast<ui::CheckBox&>(model_).Click();
            break;
        case ui::ControlKind::TextBox:
            if (code == EN_CHANGE) {
                auto& box = static_cast<ui::TextBox&>(model_);
                shown_.text = WindowText(window_);
                const bool refused = KeepOutRefused(box);
                shown_.selectionStart = static_cast<std::int32_t>(shown_.text.size());
                shown_.selectionLength = 0;
                takingInput_ = true;
                box.TakeUserText(shown_.text);
                takingInput_ = false;
                if (refused) box.ShowRefusal();
            }
            break;
        case ui::ControlKind::DropDownList:
            // Measured as it opens, rather than at each change of thousands of entries.
            if (code == CBN_DROPDOWN) FitDroppedWidth(window_);
            if (code == CBN_SELCHANGE) {
                auto& list = static_cast<ui::DropDownList&>(model_);
                shown_.listIndex = static_cast<std::int32_t>(SendMessageW(window_, CB_GETCURSEL, 0, 0));
                takingInput_ = true;
                list.SetListIndex(shown_.listIndex);
                takingInput_ = false;
                if (list.OnClick) list.OnClick();
            }
            break;
        default:
            break;
    }
}

// Typed, pasted or put in by an input method alike, what the box's rule
// refuses comes out again, and the caret stays after what the user added.
bool NativeControl::KeepOutRefused(const ui::TextBox& box) {
    const std::string admitted = box.Admitted(shown_.text);
    if (admitted == shown_.text) return false;
    DWORD caret = 0;
    SendMessageW(window_, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    const std::wstring wide = Wide(shown_.text);
    const std::string beforeCaret = Utf8(wide.substr(0, std::min<std::size_t>(caret, wide.size())));
    const auto caretAfter = static_cast<WPARAM>(Wide(box.Admitted(beforeCaret)).size());
    applying_ = true;
    SetWindowTextOf(window_, admitted);
    SendMessageW(window_, EM_SETSEL, caretAfter, static_cast<LPARAM>(caretAfter));
    applying_ = false;
    shown_.text = admitted;
    return true;
}

std::optional<LRESULT> NativeControl::OnNotify(NMHDR& header) {
    return grid_ != nullptr ? grid_->OnNotify(header) : std::nullopt;
}

}  // namespace dexlane::win32
