// toolkit_main_form.exe: a form built like Dexlane's main windows (client-sized,
// translucent, a banner, picture buttons with rounded regions, a file grid of 62
// rows, a menu whose items come and go at run time) and a strip built like the
// status window (borderless, topmost, not in the taskbar, coloured, a label with
// a border), for test_toolkit.sh. The handlers print what the models hold, so
// the test checks that what the user did under Wine reached them.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/message_loop.h"
#include "platform/win32/win32_toolkit.h"

namespace {

using namespace dexlane;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

constexpr std::int32_t kFiles = 62;
constexpr std::int32_t kGridHeight = 1995;
constexpr ui::Colour kGrey{192, 192, 192};
constexpr ui::Colour kLightYellow{255, 255, 192};

class StatusStrip : public ui::Form {
public:
    explicit StatusStrip(ui::Toolkit& kit) : ui::Form(kit, "StatusStrip", "Toolkit Status", 4335, 375) {
        SetBorder(ui::BorderStyle::None, false, false, false);
        SetShowsInTaskbar(false);
        SetBackColour(kLightYellow);
        Move(9000, 9000, WidthTwips(), HeightTwips());
        statusText.SetBackColour(kLightYellow);
        statusText.SetBorder(true);
    }
    ui::Label statusText{
        *this, "statusText", {0, 0, 4335, 375}, "Setting up the Workspace. Keep ESC key pressed to abort"};
};

class MainForm : public ui::Form {
public:
    explicit MainForm(ui::Toolkit& kit) : ui::Form(kit, "MainForm", "Toolkit Main", 7080, 2790) {
        SetBorder(ui::BorderStyle::FixedSingle, true, true, false);
        SetSizeIsClientArea(true);
        Move(1500, 1500, WidthTwips(), HeightTwips());
        SetAlpha(229);
        AddMenu(mnuFiles);
        AddMenu(mnuEdit);
        SetUpGrid();
        SetUpMenus();
        SetUpButtons();
    }

    ui::MenuItem mnuFiles{"mnuFiles", "&Files"};
    ui::MenuItem mnuEdit{"mnuEdit", "&Edit"};
    ui::Image banner{*this, "banner", {0, 0, 7080, 765}, "BANNER_CLASSIC"};
    ui::DropDownList fileList{*this, "fileList", {750, 210, 1575, 315}};
    ui::Button openButton{*this, "openButton", {2430, 120, 705, 545}, "Open"};
    ui::Button closeButton{*this, "closeButton", {3180, 120, 705, 545}, "Close"};
    ui::Button toggleButton{*this, "toggleButton", {3990, 210, 315, 285}, ""};
    ui::Button newButton{*this, "newButton", {4410, 120, 705, 545}, "New"};
    ui::Button scheduleButton{*this, "scheduleButton", {5160, 210, 1855, 405}, "Schedule"};
    ui::Grid fileGrid{*this, "fileGrid", {0, 780, 7065, kGridHeight}, 50, 3, 1};
    StatusStrip status{Kit()};

private:
    void SetUpGrid() {
        ui::Grid& grid = fileGrid;
        grid.SetGridLines(true);
        const char* headers[] = {"File Name", "Last Run Time", "Status"};
        const std::int32_t widths[] = {2355, 2455, 2255};
        for (std::int32_t c = 0; c < 3; ++c) {
            grid.SetTextMatrix(0, c, headers[c]);
            grid.SetFixedAlignment(c, 5);
            grid.SetColAlignment(c, 2);
            grid.SetColWidth(c, widths[c]);
        }
        for (std::int32_t i = 1; i <= kFiles; ++i) {
            if (i == grid.Rows()) grid.AddItem(i);
            grid.SetTextMatrix(i, 0, "file" + std::to_string(i) + ".dxln");
            grid.SetTextMatrix(i, 1, "run " + std::to_string(i));
            grid.SetTextMatrix(i, 2, i % 2 == 0 ? "Success" : "Failed");
        }
        grid.OnMouseDown = [&grid](std::int32_t button) {
            Say("down button=" + std::to_string(button) + " " + Cells(grid));
        };
        grid.OnDblClick = [&grid] { Say("double " + Cells(grid)); };
        grid.OnKeyDown = [&grid](std::int32_t key) { Say("key " + std::to_string(key) + " " + Cells(grid)); };
        // A selection of several rows, once each time it changes.
        grid.OnMouseMove = [this, &grid] {
            if (grid.RowSel() == grid.Row()) saidRowSel_ = -1;
            if (grid.RowSel() == grid.Row() || grid.RowSel() == saidRowSel_) return;
            saidRowSel_ = grid.RowSel();
            Say("rowsel " + std::to_string(saidRowSel_) + " row=" + std::to_string(grid.Row()));
        };
    }

