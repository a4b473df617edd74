// The form toolkit. A form is a model: it holds its controls with the
// properties the program sets (caption, enabled, visible, text, position and
// size in twips, ...) and its event handlers. A Toolkit backend shows, hides
// and runs forms modally, keeps the native window in step with the model, and
// routes the user's actions back to the handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace dexlane::ui {

class DropDownList;
class Form;
class Timer;
class Toolkit;

struct TwipsSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const TwipsSize&, const TwipsSize&) = default;
};

struct TwipsRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// Twips (1/1440 inch) and pixels at `dpi` dots per inch, rounded to the
// nearest (a half away from zero) as the system's MulDiv rounds them. Twips
// are finer than pixels, so a pixel turned into twips comes back unchanged.
std::int32_t TwipsToPixels(std::int32_t twips, std::int32_t dpi);
std::int32_t PixelsToTwips(std::int32_t pixels, std::int32_t dpi);

enum class ControlKind { Button, Label, TextBox, CheckBox, DropDownList, Grid, Image };

// A colour as its red, green and blue parts.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// A rounded-rectangle window region in pixels of the control's own window
// (CreateRoundRectRgn's arguments): from (left, top) to (right, bottom), with
// corners of an ellipse of ellipseWidth by ellipseHeight.
struct RoundedRegion {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t ellipseWidth = 0;
    std::int32_t ellipseHeight = 0;
    friend bool operator==(const RoundedRegion&, const RoundedRegion&) = default;
};

// A key pressed while a form is active, as a toolkit backend reports it.
struct KeyPress {
    std::int32_t keyCode = 0;   // the virtual-key code, key::Ctrl added while Ctrl is held
    bool dropDownOpen = false;  // the focused drop-down list shows its list part
};

// Pictures are named; each backend maps the name to an image of its own
// (the Win32 toolkit to a bitmap resource of that name). "" is no picture.
using PictureName = std::string;
// The system's warning icon, as its message boxes show it.
inline const PictureName kWarningIconPicture = "*SystemWarningIcon";

class Control {
public:
    Control(Form& owner, std::string name, ControlKind kind, TwipsRect bounds);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    Form& Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    ControlKind Kind() const { return kind_; }

    const std::string& Text() const { return text_; }  // caption of a button, label or check box
    void SetText(std::string text);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const TwipsRect& Bounds() const { return bounds_; }
    void SetBounds(TwipsRect bounds);
    const std::string& ToolTip() const { return toolTip_; }
    void SetToolTip(std::string tip);
    // The system's colour when empty.
    const std::optional<Colour>& BackColour() const { return backColour_; }
    void SetBackColour(std::optional<Colour> colour);
    // Clips the control's window to a rounded rectangle; empty: no region.
    const std::optional<RoundedRegion>& Region() const { return region_; }
    void SetRegion(std::optional<RoundedRegion> region);

    void Focus();
    // Whether the control, having the focus, takes the key itself before the
    // form's Enter and Esc buttons do.
    virtual bool TakesKey(const KeyPress&) const { return false; }

protected:
    void Changed();  // tells the toolkit that the model changed
    // Takes text the native control already shows, without echoing it back.
    void StoreText(std::string text) { text_ = std::move(text); }

private:
    Form& owner_;
    std::string name_;
    ControlKind kind_;
    std::string text_;
    bool enabled_ = true;
    bool visible_ = true;
    TwipsRect bounds_;
    std::string toolTip_;
    std::optional<Colour> backColour_;
    std::optional<RoundedRegion> region_;
};

class Label : public Control {
public:
    Label(Form& owner, std::string name, TwipsRect bounds, std::string text);
    bool HasBorder() const { return border_; }  // a single-line border
    void SetBorder(bool border);

private:
    bool border_ = false;
};

// A picture that fills its bounds and takes no input.
class Image : public Control {
public:
    Image(Form& owner, std::string name, TwipsRect bounds, PictureName picture);
    const PictureName& Picture() const { return picture_; }
    void SetPicture(PictureName picture);

private:
    PictureName picture_;
};

