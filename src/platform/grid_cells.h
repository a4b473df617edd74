// What a grid's codes and keys mean, the same for every toolkit backend.
#pragma once

#include <cstdint>

#include "platform/ui.h"

namespace dexlane::ui {

enum class HorizontalAlignment { Left, Centre, Right };

// The horizontal part of a grid alignment code: 0-2 left, 3-5 centre, 6-8
// right (each with top, middle and bottom); any other code aligns left.
HorizontalAlignment HorizontalPartOf(std::int32_t alignmentCode);

struct GridCell {
    std::int32_t row = 0;
    std::int32_t col = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// Virtual-key codes of the arrow keys.
namespace key {
constexpr std::int32_t Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
}

// The current cell after keyCode was pressed in the grid: the arrow keys move
// it by one within the grid (up stops at the first row below the headers);
// other keys leave it where it is.
GridCell CellAfterKey(const Grid& grid, std::int32_t keyCode);

}  // namespace dexlane::ui
