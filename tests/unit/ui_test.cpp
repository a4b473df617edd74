// The form model's key rules: who of a menu shortcut, the focused control,
// Enter's or Esc's button and the system's dialog keys takes a key, and the
// default button's look, as both toolkits ask them.
#include "platform/ui.h"

#include <gtest/gtest.h>

#include "platform/grid_cells.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"

namespace dexlane::ui {
namespace {

constexpr std::int32_t kDown = 0x28;

class KeyForm : public Form {
public:
    explicit KeyForm(Toolkit& kit) : Form(kit, "KeyForm", "Keys", 7080, 2790) {
        open.SetShortcut(key::Ctrl | 'O');
        help.SetShortcut(key::F1);
        AddMenu(file);
        ok.SetDefault(true);
        cancel.SetCancel(true);
        list.AddItem("a.dxln");
        list.AddItem("b.dxln");
        open.OnClick = [this] { events.push_back("menu open"); };
        ok.OnClick = [this] { events.push_back("ok"); };
        cancel.OnClick = [this] { events.push_back("cancel"); };
        other.OnClick = [this] { events.push_back("other"); };
        grid.OnKeyDown = [this](std::int32_t code) { events.push_back("grid " + std::to_string(code)); };
    }
    MenuItem file{"mnuFile", "&File"};
    MenuItem& open = file.AddChild("mnuOpen", "&Open");
    MenuItem& help = file.AddChild("mnuHelp", "&Help");
    TextBox box{*this, "nameBox", {100, 100, 2000, 300}};
    DropDownList list{*this, "fileList", {100, 500, 2000, 300}};
    Grid grid{*this, "fileGrid", {100, 900, 6000, 1000}, 4, 3, 1};
    Button ok{*this, "okButton", {100, 2000, 900, 400}, "OK"};
    Button cancel{*this, "cancelButton", {1100, 2000, 900, 400}, "Cancel"};
    Button other{*this, "otherButton", {2100, 2000, 900, 400}, "Other"};
    std::vector<std::string> events;
};

class FormKeysTest : public ::testing::Test {
protected:
    sim::SimDesktop desktop;
    sim::SimToolkit kit{desktop};
    KeyForm form{kit};