class Button : public Control {
public:
    Button(Form& owner, std::string name, TwipsRect bounds, std::string text);
    bool IsDefault() const { return isDefault_; }  // Enter presses it
    void SetDefault(bool isDefault);
    bool IsCancel() const { return isCancel_; }  // Esc presses it
    void SetCancel(bool isCancel);
    void Click();  // as the user's click: runs OnClick when enabled
    std::function<void()> OnClick;

    // A picture button shows its picture instead of its text, and its
    // disabled picture (when it has one) while it is disabled.
    const PictureName& Picture() const { return picture_; }
    void SetPicture(PictureName picture);
    const PictureName& DisabledPicture() const { return disabledPicture_; }
    void SetDisabledPicture(PictureName picture);
    // The picture on screen now.
    const PictureName& ShownPicture() const {
        return !Enabled() && !disabledPicture_.empty() ? disabledPicture_ : picture_;
    }

private:
    bool isDefault_ = false;
    bool isCancel_ = false;
    PictureName picture_;
    PictureName disabledPicture_;
};

class TextBox : public Control {
public:
    TextBox(Form& owner, std::string name, TwipsRect bounds);
    char PasswordChar() const { return passwordChar_; }  // 0: characters shown as typed
    void SetPasswordChar(char c);
    // A read-only box keeps its text from the user's typing; a click gives it
    // the focus, but Tab passes it by.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    std::int32_t SelectionStart() const { return selStart_; }
    std::int32_t SelectionLength() const { return selLength_; }
    void Select(std::int32_t start, std::int32_t length);
    void SelectAll() { Select(0, static_cast<std::int32_t>(Text().size())); }
    // The backend reports what the user typed; the model takes it without echo.
    void TakeUserText(std::string text);

    // Which characters the user may type or paste into the box (each given
    // as one character in UTF-8); every one when no rule is set. The backends
    // keep the others out, and the box says why in a balloon tip where the
    // user types, as Windows does for a box that takes only digits.
    struct CharacterRule {
        std::function<bool(std::string_view character)> accepts;
        std::string title;
        std::string text;
    };
    void SetCharacterRule(CharacterRule rule) { rule_ = std::move(rule); }
    // text without the characters the rule refuses.
    std::string Admitted(std::string_view text) const;
    // Tells the user, in the balloon tip, that a character was refused.
    void ShowRefusal();

private:
    char passwordChar_ = 0;
    bool readOnly_ = false;
    CharacterRule rule_;
    std::int32_t selStart_ = 0;
    std::int32_t selLength_ = 0;
};

class CheckBox : public Control {
public:
    CheckBox(Form& owner, std::string name, TwipsRect bounds, std::string text);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    void Click();  // as the user's click: toggles and runs OnClick
    std::function<void()> OnClick;

private:
    bool checked_ = false;
};

class DropDownList : public Control {
public:
    DropDownList(Form& owner, std::string name, TwipsRect bounds);
    const std::vector<std::string>& Items() const { return items_; }
    void AddItem(std::string item);
    void RemoveItem(std::size_t index);
    void Clear();
    std::int32_t ListIndex() const { return listIndex_; }  // -1: nothing selected
    void SetListIndex(std::int32_t index);
    void ClearSelection();          // no entry selected, empty text
    void ShowDropDown(bool show);   // opens or closes the list part (CB_SHOWDROPDOWN)
    std::function<void()> OnClick;  // the user picked an entry
    // An open list keeps Enter, which picks its entry, and Esc, which closes it.
    bool TakesKey(const KeyPress& press) const override;

private:
    std::vector<std::string> items_;
    std::int32_t listIndex_ = -1;
};

// Mouse buttons as the grid's mouse-down event reports them.
namespace mouse {
constexpr std::int32_t Left = 1, Right = 2, Middle = 4;
}

