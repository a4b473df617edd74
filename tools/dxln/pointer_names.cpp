#include "pointer_names.h"

#include <array>
#include <utility>

namespace dexlane::dxln {
namespace {

constexpr std::array<std::pair<PointerAction, std::string_view>, 4> kNames{{
    {PointerAction::Wheel, "wheel"},
    {PointerAction::HorizontalWheel, "horizontalWheel"},
    {PointerAction::XButtonPressed, "xButtonDown"},
    {PointerAction::XButtonReleased, "xButtonUp"},
}};

}  // namespace

std::string_view PointerKindName(PointerAction action) {
    for (const auto& [named, name] : kNames)
        if (named == action) return name;
    return "wheel";
}

std::optional<PointerAction> PointerActionNamed(std::string_view kind) {
    for (const auto& [action, name] : kNames)
        if (name == kind) return action;
    return std::nullopt;
}

bool IsXButton(PointerAction action) {
    return action == PointerAction::XButtonPressed || action == PointerAction::XButtonReleased;
}

}  // namespace dexlane::dxln
