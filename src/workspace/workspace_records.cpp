#include "workspace/workspace_records.h"

namespace dexlane {
namespace {

constexpr std::uint32_t kActionBits = 0xFF;
constexpr int kAmountShift = 8;

bool IsPointerAction(std::uint32_t value) {
    switch (static_cast<PointerAction>(value)) {
        case PointerAction::Wheel:
        case PointerAction::HorizontalWheel:
        case PointerAction::XButtonPressed:
        case PointerAction::XButtonReleased:
            return true;
    }
    return false;
}

}  // namespace

KeyboardEventRecord ToKeyboardEvent(const PointerEventRecord& event) {
    const std::uint32_t point =
        static_cast<std::uint32_t>(event.Y) << 16 | (static_cast<std::uint32_t>(event.X) & 0xFFFFU);
    const std::uint32_t extra =
        static_cast<std::uint32_t>(event.Amount) << kAmountShift | static_cast<std::uint32_t>(event.Action);
    return KeyboardEventRecord{.WindowId = event.WindowId,
                               .KeyCode = static_cast<std::int32_t>(point),
                               .KeyUp = 0,
                               .KeyExtra = static_cast<std::int32_t>(extra),
                               .delta = event.delta};
}

std::optional<PointerEventRecord> FromKeyboardEvent(const KeyboardEventRecord& event) {
    const auto extra = static_cast<std::uint32_t>(event.KeyExtra);
    if (event.KeyUp != 0 || !IsPointerAction(extra & kActionBits)) return std::nullopt;
    const auto point = static_cast<std::uint32_t>(event.KeyCode);
    return PointerEventRecord{.WindowId = event.WindowId,
                              .Action = static_cast<PointerAction>(extra & kActionBits),
                              .X = static_cast<std::int16_t>(point & 0xFFFFU),
                              .Y = static_cast<std::int16_t>(point >> 16),
                              .Amount = event.KeyExtra >> kAmountShift,
                              .delta = event.delta};
}

}  // namespace dexlane