// A grid of text cells with fixed header rows and a current cell, the file
// grid of the main windows. Rows count from 0, the header rows first.
// Column alignments are the grid's codes (2 left-bottom, 5 centre-bottom, ...).
// The current row may show as selected or not, as the focused item of a
// Windows list does: keys move on from it either way.
class Grid : public Control {
public:
    Grid(Form& owner, std::string name, TwipsRect bounds, std::int32_t rows, std::int32_t cols,
         std::int32_t fixedRows);

    std::int32_t Rows() const { return static_cast<std::int32_t>(cells_.size()); }
    // Empty rows are added at the end, or the last ones go (never the headers);
    // the current cell stays within the rows, on the last row when its own went.
    void SetRows(std::int32_t rows);
    std::int32_t Cols() const { return cols_; }
    std::int32_t FixedRows() const { return fixedRows_; }
    // Out-of-range cells read as "" and ignore writes.
    const std::string& TextMatrix(std::int32_t row, std::int32_t col) const;
    void SetTextMatrix(std::int32_t row, std::int32_t col, std::string text);
    void AddItem(std::int32_t index);  // inserts an empty row at index (at the end when past it)

    // The current cell and the far row of the selection. Without rows below
    // the headers the current row is the first row there would be, whose
    // cells read as "".
    std::int32_t Row() const { return row_; }
    std::int32_t Col() const { return col_; }
    void SetRow(std::int32_t row);  // also collapses the selection onto it and selects it
    void SetCol(std::int32_t col);
    std::int32_t RowSel() const { return rowSel_; }
    const std::string& CurrentCellText() const { return TextMatrix(row_, col_); }
    // Whether the current row shows as selected; the user's moves and SetRow select it.
    bool Selected() const { return selected_; }
    void ClearSelection();
    // The cell under the mouse at its last event (-1 outside every cell).
    std::int32_t MouseRow() const { return mouseRow_; }
    std::int32_t MouseCol() const { return mouseCol_; }

    std::int32_t ColWidth(std::int32_t col) const;  // twips
    void SetColWidth(std::int32_t col, std::int32_t twips);
    std::int32_t ColAlignment(std::int32_t col) const;
    void SetColAlignment(std::int32_t col, std::int32_t code);
    std::int32_t FixedAlignment(std::int32_t col) const;
    void SetFixedAlignment(std::int32_t col, std::int32_t code);
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool on);

    std::function<void()> OnDblClick;
    std::function<void(std::int32_t keyCode)> OnKeyDown;
    std::function<void(std::int32_t button)> OnMouseDown;
    std::function<void()> OnMouseMove;
    // The user moved the current cell or the selection, or selected the
    // current row again: by the mouse, a key or typing a name's first letters.
    std::function<void()> OnSelChange;

    // --- called by the toolkit backend: what the user did over the cell
    // (row, col), -1 outside every cell. What it does to the current cell and
    // the selection is decided here, told to the backend to draw, and then
    // the event's handlers run. ---
    // A press of the left or the right button makes the cell under the mouse
    // current, as a list selects the item a context menu is opened on.
    void UserMouseDown(std::int32_t row, std::int32_t col, std::int32_t button);
    // A double click comes after the mouse down of its second press.
    void UserDoubleClick();
    // A move with the left button held drags the selection's far row along.
    void UserMouseMove(std::int32_t row, std::int32_t col, bool leftHeld);
    // The arrow keys, Home, End, Page Up and Page Down move the current cell
    // first (CellAfterKey); rowsPerPage: how many rows the grid shows at once.
    void UserKeyDown(std::int32_t keyCode, std::int32_t rowsPerPage);
    // A character typed in the grid (one, in UTF-8) at time: the current row
    // goes to the next row whose first cell starts with what was typed
    // (RowForTyped).
    void UserTypes(std::string_view character, Tick time);
    // Every key but Tab and Esc, so that Enter and the arrows arrive.
    bool TakesKey(const KeyPress& press) const override;
    // A change counter, so that a backend can skip a sync when nothing changed.
    std::uint64_t Revision() const { return revision_; }

