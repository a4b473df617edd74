#include "platform/win32/win32_toolkit_menu.h"

#include <functional>

#include "platform/win32/text_conversion.h"

namespace dexlane::win32 {
namespace {

// The caption, and after a tab the name of the item's shortcut key.
std::wstring MenuText(const ui::MenuItem& item) {
    std::wstring text = Wide(item.Caption());
    if (item.Shortcut() == 0) return text;
    wchar_t name[32] = L"";
    const UINT scanCode = MapVirtualKeyW(static_cast<UINT>(ui::key::Code(item.Shortcut())), MAPVK_VK_TO_VSC);
    if (GetKeyNameTextW(static_cast<LONG>(scanCode << 16), name, 32) > 0)
        text += (ui::key::WithCtrl(item.Shortcut()) ? L"\tCtrl+" : L"\t") + std::wstring(name);
    return text;
}

UINT StateFlags(const ui::MenuItem& item) {
    const bool enabled = item.Enabled() && item.Kind() != ui::MenuItemKind::Placeholder;
    return (item.Checked() ? MF_CHECKED : MF_UNCHECKED) | (enabled ? MF_ENABLED : MF_GRAYED);
}

// Visits every live item under roots, the roots included, until visit answers true.
ui::MenuItem* FindLive(const std::vector<ui::MenuItem*>& roots,
                       const std::function<bool(const ui::MenuItem&)>& visit) {
    std::vector<ui::MenuItem*> pending(roots.begin(), roots.end());
    while (!pending.empty()) {
        ui::MenuItem* item = pending.back();
        pending.pop_back();
        if (visit(*item)) return item;
        for (const auto& child : item->Children()) pending.push_back(child.get());
    }
    return nullptr;
}

}  // namespace

UINT MenuCommands::IdOf(const ui::MenuItem& item) {
    const auto [it, added] = ids_.try_emplace(&item, nextId_);
    if (added) ++nextId_;
    return it->second;
}

OwnedMenu::~OwnedMenu() {
    if (menu_ != nullptr) commands_->Destroy(menu_);
}

OwnedMenu MenuCommands::CreateBar(const std::vector<ui::MenuItem*>& bar) {
    HMENU menu = CreateMenu();
    for (const ui::MenuItem* item : bar) {
        if (!item->Visible()) continue;
        if (item->Children().empty()) {
            AppendMenuW(menu, MF_STRING | StateFlags(*item), IdOf(*item), MenuText(*item).c_str());
        } else {
            AppendMenuW(menu, MF_POPUP | StateFlags(*item),
                        reinterpret_cast<UINT_PTR>(NewPopup(*item, nullptr)), MenuText(*item).c_str());
        }
    }
    return {*this, menu};
}

OwnedMenu MenuCommands::CreatePopup(const ui::MenuItem& parent, const ui::MenuItem* defaultItem) {
    return {*this, NewPopup(parent, defaultItem)};
}

HMENU MenuCommands::NewPopup(const ui::MenuItem& parent, const ui::MenuItem* defaultItem) {
    HMENU menu = CreatePopupMenu();
    popups_[menu] = {&parent, defaultItem};
    Fill(menu, parent, defaultItem);
    return menu;
}

void MenuCommands::Fill(HMENU menu, const ui::MenuItem& parent, const ui::MenuItem* defaultItem) {
    for (const auto& child : parent.Children()) {
        const ui::MenuItem& item = *child;
        if (!item.Visible()) continue;
        if (item.Kind() == ui::MenuItemKind::Separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (item.Children().empty()) {
            AppendMenuW(menu, MF_STRING | StateFlags(item), IdOf(item), MenuText(item).c_str());
        } else {
            AppendMenuW(menu, MF_POPUP | StateFlags(item),
                        reinterpret_cast<UINT_PTR>(NewPopup(item, nullptr)), MenuText(item).c_str());
        }
    }
    if (defaultItem != nullptr) SetMenuDefaultItem(menu, IdOf(*defaultItem), FALSE);
}

void MenuCommands::Clear(HMENU menu) {
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
        if (HMENU submenu = GetSubMenu(menu, position)) {
            Clear(submenu);
            popups_.erase(submenu);
        }
        DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
    }
}

void MenuCommands::Destroy(HMENU menu) {
    Clear(menu);
    popups_.erase(menu);
    DestroyMenu(menu);
}

void MenuCommands::Refresh(HMENU popup, const std::vector<ui::MenuItem*>& roots) {
    const auto it = popups_.find(popup);
    if (it == popups_.end()) return;
    const Popup entry = it->second;
    if (FindLive(roots, [&](const ui::MenuItem& item) { return &item == entry.model; }) == nullptr) return;
    Clear(popup);
    Fill(popup, *entry.model, entry.defaultItem);
}

ui::MenuItem* MenuCommands::Find(UINT id, const std::vector<ui::MenuItem*>& roots) const {
    return FindLive(roots, [&](const ui::MenuItem& item) {
        const auto it = ids_.find(&item);
        return it != ids_.end() && it->second == id;
    });
}

}  // namespace dexlane::win32
