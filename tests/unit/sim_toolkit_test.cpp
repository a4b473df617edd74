// The simulated toolkit: forms as windows of Dexlane's process, modal
// scripts, message-box answers, popup menus and the user's acts on controls.
#include "platform/sim/sim_toolkit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace dexlane::sim {
namespace {

// A password dialog of the usual shape: a box, OK as default, Cancel as cancel.
class AskForm : public ui::Form {
public:
    explicit AskForm(ui::Toolkit& kit) : ui::Form(kit, "AskForm", "Password", 4500, 1500) {
        Move(1500, 1500, 4500, 1500);
        ok.SetDefault(true);
        cancel.SetCancel(true);
        ok.OnClick = [this] {
            answer = box.Text();
            Close();
        };
        cancel.OnClick = [this] { Close(); };
    }
    ui::TextBox box{*this, "passwordBox", {100, 100, 2000, 300}};
    ui::Button ok{*this, "okButton", {100, 600, 900, 400}, "OK"};
    ui::Button cancel{*this, "cancelButton", {1100, 600, 900, 400}, "Cancel"};
    std::string answer;
    bool refuseClose = false;

private:
    bool OnCloseRequested(ui::CloseReason) override { return !refuseClose; }
};

class SimToolkitTest : public ::testing::Test {
protected:
    SimDesktop desktop;
    SimToolkit kit{desktop};
    AskForm form{kit};
};

TEST_F(SimToolkitTest, AShownFormIsAWindowOfDexlanesProcess) {
    form.Show();
    const WindowHandle window = form.Window();
    ASSERT_NE(window, 0u);
    EXPECT_EQ(desktop.ClassName(window, 256), "DexlaneForm");
    EXPECT_EQ(desktop.Caption(window, 256), "Password");
    EXPECT_EQ(desktop.WindowProcess(window), desktop.CurrentProcess());
    EXPECT_EQ(desktop.WindowRect(window), (Rect{100, 100, 400, 200}));  // twips / 15
    EXPECT_EQ(desktop.ForegroundWindow(), window);

    form.SetCaption("Enter the password");
    form.Move(0, 0, 1500, 1500);
    EXPECT_EQ(desktop.Caption(window, 256), "Enter the password");
    EXPECT_EQ(desktop.WindowRect(window), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(desktop.Log().Count(EntryKind::MoveWindow),
              0u);  // the program's own forms are not MoveWindow calls

    form.Hide();  // hidden, the window stays listed with its handle
    EXPECT_EQ(form.Window(), 0u);
    ASSERT_TRUE(desktop.IsWindowAlive(window));
    EXPECT_EQ(desktop.WindowAtPoint({50, 50}), 0u);
    EXPECT_NE(desktop.ForegroundWindow(), window);
    form.SetCaption("Changed while hidden");
    form.Show();
    EXPECT_EQ(form.Window(), window);
    EXPECT_EQ(desktop.Caption(window, 256), "Changed while hidden");
    EXPECT_EQ(desktop.ForegroundWindow(), window);

    form.Close();
    EXPECT_EQ(form.Window(), 0u);
    EXPECT_FALSE(desktop.IsWindowAlive(window));
    form.Show();
    EXPECT_NE(form.Window(), window);  // a closed form is built afresh
    EXPECT_EQ(desktop.Log().Count(EntryKind::ShowForm), 3u);
}

TEST_F(SimToolkitTest, AModalScriptActsAsTheUser) {
    kit.OnModal("AskForm", [](ui::Form& shown, SimToolkit& k) {
        auto& ask = dynamic_cast<AskForm&>(shown);
        k.Type(ask.box, "secret");
        k.PressEnter(ask);
    });
    form.ShowModal();
    EXPECT_EQ(form.answer, "secret");
    EXPECT_FALSE(form.IsShown());
    EXPECT_EQ(kit.ShownForms(), std::vector<std::string>{"AskForm"});
    EXPECT_EQ(form.FocusedControl(), &form.ok);
}

// Enter as on the Win32 toolkit: the push button with the focus, else the default one.
TEST_F(SimToolkitTest, EnterPressesTheFocusedButtonElseTheDefault) {
    struct Case {
        const char* name;
        ui::Control* focus;
        bool hideCancel;
        bool okPressed;
    };
    const Case cases[] = {
        {"no focus", nullptr, false, true},
        {"focus in the text box", &form.box, false, true},
        {"focus on the cancel button", &form.cancel, false, false},
        {"focus on a hidden cancel button", &form.cancel, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.answer = "<not pressed>";
        form.box.SetText("typed");
        form.cancel.SetVisible(!c.hideCancel);
        form.Show();
        form.SetFocusedControl(c.focus);
        kit.PressEnter(form);
        EXPECT_FALSE(form.IsShown());
        EXPECT_EQ(form.answer, c.okPressed ? "typed" : "<not pressed>");
    }
}

TEST_F(SimToolkitTest, AModalFormDisablesTheFormsShownBeforeIt) {
    ui::Form main{kit, "MainForm", "Dexlane", 3000, 3000};
    ui::Button newButton{main, "newButton", {0, 0, 500, 300}, "New"};
    int clicks = 0;
    newButton.OnClick = [&] { ++clicks; };
    main.Show();
    kit.OnModal("AskForm", [&](ui::Form& shown, SimToolkit& k) {
        EXPECT_THROW(k.Click(newButton), std::logic_error);
        EXPECT_THROW(k.ClickCloseBox(main), std::logic_error);
        k.PressEscape(shown);
    });
    form.ShowModal();
    EXPECT_EQ(clicks, 0);
    kit.Click(newButton);  // usable again once the modal form is gone
    EXPECT_EQ(clicks, 1);
}

TEST_F(SimToolkitTest, AModalFormLeftOpenOrUnscriptedFailsTheTest) {
    EXPECT_THROW(form.ShowModal(), std::logic_error);  // no script
    kit.OnModal("AskForm", [](ui::Form&, SimToolkit&) {});
    EXPECT_THROW(form.ShowModal(), std::logic_error);
    EXPECT_FALSE(form.IsShown());  // not left on the desktop for the next act
    EXPECT_FALSE(kit.IsModalRunning(form));
}

TEST_F(SimToolkitTest, TypingReplacesTheSelection) {
    form.Show();
    struct Case {
        const char* before;
        std::int32_t start, length;
        const char* typed;
        const char* after;
        std::int32_t caret;
    };
    const Case cases[] = {
        {"", 0, 0, "abc", "abc", 3},
        {"hello", 0, 5, "x", "x", 1},
        {"hello", 1, 3, "EY", "hEYo", 3},
        {"hello", 5, 0, "!", "hello!", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        form.box.SetText(c.before);
        form.box.Select(c.start, c.length);
        kit.Type(form.box, c.typed);
        EXPECT_EQ(form.box.Text(), c.after);
        EXPECT_EQ(form.box.SelectionStart(), c.caret);
        EXPECT_EQ(form.box.SelectionLength(), 0);
    }
}

TEST_F(SimToolkitTest, UserActsRespectWhatTheUserCanReach) {
    EXPECT_THROW(kit.Click(form.ok), std::logic_error);  // the form is not shown
    form.Show();
    form.box.SetText("typed");
    form.ok.SetEnabled(false);
    kit.Click(form.ok);  // a greyed button ignores the click
    EXPECT_TRUE(form.IsShown());
    form.ok.SetVisible(false);
    EXPECT_THROW(kit.Click(form.ok), std::logic_error);

    kit.PressEscape(form);
    EXPECT_FALSE(form.IsShown());
    EXPECT_EQ(form.answer, "");

    form.Show();
    form.refuseClose = true;
    EXPECT_FALSE(kit.ClickCloseBox(form));
    EXPECT_TRUE(form.IsShown());
    form.refuseClose = false;
    EXPECT_TRUE(kit.ClickCloseBox(form));
}

TEST_F(SimToolkitTest, MessageBoxesAreAnsweredFromTheScript) {
    EXPECT_EQ(kit.ShowMessageBox("Saved.", "Dexlane", ui::mb::Ok | ui::mb::IconInformation), ui::mb::IdOk);
    EXPECT_THROW(kit.ShowMessageBox("Delete it?", "Dexlane", ui::mb::YesNo), std::logic_error);

    kit.AnswerNextMessageBox(ui::mb::IdNo);
    EXPECT_EQ(kit.ShowMessageBox("Overwrite?", "Dexlane", ui::mb::YesNo | ui::mb::IconQuestion),
              ui::mb::IdNo);
    kit.AnswerNextMessageBox(ui::mb::IdCancel);
    EXPECT_THROW(kit.ShowMessageBox("Overwrite?", "Dexlane", ui::mb::YesNo),
                 std::logic_error);  // no such button

    ASSERT_EQ(kit.MessageBoxes().size(), 2u);
    EXPECT_EQ(kit.MessageBoxes()[1].text, "Overwrite?");
    EXPECT_EQ(kit.MessageBoxes()[1].answer, ui::mb::IdNo);
    const auto* entry = desktop.Log().Last(EntryKind::MessageBox);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text, "Dexlane: Overwrite?");
}

TEST_F(SimToolkitTest, APopupMenuRunsTheChosenItem) {
    ui::MenuItem tray{"mnuTray", ""};
    auto& open = tray.AddChild("mnuOpen", "&Open");
    auto& greyed = tray.AddChild("mnuGreyed", "Greyed");
    auto& hidden = tray.AddChild("mnuHidden", "Hidden");
    greyed.SetEnabled(false);
    hidden.SetVisible(false);
    std::vector<std::string> clicked;
    for (auto* item : {&open, &greyed, &hidden})
        item->OnClick = [&clicked, item] { clicked.push_back(item->Name()); };
    form.Show();

    kit.ChooseNextPopupItem("mnuOpen");
    kit.ChooseNextPopupItem("mnuGreyed");
    kit.DismissNextPopupMenu();
    kit.ChooseNextPopupItem("mnuHidden");
    for (int i = 0; i < 3; ++i) kit.PopupMenu(form, tray, &open);
    EXPECT_THROW(kit.PopupMenu(form, tray, &open), std::logic_error);
    EXPECT_THROW(kit.PopupMenu(form, tray, nullptr), std::logic_error);  // nothing scripted

    EXPECT_EQ(clicked, std::vector<std::string>{"mnuOpen"});
    ASSERT_EQ(kit.PopupMenus().size(), 3u);
    EXPECT_EQ(kit.PopupMenus()[0].defaultItem, "mnuOpen");
    EXPECT_EQ(kit.PopupMenus()[1].chosen, "");
}

// A list's "-" placeholder has a handler, as every item of the list has, yet
// like a separator it chooses nothing: it only keeps the submenu from being empty.
TEST_F(SimToolkitTest, APlaceholderOrASeparatorChoosesNothing) {
    ui::MenuItem files{"mnuFiles", "Files"};
    auto& placeholder = files.AddChild("mnuList(0)", "-", ui::MenuItemKind::Placeholder);
    auto& separator = files.AddSeparator("mnuSeparator");
    int clicks = 0;
    placeholder.OnClick = separator.OnClick = [&clicks] { ++clicks; };
    EXPECT_EQ(separator.Caption(), "-");
    form.Show();
    kit.ChooseNextPopupItem("mnuList(0)");
    kit.ChooseNextPopupItem("mnuSeparator");
    kit.PopupMenu(form, files, nullptr);
    kit.PopupMenu(form, files, nullptr);
    kit.ChooseMenu(placeholder);
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(kit.PopupMenus().size(), 2u);
    EXPECT_EQ(kit.PopupMenus()[0].chosen, "");
    EXPECT_EQ(kit.PopupMenus()[1].chosen, "");
}

TEST_F(SimToolkitTest, TextTypedIntoAPasswordBoxIsLoggedMasked) {
    form.box.SetPasswordChar('*');
    form.Show();
    kit.Type(form.box, "secret");
    EXPECT_EQ(form.box.Text(), "secret");
    for (const std::string& line : desktop.Log().Lines())
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_NE(desktop.Log().Last(EntryKind::UserAction)->text.find("******"), std::string::npos);
}

}  // namespace
}  // namespace dexlane::sim

namespace dexlane::sim {
namespace {

class GridForm : public ui::Form {
public:
    explicit GridForm(ui::Toolkit& kit) : ui::Form(kit, "GridForm", "Grid", 7080, 2790) {
        SetBorder(ui::BorderStyle::FixedSingle, true, true, false);
        SetSizeIsClientArea(true);
        AddMenu(file);
        grid.OnMouseDown = [this](std::int32_t button) {
            events.push_back("down " + std::to_string(button));
        };
        grid.OnDblClick = [this] { events.push_back("double " + std::to_string(grid.Row())); };
        grid.OnKeyDown = [this](std::int32_t key) { events.push_back("key " + std::to_string(key)); };
        grid.OnMouseMove = [this] { events.push_back("move " + std::to_string(grid.RowSel())); };
    }
    ui::MenuItem file{"mnuFile", "&File"};
    ui::Grid grid{*this, "fileGrid", {0, 780, 7065, 1995}, 50, 3, 1};
    ui::Timer timer{*this, "afterPlaybackTimer"};
    std::vector<std::string> events;
};

class SimToolkitGridTest : public ::testing::Test {
protected:
    SimDesktop desktop;
    SimToolkit kit{desktop};
    GridForm form{kit};
};

TEST_F(SimToolkitGridTest, CellsOutsideTheGridReadEmptyAndIgnoreWrites) {
    form.grid.SetTextMatrix(49, 2, "last");
    form.grid.SetTextMatrix(50, 0, "past the end");
    form.grid.SetTextMatrix(1, 3, "past the last column");
    EXPECT_EQ(form.grid.TextMatrix(49, 2), "last");
    EXPECT_EQ(form.grid.TextMatrix(50, 0), "");
    EXPECT_EQ(form.grid.TextMatrix(-1, 0), "");

    form.grid.SetTextMatrix(1, 0, "a.dxln");
    form.grid.AddItem(1);  // an empty row pushes the others down
    EXPECT_EQ(form.grid.Rows(), 51);
    EXPECT_EQ(form.grid.TextMatrix(1, 0), "");
    EXPECT_EQ(form.grid.TextMatrix(2, 0), "a.dxln");
    EXPECT_EQ(form.grid.TextMatrix(50, 2), "last");
    form.grid.AddItem(0);  // never above the header
    EXPECT_EQ(form.grid.TextMatrix(0, 0), "");
    EXPECT_EQ(form.grid.Rows(), 52);
}

TEST_F(SimToolkitGridTest, TheMouseAndKeysMoveTheCurrentCellAsTheGridDoes) {
    form.Show();
    kit.MouseDown(form.grid, 3, 1);
    EXPECT_EQ(form.grid.Row(), 3);
    EXPECT_EQ(form.grid.Col(), 1);
    kit.MouseDown(form.grid, 5, 0, ui::mouse::Middle);  // the middle button leaves the current cell
    EXPECT_EQ(form.grid.Row(), 3);
    EXPECT_EQ(form.grid.MouseRow(), 5);
    kit.MouseDown(form.grid, 2, 1, ui::mouse::Right);  // the right button selects, as before a context menu
    EXPECT_EQ(form.grid.Row(), 2);
    kit.MouseDown(form.grid, 3, 1);
    kit.MouseMove(form.grid, 7, 0, true);  // dragging stretches the selection
    EXPECT_EQ(form.grid.RowSel(), 7);
    EXPECT_EQ(form.grid.Row(), 3);
    kit.PressKey(form.grid, 0x28);  // down arrow
    EXPECT_EQ(form.grid.Row(), 4);
    EXPECT_EQ(form.grid.RowSel(), 4);
    kit.DoubleClick(form.grid, 0, 0);  // the header row never becomes current
    EXPECT_EQ(form.grid.Row(), 4);
    EXPECT_EQ(form.grid.MouseRow(), 0);
    EXPECT_EQ(form.events,
              (std::vector<std::string>{"down 1", "down 4", "down 2", "down 1", "move 7", "key 40", "down 1",
                                        "double 4"}));
}

TEST_F(SimToolkitGridTest, AClientSizedFormGetsItsFrameAroundTheDesignedSize) {
    form.Move(0, 0, 7080, 2790);
    form.Show();
    const Rect rect = desktop.WindowRect(form.Window());
    const SimToolkit::Frame frame = kit.FrameOf(form);
    EXPECT_EQ(rect.Width(), 472 + frame.left + frame.right);
    EXPECT_EQ(rect.Height(), 186 + frame.top + frame.bottom);
    EXPECT_GT(frame.top, frame.bottom);  // caption and menu bar
}

TEST_F(SimToolkitGridTest, ATimerTicksFromTheMessageLoopWhileEnabledEvenWhenItsFormIsHidden) {
    std::vector<Tick> ticks;
    form.timer.OnTimer = [&] {
        ticks.push_back(desktop.TickCount());
        if (ticks.size() == 3) form.timer.SetEnabled(false);
    };
    const Tick start = desktop.TickCount();
    form.timer.SetInterval(100);
    form.timer.SetEnabled(true);
    desktop.Pause(1000);  // a pause delivers nothing
    EXPECT_TRUE(ticks.empty());
    desktop.AdvanceBy(1000);
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[0], start + 1000);  // the late tick comes once, not ten times
    EXPECT_EQ(ticks[1], start + 1100);
    EXPECT_EQ(ticks[2], start + 1200);

