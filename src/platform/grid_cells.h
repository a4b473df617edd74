// What a grid's codes and keys mean, the same for every toolkit backend.
#pragma once

#include <cstdint>
#include <string_view>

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

// Virtual-key codes of the keys that move a grid's current cell.
namespace key {
constexpr std::int32_t PageUp = 0x21, PageDown = 0x22, End = 0x23, Home = 0x24;
constexpr std::int32_t Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
}

// Whether keyCode moves the current cell (CellAfterKey).
bool MovesCurrentCell(std::int32_t keyCode);

// The current cell after keyCode was pressed in the grid, as in a Windows
// list: the arrow keys move it by one within the grid (up stops at the first
// row below the headers); Home and End go to the first and the last row;
// Page Up and Page Down by a page less one row, so that the row left stays in
// sight (rowsPerPage: how many rows the grid shows); other keys leave it
// where it is.
GridCell CellAfterKey(const Grid& grid, std::int32_t keyCode, std::int32_t rowsPerPage);

// The row that typing goes to: the first row from fromRow on, round to the
// rows above it, whose first cell starts with typed, without regard to case;
// -1 when there is none.
std::int32_t RowStartingWith(const Grid& grid, std::string_view typed, std::int32_t fromRow);

}  // namespace dexlane::ui
