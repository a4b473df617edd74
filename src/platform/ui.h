// The form toolkit. A form is a model: it holds its controls with the
// properties the program sets (caption, enabled, visible, text, position and
// size in twips, ...) and its event handlers. A Toolkit backend shows, hides
// and runs forms modally, keeps the native window in step with the model, and
// routes the user's actions back to the handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace dexlane::ui {

class Form;
class Toolkit;

struct TwipsRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

enum class ControlKind { Button, Label, TextBox, CheckBox, DropDownList, Grid, Image };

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

    void Focus();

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
};

class Label : public Control {
public:
    Label(Form& owner, std::string name, TwipsRect bounds, std::string text);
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

private:
    bool isDefault_ = false;
    bool isCancel_ = false;
};

class TextBox : public Control {
public:
    TextBox(Form& owner, std::string name, TwipsRect bounds);
    char PasswordChar() const { return passwordChar_; }  // 0: characters shown as typed
    void SetPasswordChar(char c);
    std::int32_t SelectionStart() const { return selStart_; }
    std::int32_t SelectionLength() const { return selLength_; }
    void Select(std::int32_t start, std::int32_t length);
    void SelectAll() { Select(0, static_cast<std::int32_t>(Text().size())); }
    // The backend reports what the user typed; the model takes it without echo.
    void TakeUserText(std::string text);

private:
    char passwordChar_ = 0;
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
    void ClearSelection();  // no entry selected, empty text
    std::function<void()> OnClick;  // the user picked an entry

private:
    std::vector<std::string> items_;
    std::int32_t listIndex_ = -1;
};

class MenuItem {
public:
    MenuItem(std::string name, std::string caption);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    MenuItem& AddChild(std::string name, std::string caption);
    const std::vector<std::unique_ptr<MenuItem>>& Children() const { return children_; }
    void RemoveChildrenFrom(std::size_t index);

    void Click() { if (enabled_ && OnClick) OnClick(); }
    std::function<void()> OnClick;

private:
    std::string name_;
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    std::vector<std::unique_ptr<MenuItem>> children_;
};

enum class BorderStyle { None, FixedSingle, Sizable, FixedToolWindow };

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

    BorderStyle Border() const { return border_; }
    bool HasCloseBox() const { return closeBox_; }
    bool HasMinimizeBox() const { return minimizeBox_; }
    bool HasMaximizeBox() const { return maximizeBox_; }
    bool StartsCentred() const { return centred_; }
    bool Topmost() const { return topmost_; }

    const std::vector<Control*>& Controls() const { return controls_; }
    Control* FindControl(const std::string& name) const;
    const std::vector<MenuItem*>& MenuBar() const { return menuBar_; }
    Control* FocusedControl() const { return focused_; }

    bool IsShown() const { return shown_; }
    WindowHandle Window() const { return window_; }  // native window while shown, else 0

    void Show();
    void Hide();
    void ShowModal();  // returns when the form has been closed
    void Close();      // closes a shown form, ending its modal loop

    // The user asks to close the form (close box, Alt+F4). Returns true when the
    // form agreed and was closed.
    bool RequestClose();

    // --- called by the toolkit backend only ---
    void AttachWindow(WindowHandle window, bool shown);
    void SetFocusedControl(Control* control) { focused_ = control; }
    void Register(Control& control) { controls_.push_back(&control); }

protected:
    void SetBorder(BorderStyle border, bool closeBox, bool minimizeBox, bool maximizeBox);
    void SetCentred(bool centred) { centred_ = centred; }
    void SetTopmost(bool topmost) { topmost_ = topmost; }
    void AddMenu(MenuItem& menu) { menuBar_.push_back(&menu); }
    // Close box or Alt+F4: true lets the form close.
    virtual bool OnCloseRequested() { return true; }
    virtual void OnClosed() {}

private:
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
    std::vector<Control*> controls_;
    std::vector<MenuItem*> menuBar_;
    Control* focused_ = nullptr;
    bool shown_ = false;
    WindowHandle window_ = 0;
};

// Message box flags and results (the values of MessageBoxA).
namespace mb {
constexpr std::uint32_t Ok = 0x0, OkCancel = 0x1, YesNoCancel = 0x3, YesNo = 0x4,
                        IconError = 0x10, IconQuestion = 0x20, IconWarning = 0x30,
                        IconInformation = 0x40, SystemModal = 0x1000, SetForeground = 0x10000;
constexpr std::int32_t IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7;
}  // namespace mb

class Toolkit {
public:
    virtual ~Toolkit() = default;

    virtual void Show(Form& form) = 0;
    virtual void Hide(Form& form) = 0;
    virtual void RunModal(Form& form) = 0;  // shows the form and returns when it is closed
    virtual void Close(Form& form) = 0;     // hides it and ends its modal loop
    virtual void FormChanged(Form& form) = 0;
    virtual void ControlChanged(Control& control) = 0;
    virtual void Focus(Control& control) = 0;

    // Blocks until the user answers; returns mb::IdOk, mb::IdYes, ...
    virtual std::int32_t ShowMessageBox(const std::string& text, const std::string& title,
                                    std::uint32_t flags) = 0;
    // Pops up the children of menu at the cursor; the chosen item's handler runs
    // before this returns.
    virtual void PopupMenu(Form& owner, MenuItem& menu, const MenuItem* defaultItem) = 0;
};

}  // namespace dexlane::ui