private:
    struct Column {
        std::int32_t width = 0;
        std::int32_t alignment = 0;
        std::int32_t fixedAlignment = 0;
    };
    bool HasCell(std::int32_t row, std::int32_t col) const {
        return row >= 0 && row < Rows() && col >= 0 && col < cols_;
    }
    void Touch();
    void TakeMouseCell(std::int32_t row, std::int32_t col);
    // Moves the current cell (and the selection with it), selects it and has
    // it drawn; true when anything changed.
    bool MoveCurrentCell(std::int32_t row, std::int32_t col);
    void SelChanged() {
        if (OnSelChange) OnSelChange();
    }

    std::int32_t cols_;
    std::int32_t fixedRows_;
    std::vector<std::vector<std::string>> cells_;
    std::vector<Column> columns_;
    std::int32_t row_;
    std::int32_t col_ = 0;
    std::int32_t rowSel_;
    bool selected_ = false;
    std::int32_t mouseRow_ = -1;
    std::int32_t mouseCol_ = -1;
    bool gridLines_ = false;
    std::uint64_t revision_ = 0;
    // What the user has typed so far, and when the last character came.
    std::string typed_;
    Tick typedAt_ = 0;
};

// A timer of a form: while enabled it calls OnTimer every Interval
// milliseconds, from the message loop (ticks are never queued up).
class Timer {
public:
    Timer(Form& owner, std::string name);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    Form& Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    std::uint32_t Interval() const { return interval_; }  // 0: never ticks
    void SetInterval(std::uint32_t milliseconds);
    std::function<void()> OnTimer;

private:
    Form& owner_;
    std::string name_;
    bool enabled_ = false;
    std::uint32_t interval_ = 0;
};

// Virtual-key codes of the keys that forms and menus act on; Ctrl added to a
// letter's code ('N') names the letter with Ctrl held (key::Ctrl | 'N').
namespace key {
constexpr std::int32_t Tab = 0x09, Enter = 0x0D, Escape = 0x1B;
constexpr std::int32_t F1 = 0x70;
constexpr std::int32_t Ctrl = 0x10000;
constexpr std::int32_t Code(std::int32_t shortcut) {
    return shortcut & ~Ctrl;
}
constexpr bool WithCtrl(std::int32_t shortcut) {
    return (shortcut & Ctrl) != 0;
}
}  // namespace key

// What a menu item is: a command; a separator line (captioned "-"); or the
// placeholder of a list filled at run time ("-" too), which keeps the list's
// submenu from being empty and shows greyed, choosing nothing.
enum class MenuItemKind { Command, Separator, Placeholder };

class MenuItem {
public:
    MenuItem(std::string name, std::string caption, MenuItemKind kind = MenuItemKind::Command);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return name_; }
    MenuItemKind Kind() const { return kind_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // The key that chooses the item while its form is active (key::F1,
    // key::Ctrl | 'N', ...); 0: none. An item with children may have one too:
    // its OnClick runs then, the submenu aside.
    std::int32_t Shortcut() const { return shortcut_; }
    void SetShortcut(std::int32_t virtualKey) { shortcut_ = virtualKey; }

    MenuItem& AddChild(std::string name, std::string caption, MenuItemKind kind = MenuItemKind::Command);
    MenuItem& AddSeparator(std::string name) {
        return AddChild(std::move(name), "-", MenuItemKind::Separator);
    }
    const std::vector<std::unique_ptr<MenuItem>>& Children() const { return children_; }
    void RemoveChildrenFrom(std::size_t index);

    // Only an enabled command can be chosen; a separator or placeholder does nothing.
    bool Choosable() const { return enabled_ && kind_ == MenuItemKind::Command; }
    void Click() {
        if (Choosable() && OnClick) OnClick();
    }
    std::function<void()> OnClick;

private:
    std::string name_;
    MenuItemKind kind_;
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    std::int32_t shortcut_ = 0;
    std::vector<std::unique_ptr<MenuItem>> children_;
};

