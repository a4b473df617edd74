// toolkit_forms.exe: a modal form with one control of each kind and a popup
// menu over an owner form, for test_toolkit.sh. Every handler prints what the model holds, so the
// test checks that what the user did under Wine reached the models.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/win32_toolkit.h"

namespace {

using namespace dexlane;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class OwnerForm : public ui::Form {
public:
    explicit OwnerForm(ui::Toolkit& kit) : ui::Form(kit, "OwnerForm", "Toolkit Owner", 6000, 3000) {
        Move(300, 300, WidthTwips(), HeightTwips());
    }
};

class TestForm : public ui::Form {
public:
    TestForm(ui::Toolkit& kit, const ui::Form& owner)
        : ui::Form(kit, "TestForm", "Toolkit Test", 5400, 3300),
          nameLabel(*this, "nameLabel", {120, 150, 1000, 255}, "&Name:"),
          nameBox(*this, "nameBox", {1200, 120, 3000, 315}),
          optionCheck(*this, "optionCheck", {1200, 600, 3000, 315}, "&Option"),
          choiceList(*this, "choiceList", {1200, 1050, 3000, 315}),
          OkButton(*this, "OkButton", {1200, 1800, 1200, 375}, "OK"),
          CancelButton(*this, "CancelButton", {2600, 1800, 1200, 375}, "Cancel"),
          PopupButton(*this, "PopupButton", {4000, 1800, 1200, 375}, "&Menu"),
          owner_(owner) {
        SetBorder(ui::BorderStyle::FixedSingle, true, false, false);
        SetCentred(true);
        AddMenu(mnuTest);
        nameBox.SetPasswordChar('*');
        for (const char* item : {"alpha", "beta", "gamma"}) choiceList.AddItem(item);
        OkButton.SetDefault(true);
        CancelButton.SetCancel(true);
        OkButton.OnClick = [this] {
            Say("ok text=" + nameBox.Text() + " checked=" + std::to_string(optionCheck.Checked()) +
                " index=" + std::to_string(choiceList.ListIndex()) + " owner-enabled=" + OwnerEnabled());
            Close();
        };
        CancelButton.OnClick = [this] {
            Say("cancel");
            Close();
        };
        choiceList.OnClick = [this] {
            Say("choice index=" + std::to_string(choiceList.ListIndex()) + " text=" + choiceList.Text());
        };
        // The first entry is hidden: the popup must leave it out.
        for (const char* name : {"hidden", "first", "second"}) {
            ui::MenuItem& item = mnuPopup.AddChild(name, name);
            item.OnClick = [name] { Say(std::string("popup chose ") + name); };
        }
        mnuPopup.Children().front()->SetVisible(false);
        PopupButton.OnClick = [this] {
            popupWatch.SetEnabled(true);
            Kit().PopupMenu(*this, mnuPopup, mnuPopup.Children().back().get());
            popupWatch.SetEnabled(false);
            Say("popup returned");
        };
        // While the popup is up, its default item (drawn in bold) is read back
        // from the menu window of this thread.
        popupWatch.SetInterval(50);
        popupWatch.OnTimer = [this] {
            HWND menuWindow = FindWindowA("#32768", nullptr);
            if (menuWindow == nullptr ||
                GetWindowThreadProcessId(menuWindow, nullptr) != GetCurrentThreadId())
                return;
            auto menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
            const UINT position = GetMenuDefaultItem(menu, TRUE, 0);
            char caption[64] = {};
            if (position != static_cast<UINT>(-1))
                GetMenuStringA(menu, position, caption, sizeof caption, MF_BYPOSITION);
            Say(std::string("popup default ") + caption);
            popupWatch.SetEnabled(false);
        };
        mnuToggle.OnClick = [this] {
            mnuToggle.SetChecked(!mnuToggle.Checked());
            Say("menu toggle checked=" + std::to_string(mnuToggle.Checked()));
        };
        nameBox.Focus();
    }

    std::string OwnerEnabled() const {
        return std::to_string(IsWindowEnabled(win32::ToHwnd(owner_.Window())) ? 1 : 0);
    }

    ui::MenuItem mnuTest{"mnuTest", "&Test"};
    ui::MenuItem& mnuToggle = mnuTest.AddChild("mnuToggle", "&toggleButton");
    ui::MenuItem mnuPopup{"mnuPopup", "Popup"};
    ui::Timer popupWatch{*this, "popupWatch"};
    ui::Label nameLabel;
    ui::TextBox nameBox;
    ui::CheckBox optionCheck;
    ui::DropDownList choiceList;
    ui::Button OkButton;
    ui::Button CancelButton;
    ui::Button PopupButton;

private:
    const ui::Form& owner_;
};

}  // namespace

int main() {
    win32::MessageLoop loop;
    win32::Win32Toolkit kit(GetModuleHandleA(nullptr), loop);
    OwnerForm owner(kit);
    owner.Show();
    TestForm form(kit, owner);
    Say("shown");
    form.ShowModal();
    Say("closed owner-enabled=" + form.OwnerEnabled());
    return 0;
}
