// Native menus made from the form model's menu items. Items change in the model
// without telling the toolkit, so a popup is filled again from its model each
// time it opens, and commands are resolved among the items alive at that moment.
#pragma once

#include <windows.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/ui.h"

namespace dexlane::win32 {

class MenuCommands;

// A menu bar or popup made by MenuCommands, destroyed with its submenus at the
// end of this owner's life. A window destroys the bar it shows: take the bar
// off the window before the window goes.
class OwnedMenu {
public:
    OwnedMenu() = default;
    OwnedMenu(MenuCommands& commands, HMENU menu) : commands_(&commands), menu_(menu) {}
    OwnedMenu(OwnedMenu&& other) noexcept
        : commands_(other.commands_), menu_(std::exchange(other.menu_, nullptr)) {}
    OwnedMenu& operator=(OwnedMenu&& other) noexcept {
        OwnedMenu old(std::move(*this));
        commands_ = other.commands_;
        menu_ = std::exchange(other.menu_, nullptr);
        return *this;
    }
    ~OwnedMenu();

    HMENU Get() const { return menu_; }
    explicit operator bool() const { return menu_ != nullptr; }

private:
    MenuCommands* commands_ = nullptr;
    HMENU menu_ = nullptr;
};

class MenuCommands {
public:
    MenuCommands() = default;
    MenuCommands(const MenuCommands&) = delete;
    MenuCommands& operator=(const MenuCommands&) = delete;

    // A menu bar with the visible items of bar; each one with children opens a popup.
    OwnedMenu CreateBar(const std::vector<ui::MenuItem*>& bar);
    // A popup with the visible children of parent; defaultItem is shown in bold.
    OwnedMenu CreatePopup(const ui::MenuItem& parent, const ui::MenuItem* defaultItem);

    // Refills a popup from its model when it is about to open (WM_INITMENUPOPUP).
    // roots: the trees the popup may belong to; a popup whose item is gone is left alone.
    void Refresh(HMENU popup, const std::vector<ui::MenuItem*>& roots);

    // The live item under roots that owns the command id, or nullptr.
    ui::MenuItem* Find(UINT id, const std::vector<ui::MenuItem*>& roots) const;

private:
    struct Popup {
        const ui::MenuItem* model;
        const ui::MenuItem* defaultItem;
    };

    friend class OwnedMenu;

    // A popup that belongs to the menu it is put into.
    HMENU NewPopup(const ui::MenuItem& parent, const ui::MenuItem* defaultItem);
    void Fill(HMENU menu, const ui::MenuItem& parent, const ui::MenuItem* defaultItem);
    // Destroys a menu made here, with its submenus.
    void Destroy(HMENU menu);
    void Clear(HMENU menu);
    UINT IdOf(const ui::MenuItem& item);

    std::map<const ui::MenuItem*, UINT> ids_;
    std::map<HMENU, Popup> popups_;
    UINT nextId_ = 1000;  // above the control ids and IDOK/IDCANCEL
};

}  // namespace dexlane::win32