enum class BorderStyle { None, FixedSingle, Sizable, FixedToolWindow };

enum class WindowState { Normal, Minimized };

// Who asks a form to close: the user (close box, Alt+F4, the window menu, or a
// command that stands for them) or the program itself, which cannot be refused.
enum class CloseReason { User, Program };

// Who takes a key pressed in a form (Form::RouteKey).
enum class KeyTaker {
    MenuShortcut,    // the menu bar's item whose shortcut the key is
    FocusedControl,  // the control with the focus, which takes the key itself
    Button,          // the button that Enter or Esc presses
    Dialog,          // nobody of the model: Tab, access keys and the like, as in any dialog
};

struct KeyRoute {
    KeyTaker taker = KeyTaker::Dialog;
    MenuItem* item = nullptr;  // MenuShortcut: the item to choose (it may be disabled)
    Button* button = nullptr;  // Button: the button to press
};

class Form {
public:
    Form(Toolkit& toolkit, std::string name, std::string caption, std::int32_t widthTwips,
         std::int32_t heightTwips);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    Toolkit& Kit() const { return toolkit_; }
    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    std::int32_t LeftTwips() const { return leftTwips_; }
    std::int32_t TopTwips() const { return topTwips_; }
    std::int32_t WidthTwips() const { return widthTwips_; }
    std::int32_t HeightTwips() const { return heightTwips_; }
    void Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    // Whether WidthTwips and HeightTwips measure the client area (inside the
    // borders, caption and menu bar) or the whole window.
    bool SizeIsClientArea() const { return sizeIsClient_; }

    BorderStyle Border() const { return border_; }
    bool HasCloseBox() const { return closeBox_; }
    bool HasMinimizeBox() const { return minimizeBox_; }
    bool HasMaximizeBox() const { return maximizeBox_; }
    // A centred form is placed in the middle of the work area, its whole
    // window counted, whenever it is shown from hidden; the model holds that
    // place.
    bool StartsCentred() const { return centred_; }
    bool Topmost() const { return topmost_; }
    void SetTopmost(bool topmost);  // HWND_TOPMOST or HWND_NOTOPMOST, without moving
    bool ShowsInTaskbar() const { return inTaskbar_; }
    std::optional<Colour> BackColour() const { return backColour_; }
    // Layered translucency of the whole window; 255 is opaque.
    std::uint8_t Alpha() const { return alpha_; }
    void SetAlpha(std::uint8_t alpha);
    WindowState State() const { return state_; }
    void SetState(WindowState state);

    const std::vector<Control*>& Controls() const { return controls_; }
    Control* FindControl(const std::string& name) const;
    const std::vector<MenuItem*>& MenuBar() const { return menuBar_; }
    Control* FocusedControl() const { return focused_; }
    // The button Enter presses, as in a dialog: the visible push button with
    // the focus, else the visible default button; nullptr when there is none.
    Button* EnterButton() const;
    // The button Esc presses: the visible cancel button, or nullptr.
    Button* EscapeButton() const;
    // Who takes a key pressed while the form is active, in this order: a menu
    // shortcut wins over every control, as a menu's accelerators do; then the
    // focused control when it takes the key; then Enter presses EnterButton()
    // and Esc EscapeButton(); the rest is left to the system's dialog keys.
    // The toolkit chooses the item or presses the button it is given.
    KeyRoute RouteKey(const KeyPress& press) const;
    // Whether button looks like the default one (the thicker border): the one
    // Enter presses, as in a dialog.
    bool LooksDefault(const Button& button) const { return EnterButton() == &button; }

    bool IsShown() const { return shown_; }
    WindowHandle Window() const { return window_; }  // native window while shown, else 0

