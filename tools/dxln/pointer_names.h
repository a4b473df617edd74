// The names by which dxln's JSON shows the actions of pointer events.
#pragma once

#include <optional>
#include <string_view>

#include "workspace/workspace_records.h"

namespace dexlane::dxln {

// "wheel", "horizontalWheel", "xButtonDown", "xButtonUp".
std::string_view PointerKindName(PointerAction action);
std::optional<PointerAction> PointerActionNamed(std::string_view kind);
// X buttons carry a "button" (1 or 2), the wheels an "amount".
bool IsXButton(PointerAction action);

}  // namespace dexlane::dxln
