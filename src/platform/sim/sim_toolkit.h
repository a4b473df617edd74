// The form toolkit on the simulated desktop. A form gets a top-level sim
// window of class "DexlaneForm" in Dexlane's own process when first shown;
// hiding it hides that window (it stays in the window list, with the same
// handle when shown again, while Form::Window() is 0), closing destroys it.
// Showing a hidden form activates it. The window follows the model's
// caption, place, topmost flag and window state.
// The test acts as
// the user through Click, Type, PressEnter, ... and scripts what happens
// while a modal form, a message box or a popup menu is up:
//
//   toolkit.OnModal("PasswordWindow", [](ui::Form& form, sim::SimToolkit& kit) {
//       kit.Type(*dynamic_cast<ui::TextBox*>(form.FindControl("passwordBox")), "secret");
//       kit.PressEnter(form);
//   });
//   toolkit.AnswerNextMessageBox(ui::mb::IdYes);
//
// A modal form still open when its script returns, a question without a
// scripted answer, or a popup menu without a scripted choice throws
// std::logic_error: a test never hangs.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pending_changes.h"
#include "platform/sim/sim_desktop.h"
#include "platform/ui.h"

namespace dexlane::sim {

struct MessageBoxCall {
    std::string text;
    std::string title;
    std::uint32_t flags = 0;
    std::int32_t answer = 0;
    Tick time = 0;
};

struct PopupMenuCall {
    std::string form;
    std::string menu;
    std::string defaultItem;  // name, "" when none
    std::string chosen;       // name, "" when dismissed
};

class SimToolkit : public ui::Toolkit {
public:
    using ModalScript = std::function<void(ui::Form&, SimToolkit&)>;
    // Answers a message box while it is up; may act as the user first.
    using MessageBoxScript = std::function<std::int32_t(const MessageBoxCall&)>;
    // Chooses an item of the popped-up menu by name ("" dismisses the menu).
    using PopupScript = std::function<std::string(const ui::MenuItem& menu)>;

    explicit SimToolkit(SimDesktop& desktop);

    // ===== ui::Toolkit =====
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
    // Logged as a PostMessage entry: the form's window, numbers message,
    // wParam, lParam, text "Form.control".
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
    bool Quitting() const { return quitting_; }
    // Held back as the Win32 toolkit holds them: until the outermost batch
    // ends, a form is shown, a modal loop runs, or a message box or menu pops up.
    void BeginChanges() override;
    void EndChanges() override;

    // ===== Scripts =====
    void OnModal(const std::string& formName, ModalScript script);  // runs for every showing
    void AnswerNextMessageBox(std::int32_t answer);
    void AnswerNextMessageBoxWith(MessageBoxScript script);
    void ChooseNextPopupItem(const std::string& itemName);
    void DismissNextPopupMenu() { ChooseNextPopupItem(""); }
    void ChooseNextPopupItemWith(PopupScript script);

    // ===== The user's acts on shown forms =====
    // Acting on a form that is not shown, on a form disabled by a modal form
    // shown after it, or on a hidden control throws std::logic_error; a
    // disabled control ignores the act, as on screen.
    void Click(ui::Button& button);
    void Click(ui::CheckBox& box);
    // Replaces the selection; characters the box's rule refuses are left out,
    // and the box shows its balloon tip.
    void Type(ui::TextBox& box, const std::string& text);
    // A click on an entry of the list (which closes the list part), or an
    // arrow key on the closed list: the entry is picked.
    void ChooseListItem(ui::DropDownList& list, std::int32_t index);
    // The list part opens, as by a click on the arrow or Alt+Down.
    void OpenDropDown(ui::DropDownList& list);
    void ChooseMenu(ui::MenuItem& item);  // a menu bar item of a shown form
    // A key pressed in the active form, routed by the form (Form::RouteKey):
    // a menu shortcut, the focused control (a grid; an open list, which Enter
    // and Esc close), or Enter's and Esc's button, which is clicked.
    void PressKey(ui::Form& form, std::int32_t keyCode);
    void PressEnter(ui::Form& form);
    void PressEscape(ui::Form& form);
    bool ClickCloseBox(ui::Form& form);   // true when the form agreed and closed
    void Minimize(ui::Form& form);        // the title bar's minimize button
    void Restore(ui::Form& form);         // the taskbar button of a minimized form
    // The form comes in front: switched to, or byClick through a click on it
    // (which a test then goes on with, e.g. as Click on a button).
    void Activate(ui::Form& form, bool byClick = false);
    // The grid under the mouse, as Grid::UserMouseDown and the others take it.
    void MouseDown(ui::Grid& grid, std::int32_t row, std::int32_t col, std::int32_t button = ui::mouse::Left);
    void DoubleClick(ui::Grid& grid, std::int32_t row, std::int32_t col);
    // The mouse moves over a cell; with the left button held it drags the
    // selection's far row there.
    void MouseMove(ui::Grid& grid, std::int32_t row, std::int32_t col, bool leftHeld = false);
    // A key pressed with the focus in the grid; the arrow keys, Home, End and
    // the page keys move the current cell first.
    void PressKey(ui::Grid& grid, std::int32_t keyCode);
    // Characters typed with the focus in the grid, each at the time it is now.
    void Type(ui::Grid& grid, const std::string& text);
    // How many rows below the headers the grid shows at once.
    static std::int32_t RowsShown(const ui::Grid& grid);