    void Load();     // the native window now, hidden, rather than at the first Show
    void Prepare();  // the native window and its controls now, hidden: the first Show then has them
    void Show();
    void Hide();
    void ShowModal();  // returns when the form has been closed
    void Close();      // closes a shown form, ending its modal loop

    // Asks the form to close for reason; returns true when the form agreed and
    // was closed. The close box and Alt+F4 ask with CloseReason::User.
    bool RequestClose(CloseReason reason = CloseReason::User);

    // --- called by the toolkit backend only ---
    void AttachWindow(WindowHandle window, bool shown);
    // The window manager moved or sized the window: the user dragged it, or
    // the system kept it at its least size. The model takes the place.
    void TakePlace(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    // The user minimized or restored the window.
    void TakeState(WindowState state);
    // The window became the active one; byClick: through a mouse click on it.
    void TakeActivation(bool byClick) { OnActivated(byClick); }
    void RegisterTimer(Timer& timer) { timers_.push_back(&timer); }
    void UnregisterTimer(Timer& timer);
    const std::vector<Timer*>& Timers() const { return timers_; }
    void SetFocusedControl(Control* control) { focused_ = control; }
    void Register(Control& control) { controls_.push_back(&control); }

protected:
    void SetBorder(BorderStyle border, bool closeBox, bool minimizeBox, bool maximizeBox);
    void SetCentred(bool centred) { centred_ = centred; }
    void SetSizeIsClientArea(bool client) { sizeIsClient_ = client; }
    void SetShowsInTaskbar(bool inTaskbar) { inTaskbar_ = inTaskbar; }
    void SetBackColour(std::optional<Colour> colour) { backColour_ = colour; }
    void AddMenu(MenuItem& menu) { menuBar_.push_back(&menu); }
    // A close request: true lets the form close. A request with
    // CloseReason::Program closes the form whatever this answers.
    virtual bool OnCloseRequested(CloseReason) { return true; }
    virtual void OnClosed() {}
    // The user minimized or restored the window (State() tells which).
    virtual void OnStateChanged() {}
    // The window manager gave the window another size (TakePlace).
    virtual void OnResized() {}
    // The window became the active one: shown in front, switched to, or
    // clicked (byClick; the click goes on to the control under the mouse).
    virtual void OnActivated(bool /*byClick*/) {}

private:
    void Centre();

    Toolkit& toolkit_;
    std::string name_;
    std::string caption_;
    std::int32_t leftTwips_ = 0;
    std::int32_t topTwips_ = 0;
    std::int32_t widthTwips_;
    std::int32_t heightTwips_;
    BorderStyle border_ = BorderStyle::Sizable;
    bool closeBox_ = true;
    bool minimizeBox_ = true;
    bool maximizeBox_ = true;
    bool centred_ = false;
    bool topmost_ = false;
    bool sizeIsClient_ = false;
    bool inTaskbar_ = true;
    std::optional<Colour> backColour_;
    std::uint8_t alpha_ = 255;
    WindowState state_ = WindowState::Normal;
    std::vector<Timer*> timers_;
    std::vector<Control*> controls_;
    std::vector<MenuItem*> menuBar_;
    Control* focused_ = nullptr;
    bool shown_ = false;
    WindowHandle window_ = 0;
};

// Message box flags and results (the values of MessageBoxA).
namespace mb {
constexpr std::uint32_t Ok = 0x0, OkCancel = 0x1, YesNoCancel = 0x3, YesNo = 0x4, IconError = 0x10,
                        IconQuestion = 0x20, IconWarning = 0x30, IconInformation = 0x40,
                        SecondButtonDefault = 0x100, SystemModal = 0x1000, SetForeground = 0x10000;
constexpr std::int32_t IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7;
// The answer of a box that is never shown to the user: the button that cancels.
constexpr std::int32_t CancellingAnswer(std::uint32_t flags) {
    switch (flags & 0xF) {
        case OkCancel:
        case YesNoCancel:
            return IdCancel;
        case YesNo:
            return IdNo;
        default:
            return IdOk;
    }
}
}  // namespace mb

class Toolkit {
private:
    bool unattended_ = false;

public:
    virtual ~Toolkit() = default;

