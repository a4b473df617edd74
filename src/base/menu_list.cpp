#include "base/menu_list.h"

namespace dexlane {

ui::MenuItem& AddAfterSeparator(ui::MenuItem& menu, std::string separatorName, std::string name,
                                std::string caption) {
    menu.AddSeparator(std::move(separatorName));
    return menu.AddChild(std::move(name), std::move(caption));
}

// The array's items are the parent's only children, so an item's index is its
// place among them.
MenuList::MenuList(ui::MenuItem& parent, std::string name, std::string placeholderCaption)
    : parent_(parent), name_(std::move(name)) {
    Add(std::move(placeholderCaption), ui::MenuItemKind::Placeholder);
}

std::int32_t MenuList::UBound() const {
    return static_cast<std::int32_t>(parent_.Children().size()) - 1;
}

ui::MenuItem& MenuList::Item(std::int32_t index) const {
    return *parent_.Children().at(static_cast<std::size_t>(index));
}

ui::MenuItem& MenuList::Load(std::string caption) {
    return Add(std::move(caption), ui::MenuItemKind::Command);
}

void MenuList::UnloadAboveZero() {
    parent_.RemoveChildrenFrom(1);
}

ui::MenuItem& MenuList::Add(std::string caption, ui::MenuItemKind kind) {
    const std::int32_t index = UBound() + 1;
    ui::MenuItem& item = parent_.AddChild(name_ + "(" + std::to_string(index) + ")", std::move(caption), kind);
    item.OnClick = [this, index] {
        if (OnClick) OnClick(index);
    };
    return item;
}

}  // namespace dexlane