    form.timer.SetEnabled(true);
    form.timer.SetInterval(1);  // a new interval starts counting afresh
    desktop.AdvanceBy(1);
    EXPECT_EQ(ticks.size(), 4u);
}

// Reports each activation; byClick when a click on the window brought it in front.
class ActivatedForm : public ui::Form {
public:
    explicit ActivatedForm(ui::Toolkit& kit) : ui::Form(kit, "ActivatedForm", "Stop", 1290, 780) {
        SetSizeIsClientArea(true);
    }
    ui::Button button{*this, "Command1", {300, 90, 705, 570}, ""};
    std::vector<bool> activations;

private:
    void OnActivated(bool byClick) override { activations.push_back(byClick); }
};

TEST_F(SimToolkitTest, ShowingAFormActivatesItAndTheUserCanSwitchOrClickToIt) {
    ActivatedForm stop(kit);
    stop.Show();
    stop.Show();  // already shown: no new activation
    form.Show();
    kit.Activate(stop);
    kit.Activate(stop, true);
    EXPECT_EQ(stop.activations, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(desktop.ForegroundWindow(), stop.Window());
}

TEST_F(SimToolkitTest, AClientSizedFormIsLargerByItsFrameAndFollowsTopmostAndState) {
    ActivatedForm stop(kit);
    EXPECT_EQ(kit.OuterSize(form), (ui::TwipsSize{4500, 1500}));
    const SimToolkit::Frame frame = kit.FrameOf(stop);
    EXPECT_EQ(kit.OuterSize(stop),
              (ui::TwipsSize{1290 + (frame.left + frame.right) * 15, 780 + (frame.top + frame.bottom) * 15}));
    stop.Show();
    desktop.CreateTopLevelWindow({.caption = "Other", .topmost = true});
    stop.SetTopmost(true);
    EXPECT_EQ(desktop.ZOrder().front(), stop.Window());
    kit.Minimize(stop);
    EXPECT_TRUE(desktop.IsMinimized(stop.Window()));
    stop.SetState(ui::WindowState::Normal);
    EXPECT_FALSE(desktop.IsMinimized(stop.Window()));
}

// A dialog of the program: centred, with a caption around its client area.
class CentredForm : public ui::Form {
public:
    explicit CentredForm(ui::Toolkit& kit) : ui::Form(kit, "CentredForm", "Save", 3000, 1500) {
        SetBorder(ui::BorderStyle::FixedSingle, true, false, false);
        SetSizeIsClientArea(true);
        SetCentred(true);
    }
};

// The form model centres itself, its frame counted, whenever it is shown from
// hidden; the window stands where the model says.
TEST_F(SimToolkitTest, ACentredFormIsPlacedInTheMiddleOfTheWorkAreaWheneverItIsShown) {
    desktop.SetWorkArea({100, 0, 1100, 700});
    CentredForm dialog(kit);
    const ui::TwipsSize outer = kit.OuterSize(dialog);
    const std::int32_t left = 1500 + (15000 - outer.width) / 2, top = (10500 - outer.height) / 2;
    dialog.Show();
    EXPECT_EQ(dialog.LeftTwips(), left);
    EXPECT_EQ(dialog.TopTwips(), top);
    const Rect rect = desktop.WindowRect(dialog.Window());
    EXPECT_EQ(rect.left, left / 15);
    EXPECT_EQ(rect.top, top / 15);

    dialog.Move(0, 0, 3000, 1500);  // moved while shown: it stays there
    EXPECT_EQ(desktop.WindowRect(dialog.Window()).left, 0);
    dialog.Show();
    EXPECT_EQ(dialog.LeftTwips(), 0);
    dialog.Hide();
    dialog.Show();  // shown again from hidden: in the middle once more
    EXPECT_EQ(dialog.LeftTwips(), left);
    EXPECT_EQ(desktop.WindowRect(dialog.Window()).top, top / 15);
}

TEST_F(SimToolkitTest, MessagesPostedToAControlAreLoggedWhileItsFormIsShown) {
    ActivatedForm stop(kit);
    kit.PostToControl(stop.button, 8, 1, 1);  // not shown: nothing
    stop.Show();
    kit.PostToControl(stop.button, 8, 1, 1);
    const auto posted = desktop.Log().OfKind(EntryKind::PostMessage);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].window, stop.Window());
    EXPECT_EQ(posted[0].numbers, (std::vector<std::int64_t>{8, 1, 1}));
    EXPECT_EQ(posted[0].text, "ActivatedForm.Command1");
}

TEST_F(SimToolkitTest, AReadOnlyBoxKeepsItsTextWhenTheUserTypes) {
    form.Show();
    form.box.SetText("kept");
    form.box.SetReadOnly(true);
    kit.Type(form.box, "typed");
    EXPECT_EQ(form.box.Text(), "kept");
    form.box.SetReadOnly(false);
    form.box.SelectAll();
    kit.Type(form.box, "typed");
    EXPECT_EQ(form.box.Text(), "typed");
}

}  // namespace
}  // namespace dexlane::sim