    static std::string Cells(const ui::Grid& grid) {
        return "row=" + std::to_string(grid.Row()) + " col=" + std::to_string(grid.Col()) +
               " mouse=" + std::to_string(grid.MouseRow()) + "," + std::to_string(grid.MouseCol()) +
               " text=" + grid.CurrentCellText();
    }

    // Files ▸ a placeholder "-" while the list is empty, else the listed names;
    // Edit ▸ Fill, a separator, Empty, Basic/Advanced, Minimize.
    void SetUpMenus() {
        ui::MenuItem& placeholder = mnuFiles.AddChild("mnuFilesList", "-", ui::MenuItemKind::Placeholder);
        placeholder.OnClick = [] { Say("chose placeholder"); };
        ui::MenuItem& fill = mnuEdit.AddChild("mnuFill", "&Fill");
        mnuEdit.AddSeparator("mnuSeparator");
        ui::MenuItem& empty = mnuEdit.AddChild("mnuEmpty", "&Empty");
        ui::MenuItem& size = mnuEdit.AddChild("mnuSize", "&Basic");
        mnuSize_ = &size;
        mnuEdit.AddChild("mnuMinimize", "&Minimize").OnClick = [this] {
            SetState(ui::WindowState::Minimized);
        };
        fill.OnClick = [this] {
            Empty();
            for (const char* name : {"one.dxln", "two.dxln"}) {
                ui::MenuItem& item = mnuFiles.AddChild("mnuFilesList", name);
                item.OnClick = [name] { Say(std::string("chose ") + name); };
            }
            mnuFiles.Children().front()->SetVisible(false);
        };
        empty.OnClick = [this] { Empty(); };
        size.OnClick = [this, &size] {
            const bool basic = fileGrid.Visible();
            fileGrid.SetVisible(!basic);
            Move(LeftTwips(), TopTwips(), WidthTwips(), HeightTwips() + (basic ? -kGridHeight : kGridHeight));
            size.SetCaption(basic ? "&Advanced" : "&Basic");
            toggleButton.SetPicture(basic ? "FACE_TOGGLE_BASIC" : "FACE_TOGGLE_ADVANCED");
            Say(basic ? "basic" : "advanced");
        };
    }

    void SetUpButtons() {
        for (ui::Button* button : {&openButton, &closeButton, &toggleButton, &newButton, &scheduleButton})
            button->SetBackColour(kGrey);
        openButton.SetPicture("FACE_OPEN");
        closeButton.SetPicture("FACE_CLOSE");
        closeButton.SetDisabledPicture("FACE_CLOSE_DISABLED");
        closeButton.SetEnabled(false);
        toggleButton.SetPicture("FACE_TOGGLE_ADVANCED");
        newButton.SetPicture("FACE_NEW");
        scheduleButton.SetPicture("FACE_SCHEDULE");
        openButton.SetToolTip("Open the file");
        for (ui::Button* button : {&openButton, &closeButton, &newButton})
            button->SetRegion(ui::RoundedRegion{1, 1, 46, 35, 30, 30});
        scheduleButton.SetRegion(ui::RoundedRegion{1, 1, 123, 26, 20, 20});
        for (ui::Button* button : {&openButton, &closeButton, &newButton, &scheduleButton})
            button->OnClick = [button] { Say(button->Name() + " clicked"); };
        toggleButton.OnClick = [this] { mnuSize_->Click(); };
        fileList.AddItem("one.dxln");
    }

    void Empty() {
        mnuFiles.Children().front()->SetVisible(true);
        mnuFiles.RemoveChildrenFrom(1);
    }

    void OnStateChanged() override {
        Say(State() == ui::WindowState::Minimized ? "state minimized" : "state normal");
    }

    bool OnCloseRequested(ui::CloseReason reason) override {
        Say(std::string("close requested by ") + (reason == ui::CloseReason::User ? "user" : "program"));
        return true;
    }

    std::int32_t saidRowSel_ = -1;
    ui::MenuItem* mnuSize_ = nullptr;
};

}  // namespace

int main() {
    win32::MessageLoop loop;
    win32::Win32Toolkit kit(GetModuleHandleA(nullptr), loop);
    MainForm form(kit);
    form.Show();
    form.status.Show();
    form.status.SetTopmost(true);
    Say("shown");
    loop.RunUntil([&form] { return !form.IsShown(); });
    Say("closed");
    return 0;
}