    Control* Focusable(const std::string& name) { return name.empty() ? nullptr : form.FindControl(name); }
};

// Who takes what, in the real order: the menu's shortcut first, then a control
// that takes the key, then the buttons of Enter and Esc, then the dialog keys.
TEST_F(FormKeysTest, EachKeyGoesToTheFirstThatTakesIt) {
    enum Taker { Shortcut, Control, Ok, Cancel, OtherButton, Dialog };
    const struct Case {
        const char* what;
        std::int32_t key;
        const char* focus;  // "" none
        bool dropDownOpen;
        bool withDefault;  // OK is the default button
        bool withCancel;   // Cancel is shown
        Taker expected;
    } cases[] = {
        {"a shortcut wins over the grid", key::Ctrl | 'O', "fileGrid", false, true, true, Shortcut},
        {"a shortcut wins over an open list", key::Ctrl | 'O', "fileList", true, true, true, Shortcut},
        {"F1 in a text box", key::F1, "nameBox", false, true, true, Shortcut},
        {"O without Ctrl is no shortcut", 'O', "nameBox", false, true, true, Dialog},
        {"Enter in a text box", key::Enter, "nameBox", false, true, true, Ok},
        {"Enter in a text box, no default", key::Enter, "nameBox", false, false, true, Dialog},
        {"Enter with no focus", key::Enter, "", false, true, true, Ok},
        {"Enter on another button presses that one", key::Enter, "otherButton", false, true, true, OtherButton},
        {"Enter in the grid", key::Enter, "fileGrid", false, true, true, Control},
        {"Enter in a closed list", key::Enter, "fileList", false, true, true, Ok},
        {"Enter in a closed list, no default", key::Enter, "fileList", false, false, true, Dialog},
        {"Enter in an open list picks its entry", key::Enter, "fileList", true, true, true, Control},
        {"Enter in an open list, no default", key::Enter, "fileList", true, false, true, Control},
        {"Esc in a text box", key::Escape, "nameBox", false, true, true, Cancel},
        {"Esc in the grid", key::Escape, "fileGrid", false, true, true, Cancel},
        {"Esc in a closed list", key::Escape, "fileList", false, true, true, Cancel},
        {"Esc in an open list closes it", key::Escape, "fileList", true, true, true, Control},
        {"Esc without a shown cancel button", key::Escape, "nameBox", false, true, false, Dialog},
        {"Tab leaves the grid", key::Tab, "fileGrid", false, true, true, Dialog},
        {"Ctrl+Tab leaves the grid", key::Ctrl | key::Tab, "fileGrid", false, true, true, Dialog},
        {"an arrow in the grid", kDown, "fileGrid", false, true, true, Control},
        {"a letter in the grid", 'B', "fileGrid", false, true, true, Control},
        {"an arrow in a text box", kDown, "nameBox", false, true, true, Dialog},
        {"an open list other than focused takes nothing", key::Enter, "nameBox", true, true, true, Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.ok.SetDefault(c.withDefault);
        form.cancel.SetVisible(c.withCancel);
        form.SetFocusedControl(Focusable(c.focus));
        const KeyRoute route = form.RouteKey({c.key, c.dropDownOpen});
        switch (c.expected) {
            case Shortcut:
                EXPECT_EQ(route.taker, KeyTaker::MenuShortcut);
                EXPECT_EQ(route.item, c.key == key::F1 ? &form.help : &form.open);
                break;
            case Control:
                EXPECT_EQ(route.taker, KeyTaker::FocusedControl);
                break;
            case Ok:
            case Cancel:
            case OtherButton: {
                Button* expected = c.expected == Ok ? &form.ok : c.expected == Cancel ? &form.cancel : &form.other;
                EXPECT_EQ(route.taker, KeyTaker::Button);
                EXPECT_EQ(route.button, expected) << (route.button ? route.button->Name() : "none");
                break;
            }
            case Dialog:
                EXPECT_EQ(route.taker, KeyTaker::Dialog);
                break;
        }
    }
}

// A hidden menu cannot be reached by its shortcut; a disabled item takes its
// key but does nothing, as a greyed accelerator does.
TEST_F(FormKeysTest, AShortcutCountsWhileItsMenuIsShown) {
    form.SetFocusedControl(&form.grid);
    form.file.SetVisible(false);
    EXPECT_EQ(form.RouteKey({key::Ctrl | 'O'}).taker, KeyTaker::FocusedControl);
    form.file.SetVisible(true);
    form.open.SetEnabled(false);
    form.Show();
    kit.PressKey(form.grid, key::Ctrl | 'O');
    EXPECT_TRUE(form.events.empty()) << form.events.front();
}

// The simulated user's keys go the same way: the open list keeps the first
// Enter and closes; the next one presses OK. The grid gets its keys, and
// the shortcut beats it.
TEST_F(FormKeysTest, TheSimulatedKeysFollowTheRoute) {
    form.Show();
    kit.OpenDropDown(form.list);
    kit.PressEnter(form);
    EXPECT_EQ(kit.DropDownShown(form.list), false);
    EXPECT_TRUE(form.events.empty());
    kit.PressEnter(form);
    kit.OpenDropDown(form.list);
    kit.PressEscape(form);
    EXPECT_EQ(kit.DropDownShown(form.list), false);
    kit.PressEscape(form);
    kit.PressKey(form.grid, key::Enter);
    kit.PressKey(form.grid, key::Ctrl | 'O');
    kit.PressKey(form.grid, key::Escape);
    EXPECT_EQ(form.events,
              (std::vector<std::string>{"ok", "cancel", "grid 13", "menu open", "cancel"}));
}

// The button Enter would press looks like the default one, and only that one.
TEST_F(FormKeysTest, TheDefaultLookFollowsTheEnterRule) {
    const struct {
        const char* focus;
        bool withDefault;
        const Button* looksDefault;
    } cases[] = {
        {"nameBox", true, &form.ok},     {"fileGrid", true, &form.ok},         {"", true, &form.ok},
        {"otherButton", true, &form.other}, {"cancelButton", true, &form.cancel}, {"nameBox", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + (c.withDefault ? " with default" : " without default"));
        form.ok.SetDefault(c.withDefault);
        form.SetFocusedControl(Focusable(c.focus));
        for (const Button* button : {&form.ok, &form.cancel, &form.other})
            EXPECT_EQ(form.LooksDefault(*button), button == c.looksDefault) << button->Name();
    }
}

class GridForm : public Form {
public:
    explicit GridForm(Toolkit& kit) : Form(kit, "GridForm", "Grid", 7080, 2790) {
        grid.OnSelChange = [this] { changes.push_back(grid.Row()); };
    }
    Grid grid{*this, "fileGrid", {0, 780, 7065, 1995}, 1, 3, 1};
    std::vector<std::int32_t> changes;  // the current row at each OnSelChange

    void List(const std::vector<std::string>& names) {
        grid.SetRows(static_cast<std::int32_t>(names.size()) + 1);
        for (std::size_t i = 0; i < names.size(); ++i)
            grid.SetTextMatrix(static_cast<std::int32_t>(i) + 1, 0, names[i]);
    }
};

class GridTest : public ::testing::Test {
protected:
    sim::SimDesktop desktop;
    sim::SimToolkit kit{desktop};
    GridForm form{kit};
};

// Rows come and go at the end; the current cell stays on a row that is
// there, the last one when its own went, and stays selected or not.
TEST_F(GridTest, RowsComeAndGoAtTheEndAndTheCurrentRowStaysWithin) {
    EXPECT_EQ(form.grid.Rows(), 1);
    EXPECT_EQ(form.grid.CurrentCellText(), "");  // no file, no current one
    form.List({"a", "b", "c", "d"});
    form.grid.SetRow(4);
    form.grid.SetCol(1);
    form.grid.SetRows(3);
    EXPECT_EQ(form.grid.Row(), 2);
    EXPECT_EQ(form.grid.RowSel(), 2);
    EXPECT_EQ(form.grid.Col(), 1);
    EXPECT_TRUE(form.grid.Selected());
    EXPECT_EQ(form.grid.TextMatrix(2, 0), "b");
    EXPECT_EQ(form.grid.TextMatrix(3, 0), "");
    form.grid.ClearSelection();
    form.grid.SetRows(0);  // never fewer than the header rows
    EXPECT_EQ(form.grid.Rows(), 1);
    EXPECT_EQ(form.grid.Row(), 1);
    EXPECT_FALSE(form.grid.Selected());
    EXPECT_EQ(form.grid.TextMatrix(0, 0), "");
    form.grid.SetRows(3);  // new rows are empty
    EXPECT_EQ(form.grid.TextMatrix(2, 0), "");
}

// Typing as in a Windows list: letters within a second of each other spell
// the start of a name; the same letter again goes on to the next name with
// it, round to the top; a pause starts afresh. Each move is a selection change.
TEST_F(GridTest, TypingSelectsTheNextNameThatStartsWithWhatWasTyped) {
    form.List({"alpha", "beta", "gamma", "golf", "gong"});
    form.Show();
    struct Step {
        const char* typed;
        std::uint32_t pauseBefore;
        std::int32_t expected;
    };
    const Step steps[] = {
        {"a", 0, 1},     // nothing selected: the current row counts too
        {"g", 2000, 3},  // a pause: a new search
        {"o", 100, 4},   // "go" spells on from the row at hand
        {"n", 100, 5},   // "gon"
        {"x", 100, 5},   // no name starts so: the row stays
        {"g", 2000, 3},  // a new search starts below the selected row, round to the top
        {"g", 100, 4},   {"g", 100, 5}, {"g", 100, 3},  // the same letter cycles
        {"b", 1001, 2},
    };
    std::vector<std::int32_t> expectedChanges;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        desktop.AdvanceBy(step.pauseBefore);
        kit.Type(form.grid, step.typed);
        EXPECT_EQ(form.grid.Row(), step.expected);
        EXPECT_TRUE(form.grid.Selected());
        if (expectedChanges.empty() || expectedChanges.back() != step.expected)
            expectedChanges.push_back(step.expected);
    }
    EXPECT_EQ(form.changes, expectedChanges);
}

// Keys and presses that select a row tell it; a press on the selected row
// again does not, unless the selection had gone.
TEST_F(GridTest, ASelectionChangeIsToldOnceForEachUserMove) {
    form.List({"a", "b", "c"});
    form.Show();
    kit.MouseDown(form.grid, 2, 0);
    kit.MouseDown(form.grid, 2, 0);
    kit.PressKey(form.grid, key::Enter);
    kit.PressKey(form.grid, key::End);
    kit.PressKey(form.grid, key::End);
    form.grid.ClearSelection();
    kit.MouseDown(form.grid, 3, 1);
    kit.MouseDown(form.grid, 0, 0);  // the header selects nothing
    kit.MouseDown(form.grid, 2, 0, mouse::Middle);
    EXPECT_EQ(form.changes, (std::vector<std::int32_t>{2, 3, 3}));
    EXPECT_EQ(form.grid.Row(), 3);
}

}  // namespace
}  // namespace dexlane::ui