    // Creates the form's native window, hidden, unless it has one: a window
    // that other programs must find before the form is first shown. Its
    // controls may wait for Prepare or the first Show.
    virtual void Load(Form& form) = 0;
    // Creates the form's native window and its controls, hidden, unless it
    // has them: what its first showing would do, done beforehand.
    virtual void Prepare(Form& form) = 0;
    virtual void Show(Form& form) = 0;
    virtual void Hide(Form& form) = 0;
    virtual void RunModal(Form& form) = 0;  // shows the form and returns when it is closed
    virtual void Close(Form& form) = 0;     // hides it and ends its modal loop
    virtual void FormChanged(Form& form) = 0;
    virtual void ControlChanged(Control& control) = 0;
    virtual void Focus(Control& control) = 0;
    virtual void ShowDropDown(DropDownList& list, bool show) = 0;
    // Posts a window message to the control's own window (PostMessageA); nothing
    // while the form is not shown.
    virtual void PostToControl(Control& control, std::uint32_t message, std::uint64_t wParam,
                               std::int64_t lParam) = 0;
    // The size of the whole window of form, borders, caption and menu bar
    // included: its model size, or that plus the frame when the model size is
    // the client area.
    virtual TwipsSize OuterSize(const Form& form) = 0;
    // The desktop's work area (the screen without the taskbar), in twips.
    virtual TwipsRect WorkArea() = 0;
    // The dots per inch at which forms' twips become the screen's pixels.
    virtual std::int32_t ScreenDpi() = 0;
    // A timer was enabled, disabled or given a new interval (also when its
    // form is not shown: timers tick for hidden forms too).
    virtual void TimerChanged(Timer& timer) = 0;
    virtual void TimerGone(Timer& timer) = 0;  // the timer is being destroyed

    // Blocks until the user answers; returns mb::IdOk, mb::IdYes, ... While
    // unattended, shows nothing and returns the answer that cancels at once.
    virtual std::int32_t ShowMessageBox(const std::string& text, const std::string& title,
                                        std::uint32_t flags) = 0;
    // Pops up the children of menu at the cursor; the chosen item's handler runs
    // before this returns.
    virtual void PopupMenu(Form& owner, MenuItem& menu, const MenuItem* defaultItem) = 0;
    // A balloon tip pointing at the box's caret, with a title and an error
    // icon; it goes at the next key, click or after a few seconds.
    virtual void ShowBalloonTip(TextBox& box, const std::string& title, const std::string& text) = 0;
    // The program ends: every modal form closes and every message box and menu
    // that waits for the user returns, however deeply nested; later ones
    // return at once without waiting (a message box with the answer that
    // cancels: Cancel, else No, else OK).
    virtual void Quit() = 0;

    // Nobody is there to answer (a run that ends by itself): no message box
    // may wait for a person.
    void SetUnattended(bool unattended) { unattended_ = unattended; }
    bool Unattended() const { return unattended_; }

    // Between these two, changes of forms and controls may wait and reach the
    // screen together when the outermost batch ends (or when a form is shown,
    // a modal loop runs or a message box or menu pops up), each form and
    // control once. Batches nest. Use ChangeBatch rather than calling them.
    virtual void BeginChanges() = 0;
    virtual void EndChanges() = 0;
};

// Keeps a batch of changes open for its lifetime (Toolkit::BeginChanges):
// filling a list of thousands of entries then redraws it once, not per entry.
class ChangeBatch {
public:
    explicit ChangeBatch(Toolkit& toolkit) : toolkit_(toolkit) { toolkit_.BeginChanges(); }
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;
    ~ChangeBatch() { toolkit_.EndChanges(); }

private:
    Toolkit& toolkit_;
};

}  // namespace dexlane::ui
