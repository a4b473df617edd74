// A menu control array: the children of one parent menu item that share a
// name and are told apart by their index. Item 0 exists from the start (a
// placeholder, MenuItemKind::Placeholder); items 1, 2, ... are loaded and unloaded at run time. Each item
// is named "name(index)", and a click on item i calls OnClick(i).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui.h"

namespace dexlane {

// Adds a separator, then the item; returns the item.
ui::MenuItem& AddAfterSeparator(ui::MenuItem& menu, std::string separatorName, std::string name,
                                std::string caption);

class MenuList {
public:
    MenuList(ui::MenuItem& parent, std::string name, std::string placeholderCaption);
    MenuList(const MenuList&) = delete;
    MenuList& operator=(const MenuList&) = delete;

    const std::string& Name() const { return name_; }
    // The highest index in use (0 when only the placeholder is loaded).
    std::int32_t UBound() const;
    ui::MenuItem& Item(std::int32_t index) const;  // 0 .. UBound()
    // Loads item UBound() + 1 with the caption.
    ui::MenuItem& Load(std::string caption);
    // Unloads every item above the placeholder.
    void UnloadAboveZero();

    std::function<void(std::int32_t index)> OnClick;

private:
    ui::MenuItem& Add(std::string caption, ui::MenuItemKind kind);

    ui::MenuItem& parent_;
    std::string name_;
};

}  // namespace dexlane
