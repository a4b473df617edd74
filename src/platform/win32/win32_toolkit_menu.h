// Native menus made from the form model's menu items. Items change in the model
// without telling the toolkit, so a popup is filled again from its model each
// time it opens, and commands are resolved among the items alive at that moment.
#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "platform/ui.h"

namespace dexlane::win32 {

class MenuCommands {
public:
    MenuCommands() = default;
    MenuCommands(const MenuCommands&) = delete;
    MenuCommands& operator=(const MenuCommands&) = delete;

    // A menu bar with the visible items of bar; each one with children opens a popup.
    HMENU CreateBar(const std::vector<ui::MenuItem*>& bar);
    // A popup with the visible children of parent; defaultItem is shown in bold.
    HMENU CreatePopup(const ui::MenuItem& parent, const ui::MenuItem* defaultItem);
    // Destroys a menu made here, with its submenus.
    void Destroy(HMENU menu);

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

    void Fill(HMENU menu, const ui::MenuItem& parent, const ui::MenuItem* defaultItem);
    void Clear(HMENU menu);
    UINT IdOf(const ui::MenuItem& item);

    std::map<const ui::MenuItem*, UINT> ids_;
    std::map<HMENU, Popup> popups_;
    UINT nextId_ = 1000;  // above the control ids and IDOK/IDCANCEL
};

}  // namespace dexlane::win32
