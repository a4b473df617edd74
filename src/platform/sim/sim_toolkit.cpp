#include "platform/sim/sim_toolkit.h"

#include <algorithm>
#include <stdexcept>

#include "platform/unicode_text.h"

namespace dexlane::sim {

namespace {

// The answers a message box with these buttons can give.
bool AnswerFits(std::uint32_t flags, std::int32_t answer) {
    switch (flags & 0xF) {
        case ui::mb::Ok:
            return answer == ui::mb::IdOk;
        case ui::mb::OkCancel:
            return answer == ui::mb::IdOk || answer == ui::mb::IdCancel;
        case 0x2:
            return answer >= 3 && answer <= 5;  // abort, retry, ignore
        case ui::mb::YesNoCancel:
            return answer == ui::mb::IdYes || answer == ui::mb::IdNo || answer == ui::mb::IdCancel;
        case ui::mb::YesNo:
            return answer == ui::mb::IdYes || answer == ui::mb::IdNo;
        case 0x5:
            return answer == 4 || answer == ui::mb::IdCancel;  // retry, cancel
        default:
            return true;
    }
}

ui::MenuItem* FindVisibleItem(const ui::MenuItem& menu, const std::string& name) {
    for (const auto& child : menu.Children()) {
        if (!child->Visible()) continue;
        if (child->Name() == name) return child.get();
        if (auto* found = FindVisibleItem(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

SimToolkit::SimToolkit(SimDesktop& desktop) : desktop_(desktop) {}

std::string SimToolkit::PathOf(const ui::Control& control) {
    return control.Owner().Name() + "." + control.Name();
}

SimToolkit::Frame SimToolkit::FrameOf(const ui::Form& form) const {
    if (!form.SizeIsClientArea() || form.Border() == ui::BorderStyle::None) return {};
    constexpr std::int32_t kBorder = 3, kCaption = 19, kToolCaption = 16, kMenuBar = 19;
    const bool menuBar = std::any_of(form.MenuBar().begin(), form.MenuBar().end(),
                                     [](const ui::MenuItem* menu) { return menu->Visible(); });
    const std::int32_t caption = form.Border() == ui::BorderStyle::FixedToolWindow ? kToolCaption : kCaption;
    return {kBorder, kBorder + caption + (menuBar ? kMenuBar : 0), kBorder, kBorder};
}

// Each of the place and the size is turned into pixels on its own, as the
// Windows toolkit does.
Rect SimToolkit::PixelRectOf(const ui::Form& form) {
    const std::int32_t dpi = desktop_.SystemDpi();
    const Frame frame = FrameOf(form);
    const std::int32_t width = ui::TwipsToPixels(form.WidthTwips(), dpi) + frame.left + frame.right;
    const std::int32_t height = ui::TwipsToPixels(form.HeightTwips(), dpi) + frame.top + frame.bottom;
    const std::int32_t left = ui::TwipsToPixels(form.LeftTwips(), dpi), top = ui::TwipsToPixels(form.TopTwips(), dpi);
    return {left, top, left + width, top + height};
}

// ===== Showing and hiding =====

WindowHandle SimToolkit::CreateWindowFor(ui::Form& form, bool visible) {
    WindowSpec details;
    details.visible = visible;
    details.caption = form.Caption();
    details.className = "DexlaneForm";
    details.rect = PixelRectOf(form);
    details.process = desktop_.CurrentProcess();
    details.topmost = form.Topmost();
    const WindowHandle window = desktop_.CreateTopLevelWindow(details);
    windows_[&form] = window;
    return window;
}

void SimToolkit::Load(ui::Form& form) {
    const auto known = windows_.find(&form);
    if (known != windows_.end() && desktop_.IsWindowAlive(known->second)) return;
    CreateWindowFor(form, false);
}

void SimToolkit::Prepare(ui::Form& form) {
    Load(form);
    prepared_.try_emplace(&form, desktop_.Now());
}

std::optional<Tick> SimToolkit::PreparedAt(const ui::Form& form) const {
    const auto it = prepared_.find(&form);
    return it == prepared_.end() ? std::nullopt : std::optional<Tick>(it->second);
}

void SimToolkit::Show(ui::Form& form) {
    SyncPending();
    prepared_.try_emplace(&form, desktop_.Now());
    const auto known = windows_.find(&form);
    WindowHandle window = known == windows_.end() ? 0 : known->second;
    if (window != 0 && desktop_.IsWindowAlive(window)) {
        desktop_.SetVisible(window, true, true);
    } else {
        window = CreateWindowFor(form);
    }
    if (!form.IsShown()) {
        desktop_.Log().Record(desktop_.Now(), EntryKind::ShowForm, window, {}, form.Name());
        shownForms_.push_back(form.Name());
        shownPlaces_.push_back({form.LeftTwips(), form.TopTwips(), form.WidthTwips(), form.HeightTwips()});
        shownAt_[&form] = ++showCount_;
    }
    const bool activated = !form.IsShown();
    form.AttachWindow(window, true);
    FormChanged(form);  // the model may have changed while the form was hidden
    if (activated) form.TakeActivation(false);
}

void SimToolkit::Hide(ui::Form& form) {
    if (!form.IsShown()) return;
    const WindowHandle window = form.Window();
    desktop_.Log().Record(desktop_.Now(), EntryKind::HideForm, window, {}, form.Name());
    form.AttachWindow(0, false);
    desktop_.SetVisible(window, false);
}

void SimToolkit::Close(ui::Form& form) {
    const auto known = windows_.find(&form);
    if (known == windows_.end()) return;
    desktop_.Log().Record(desktop_.Now(), EntryKind::CloseForm, known->second, {}, form.Name());
    form.AttachWindow(0, false);
    desktop_.DestroyWindow(known->second);
    windows_.erase(known);
}

void SimToolkit::RunModal(ui::Form& form) {
    SyncPending();
    if (quitting_) return;  // the program has ended: nobody answers
    const auto script = modalScripts_.find(form.Name());
    if (script == modalScripts_.end())
        throw std::logic_error("RunModal: no script for the modal form " + form.Name());
    Show(form);
    modalStack_.push_back({&form, shownAt_[&form]});
    struct PopOnExit {
        std::vector<Modal>& stack;
        ~PopOnExit() { stack.pop_back(); }
    } popOnExit{modalStack_};
    desktop_.PumpMessages();  // the modal loop runs what is due before the user acts
    script->second(form, *this);
    if (quitting_) return;  // Quit closed it
    if (form.IsShown()) {
        Close(form);
        throw std::logic_error("RunModal: the form " + form.Name() + " is still open when its script ends");
    }
}

bool SimToolkit::IsModalRunning(const ui::Form& form) const {
    return std::any_of(modalStack_.begin(), modalStack_.end(),
                       [&](const Modal& m) { return m.form == &form; });
}

void SimToolkit::FormChanged(ui::Form& form) {
    if (pending_.Open()) return pending_.Note(form);
    if (!form.IsShown() || !desktop_.IsWindowAlive(form.Window())) return;
    const WindowHandle window = form.Window();
    if (desktop_.Caption(window, 1 << 16) != form.Caption()) desktop_.SetCaptionNow(window, form.Caption());
    const Rect rect = PixelRectOf(form);
    const bool minimized = desktop_.IsMinimized(window);
    if (!minimized && desktop_.WindowRect(window) != rect) desktop_.PlaceWindow(window, rect);
    if (minimized != (form.State() == ui::WindowState::Minimized))
        desktop_.SendSystemCommand(window, minimized ? sc::Restore : sc::Minimize);
    desktop_.SetTopmost(window, form.Topmost());
}

ui::TwipsSize SimToolkit::OuterSize(const ui::Form& form) {
    const Frame frame = FrameOf(form);
    const std::int32_t dpi = desktop_.SystemDpi();
    return {form.WidthTwips() + ui::PixelsToTwips(frame.left + frame.right, dpi),
            form.HeightTwips() + ui::PixelsToTwips(frame.top + frame.bottom, dpi)};
}

ui::TwipsRect SimToolkit::WorkArea() {
    const Rect area = desktop_.WorkArea();
    const std::int32_t dpi = desktop_.SystemDpi();
    return {ui::PixelsToTwips(area.left, dpi), ui::PixelsToTwips(area.top, dpi), ui::PixelsToTwips(area.Width(), dpi),
            ui::PixelsToTwips(area.Height(), dpi)};
}

std::int32_t SimToolkit::ScreenDpi() {
    return desktop_.SystemDpi();
}

void SimToolkit::PostToControl(ui::Control& control, std::uint32_t message, std::uint64_t wParam,
                               std::int64_t lParam) {
    if (!control.Owner().IsShown()) return;
    desktop_.Log().Record(desktop_.Now(), EntryKind::PostMessage, control.Owner().Window(),
                          {message, static_cast<std::int64_t>(wParam), lParam}, PathOf(control));
}

void SimToolkit::ControlChanged(ui::Control& control) {
    if (pending_.Open()) return pending_.Note(control);
    // The form model is what tests read; the simulated window draws nothing, but counts.
    ++redraws_[&control];
}

void SimToolkit::BeginChanges() {
    pending_.Begin();
}

void SimToolkit::EndChanges() {
    if (pending_.End()) SyncPending();
}

void SimToolkit::SyncPending() {
    pending_.Flush([this](ui::Form& form) { FormChanged(form); },
                   [this](ui::Control& control) { ControlChanged(control); });
}

std::size_t SimToolkit::Redraws(const ui::Control& control) const {
    const auto it = redraws_.find(&control);
    return it == redraws_.end() ? 0 : it->second;
}

void SimToolkit::Focus(ui::Control& control) {
    desktop_.Log().Record(desktop_.Now(), EntryKind::Focus, control.Owner().Window(), {}, PathOf(control));
}

void SimToolkit::ShowDropDown(ui::DropDownList& list, bool show) {
    desktop_.Log().Record(desktop_.Now(), EntryKind::Focus, list.Owner().Window(), {show ? 1 : 0},
                          "ShowDropDown " + PathOf(list));
    dropDowns_[&list] = show;
}

std::optional<bool> SimToolkit::DropDownShown(const ui::DropDownList& list) const {
    const auto found = dropDowns_.find(&list);
    return found == dropDowns_.end() ? std::nullopt : std::optional<bool>(found->second);
}

// ===== Timers =====

void SimToolkit::TimerChanged(ui::Timer& timer) {
    timerGenerations_[&timer] = ++nextTimerGeneration_;
    if (timer.Enabled() && timer.Interval() > 0) ScheduleTick(timer);
}

void SimToolkit::TimerGone(ui::Timer& timer) {
    timerGenerations_.erase(&timer);
}

void SimToolkit::ScheduleTick(ui::Timer& timer) {
    const std::uint64_t generation = timerGenerations_[&timer];
    desktop_.After(timer.Interval(), [this, &timer, generation, lifetime = std::weak_ptr(lifetime_)] {
        if (lifetime.expired()) return;
        const auto alive = timerGenerations_.find(&timer);
        if (alive == timerGenerations_.end() || alive->second != generation) return;
        if (timer.OnTimer) timer.OnTimer();
        // A handler that changed the timer has scheduled its own next tick.
        const auto still = timerGenerations_.find(&timer);
        if (still != timerGenerations_.end() && still->second == generation && timer.Enabled())
            ScheduleTick(timer);
    });
}

// ===== Message boxes and popup menus =====

std::int32_t SimToolkit::ShowMessageBox(const std::string& text, const std::string& title,
                                        std::uint32_t flags) {
    if (Unattended()) return ui::mb::CancellingAnswer(flags);
    SyncPending();
    desktop_.Log().Record(desktop_.Now(), EntryKind::MessageBox, 0, {flags}, title + ": " + text);
    MessageBoxCall call{text, title, flags, 0, desktop_.Now()};
    desktop_.PumpMessages();  // a message box runs a modal loop of its own
    if (quitting_) {
        call.answer = ui::mb::CancellingAnswer(flags);
    } else if (!answers_.empty()) {
        const MessageBoxScript script = std::move(answers_.front());
        answers_.pop_front();
        call.answer = script(call);
    } else if ((flags & 0xF) == ui::mb::Ok) {
        call.answer = ui::mb::IdOk;
    } else {
        throw std::logic_error("MessageBox: no scripted answer for \"" + title + ": " + text + "\"");
    }
    if (!AnswerFits(flags, call.answer))
        throw std::logic_error("MessageBox: the answer " + std::to_string(call.answer) +
                               " is not one of the buttons of \"" + title + ": " + text + "\"");
    messageBoxes_.push_back(call);
    return call.answer;
}

void SimToolkit::ShowBalloonTip(ui::TextBox& box, const std::string& title, const std::string& text) {
    balloonTips_.push_back({PathOf(box), title, text});
}

void SimToolkit::Quit() {
    quitting_ = true;
    for (auto modal = modalStack_.rbegin(); modal != modalStack_.rend(); ++modal)
        if (modal->form->IsShown()) Close(*modal->form);
}

void SimToolkit::PopupMenu(ui::Form& owner, ui::MenuItem& menu, const ui::MenuItem* defaultItem) {
    SyncPending();
    if (quitting_) return;
    desktop_.Log().Record(desktop_.Now(), EntryKind::PopupMenu, owner.Window(), {},
                          owner.Name() + "." + menu.Name());
    if (popupChoices_.empty())
        throw std::logic_error("PopupMenu: no scripted choice for the menu " + menu.Name());
    const PopupScript script = std::move(popupChoices_.front());
    popupChoices_.pop_front();
    // The menu's own window (class "#32768") lives while the menu is open; the
    // chosen item's command runs after it has gone, as on Windows.
    const WindowHandle menuWindow = desktop_.CreateTopLevelWindow({.className = "#32768",
                                                                   .process = desktop_.CurrentProcess(),
                                                                   .takesForeground = false,
                                                                   .topmost = true});
    PopupMenuCall call{owner.Name(), menu.Name(), defaultItem != nullptr ? defaultItem->Name() : "",
                       script(menu)};
    desktop_.DestroyWindow(menuWindow);
    ui::MenuItem* chosen = nullptr;
    if (!call.chosen.empty() && (chosen = FindVisibleItem(menu, call.chosen)) == nullptr)
        throw std::logic_error("PopupMenu: the menu " + menu.Name() + " shows no item " + call.chosen);
    if (chosen != nullptr && !chosen->Choosable()) call.chosen.clear();  // a greyed item cannot be chosen
    popupMenus_.push_back(call);
    if (chosen != nullptr) chosen->Click();
}

void SimToolkit::OnModal(const std::string& formName, ModalScript script) {
    modalScripts_[formName] = std::move(script);
}

void SimToolkit::AnswerNextMessageBox(std::int32_t answer) {
    answers_.push_back([answer](const MessageBoxCall&) { return answer; });
}

void SimToolkit::AnswerNextMessageBoxWith(MessageBoxScript script) {
    answers_.push_back(std::move(script));
}

void SimToolkit::ChooseNextPopupItem(const std::string& itemName) {
    popupChoices_.push_back([itemName](const ui::MenuItem&) { return itemName; });
}

void SimToolkit::ChooseNextPopupItemWith(PopupScript script) {
    popupChoices_.push_back(std::move(script));
}

// ===== The user's acts =====

void SimToolkit::RequireActable(const ui::Form& form, const char* act) const {
    const std::string what = std::string(act) + " on " + form.Name();
    if (desktop_.InChange())
        throw std::logic_error(what + ": Dexlane's forms are used from At/After, not from a ChangeAt script");
    if (!form.IsShown()) throw std::logic_error(what + ": the form is not shown");
    const auto shown = shownAt_.find(&form);
    if (!modalStack_.empty() && (shown == shownAt_.end() || shown->second < modalStack_.back().shownAt))
        throw std::logic_error(what + ": the modal form " + modalStack_.back().form->Name() + " disables it");
}

void SimToolkit::RequireActable(const ui::Control& control, const char* act) const {
    RequireActable(control.Owner(), act);
    if (!control.Visible())
        throw std::logic_error(std::string(act) + " " + PathOf(control) + ": the control is hidden");
}

void SimToolkit::Click(ui::Button& button) {
    RequireActable(button, "Click");
    desktop_.Log().Record(desktop_.Now(), EntryKind::UserAction, button.Owner().Window(), {},
                          "Click " + PathOf(button));
    if (!button.Enabled()) return;
    button.Owner().SetFocusedControl(&button);
    button.Click();
    desktop_.PumpMessages();
}

void SimToolkit::Click(ui::CheckBox& box) {
    RequireActable(box, "Click");
    desktop_.Log().Record(desktop_.Now(), EntryKind::UserAction, box.Owner().Window(), {},
                          "Click " + PathOf(box));
    if (!box.Enabled()) return;
    box.Owner().SetFocusedControl(&box);
    box.Click();
    desktop_.PumpMessages();
}

void SimToolkit::Type(ui::TextBox& box, const std::string& typed) {
    RequireActable(box, "Type");
    // A password box shows what it is given as its password character, and so does the log.
    const std::string shown = box.PasswordChar() == 0 ? typed : std::string(typed.size(), box.PasswordChar());
    desktop_.Log().Record(desktop_.Now(), EntryKind::UserAction, box.Owner().Window(), {},
                          "Type " + PathOf(box) + " " + shown);
    if (!box.Enabled() || box.ReadOnly()) return;
    box.Owner().SetFocusedControl(&box);
    const std::string text = box.Admitted(typed);
    if (text != typed) box.ShowRefusal();
    const std::string& old = box.Text();
    // Text set by the program leaves the caret where it was, as far as the text goes.
    const auto start = std::min(static_cast<std::size_t>(box.SelectionStart()), old.size());
    const auto length = std::min(static_cast<std::size_t>(box.SelectionLength()), old.size() - start);
    const std::string tail = old.substr(start + length);
    box.TakeUserText(old.substr(0, start) + text + tail);
    if (!tail.empty())
        box.Select(static_cast<std::int32_t>(start + text.size()), 0);  // caret after the typed text
    desktop_.PumpMessages();
}

void SimToolkit::ChooseListItem(ui::DropDownList& list, std::int32_t index) {
    RequireActable(list, "Choose");
    if (index < 0 || index >= static_cast<std::int32_t>(list.Items().size()))
        throw std::logic_error("Choose " + PathOf(list) + ": there is no entry " + std::to_string(index));
    desktop_.Log().Record(desktop_.Now(), EntryKind::UserAction, list.Owner().Window(), {index},
                          "Choose " + PathOf(list));
    if (!list.Enabled()) return;
    list.Owner().SetFocusedControl(&list);
    dropDowns_[&list] = false;  // a click on an entry closes the list
    list.SetListIndex(index);
    if (list.OnClick) list.OnClick();
    desktop_.PumpMessages();
}

void SimToolkit::OpenDropDown(ui::DropDownList& list) {
    UserAct(list, "OpenDropDown");
    if (!list.Enabled()) return;
    list.Owner().SetFocusedControl(&list);
    dropDowns_[&list] = true;
    desktop_.PumpMessages();
}

void SimToolkit::ChooseMenu(ui::MenuItem& item) {
    if (!item.Visible()) throw std::logic_error("ChooseMenu " + item.Name() + ": the item is hidden");
    desktop_.Log().Record(desktop_.Now(), EntryKind::UserAction, 0, {}, "Menu " + item.Name());
    item.Click();
    desktop_.PumpMessages();
}

void SimToolkit::PressEnter(ui::Form& form) { PressKey(form, ui::key::Enter); }

void SimToolkit::PressEscape(ui::Form& form) { PressKey(form, ui::key::Escape); }

void SimToolkit::PressKey(ui::Form& form, std::int32_t keyCode) {
    RequireActable(form, "PressKey");
    desktop_.Log().Record(desktop_.Now(), EntryKind::UserAction, form.Window(), {keyCode},
                          "PressKey " + form.Name());
    ui::Control* focused = form.FocusedControl();
    auto* list = dynamic_cast<ui::DropDownList*>(focused);
    const bool dropped = list != nullptr && DropDownShown(*list).value_or(false);
    const ui::KeyRoute route = form.RouteKey({keyCode, dropped});
    switch (route.taker) {
        case ui::KeyTaker::MenuShortcut:
            route.item->Click();
            break;
        case ui::KeyTaker::Button:
            Click(*route.button);
            return;
        case ui::KeyTaker::FocusedControl:
            if (auto* grid = dynamic_cast<ui::Grid*>(focused); grid != nullptr && grid->Enabled())
                grid->UserKeyDown(keyCode, RowsShown(*grid));
            if (dropped) dropDowns_[list] = false;  // Enter keeps the entry picked, Esc the one before
            break;
        case ui::KeyTaker::Dialog:
            break;
    }
    desktop_.PumpMessages();
}

bool SimToolkit::ClickCloseBox(ui::Form& form) {
    RequireActable(form, "ClickCloseBox");
    desktop_.Log().Record(desktop_.Now(), EntryKind::UserAction, form.Window(), {},
                          "CloseBox " + form.Name());
    const bool closed = form.RequestClose();
    desktop_.PumpMessages();
    return closed;
}

void SimToolkit::Minimize(ui::Form& form) {
    RequireActable(form, "Minimize");
    desktop_.Log().Record(desktop_.Now(), EntryKind::UserAction, form.Window(), {},
                          "Minimize " + form.Name());
    desktop_.MinimizeByUser(form.Window());
    form.TakeState(ui::WindowState::Minimized);
    desktop_.PumpMessages();
}

void SimToolkit::Restore(ui::Form& form) {
    desktop_.Log().Record(desktop_.Now(), EntryKind::UserAction, form.Window(), {}, "Restore " + form.Name());
    desktop_.RestoreByUser(form.Window());
    form.TakeState(ui::WindowState::Normal);
    desktop_.PumpMessages();
}

void SimToolkit::Activate(ui::Form& form, bool byClick) {
    RequireActable(form, "Activate");
    desktop_.Log().Record(desktop_.Now(), EntryKind::UserAction, form.Window(), {byClick ? 1 : 0},
                          "Activate " + form.Name());
    desktop_.SetForegroundByUser(form.Window());
    form.TakeActivation(byClick);
    desktop_.PumpMessages();
}

void SimToolkit::UserAct(const ui::Control& control, const std::string& act,
                         std::vector<std::int64_t> numbers) {
    RequireActable(control, act.c_str());
    desktop_.Log().Record(desktop_.Now(), EntryKind::UserAction, control.Owner().Window(), std::move(numbers),
                          act + " " + PathOf(control));
}

void SimToolkit::MouseDown(ui::Grid& grid, std::int32_t row, std::int32_t col, std::int32_t button) {
    UserAct(grid, "MouseDown", {row, col, button});
    if (!grid.Enabled()) return;
    grid.Owner().SetFocusedControl(&grid);
    grid.UserMouseDown(row, col, button);
    desktop_.PumpMessages();
}

void SimToolkit::DoubleClick(ui::Grid& grid, std::int32_t row, std::int32_t col) {
    MouseDown(grid, row, col);
    UserAct(grid, "DoubleClick", {row, col});
    if (!grid.Enabled()) return;
    grid.UserDoubleClick();
    desktop_.PumpMessages();
}

void SimToolkit::MouseMove(ui::Grid& grid, std::int32_t row, std::int32_t col, bool leftHeld) {
    UserAct(grid, "MouseMove", {row, col});
    if (!grid.Enabled()) return;
    grid.UserMouseMove(row, col, leftHeld);
    desktop_.PumpMessages();
}

std::int32_t SimToolkit::RowsShown(const ui::Grid& grid) {
    constexpr std::int32_t kRowTwips = 240;  // 16 pixels, as the Win32 grid's rows at 96 dpi
    return std::max(grid.Bounds().height / kRowTwips - grid.FixedRows(), 1);
}

void SimToolkit::Type(ui::Grid& grid, const std::string& text) {
    UserAct(grid, "Type " + text);
    if (!grid.Enabled()) return;
    grid.Owner().SetFocusedControl(&grid);
    for (const std::string_view character : Utf8Characters(text)) grid.UserTypes(character, desktop_.Now());
    desktop_.PumpMessages();
}

void SimToolkit::PressKey(ui::Grid& grid, std::int32_t keyCode) {
    RequireActable(grid, "PressKey");
    grid.Owner().SetFocusedControl(&grid);
    PressKey(grid.Owner(), keyCode);
}

}  // namespace dexlane::sim