    // ===== What happened =====
    const std::vector<MessageBoxCall>& MessageBoxes() const { return messageBoxes_; }
    const std::vector<PopupMenuCall>& PopupMenus() const { return popupMenus_; }
    struct BalloonTipCall {
        std::string box;  // "Form.control"
        std::string title;
        std::string text;
    };
    const std::vector<BalloonTipCall>& BalloonTips() const { return balloonTips_; }
    std::size_t PendingMessageBoxAnswers() const { return answers_.size(); }
    const std::vector<std::string>& ShownForms() const { return shownForms_; }  // names, in order of showing
    // When the form was first prepared or shown, which on Windows builds its
    // controls; nothing while it has been neither.
    std::optional<Tick> PreparedAt(const ui::Form& form) const;
    // The model's place of each form as it was shown, in the order of ShownForms.
    const std::vector<ui::TwipsRect>& ShownPlaces() const { return shownPlaces_; }
    bool IsModalRunning(const ui::Form& form) const;
    // Whether the list part is open: opened by ShowDropDown or the user,
    // closed by ShowDropDown, a choice, Enter or Esc; nullopt if it never opened.
    std::optional<bool> DropDownShown(const ui::DropDownList& list) const;
    // How often a change of the control reached the screen (one redraw each).
    std::size_t Redraws(const ui::Control& control) const;
    // The frame the simulated window manager puts around a form whose size is
    // its client area, in pixels: borders, caption and menu bar together.
    struct Frame {
        std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    Frame FrameOf(const ui::Form& form) const;

private:
    void SyncPending();
    void RequireActable(const ui::Control& control, const char* act) const;
    void RequireActable(const ui::Form& form, const char* act) const;
    WindowHandle CreateWindowFor(ui::Form& form, bool visible = true);
    Rect PixelRectOf(const ui::Form& form);
    static std::string PathOf(const ui::Control& control);
    void ScheduleTick(ui::Timer& timer);
    void UserAct(const ui::Control& control, const std::string& act, std::vector<std::int64_t> numbers = {});

    SimDesktop& desktop_;
    std::map<std::string, ModalScript> modalScripts_;
    std::deque<MessageBoxScript> answers_;
    std::deque<PopupScript> popupChoices_;
    std::vector<MessageBoxCall> messageBoxes_;
    std::vector<PopupMenuCall> popupMenus_;
    std::vector<BalloonTipCall> balloonTips_;
    std::vector<std::string> shownForms_;
    std::vector<ui::TwipsRect> shownPlaces_;
    std::map<const ui::Form*, Tick> prepared_;
    struct Modal {
        ui::Form* form;
        std::uint64_t shownAt;
    };
    std::vector<Modal> modalStack_;
    bool quitting_ = false;
    std::map<const ui::Form*, std::uint64_t> shownAt_;  // when each form was last shown
    std::uint64_t showCount_ = 0;
    std::map<const ui::Form*, WindowHandle> windows_;  // kept while a form is hidden
    std::map<const ui::DropDownList*, bool> dropDowns_;
    std::map<const ui::Control*, std::size_t> redraws_;
    ui::PendingChanges pending_;
    std::map<const ui::Timer*, std::uint64_t> timerGenerations_;  // a changed timer drops its old ticks
    std::uint64_t nextTimerGeneration_ = 0;
    // Expires with the toolkit: a tick still queued on the desktop, which
    // outlives it (a program ended mid-recording), then finds nobody to call.
    std::shared_ptr<const bool> lifetime_ = std::make_shared<const bool>(true);
};

}  // namespace dexlane::sim
