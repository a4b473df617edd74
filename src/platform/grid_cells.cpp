#include "platform/grid_cells.h"

namespace dexlane::ui {

HorizontalAlignment HorizontalPartOf(std::int32_t alignmentCode) {
    if (alignmentCode >= 3 && alignmentCode <= 5) return HorizontalAlignment::Centre;
    if (alignmentCode >= 6 && alignmentCode <= 8) return HorizontalAlignment::Right;
    return HorizontalAlignment::Left;
}

GridCell CellAfterKey(const Grid& grid, std::int32_t keyCode) {
    GridCell cell{grid.Row(), grid.Col()};
    if (keyCode == key::Up && cell.row > grid.FixedRows()) --cell.row;
    if (keyCode == key::Down && cell.row + 1 < grid.Rows()) ++cell.row;
    if (keyCode == key::Left && cell.col > 0) --cell.col;
    if (keyCode == key::Right && cell.col + 1 < grid.Cols()) ++cell.col;
    return cell;
}

}  // namespace dexlane::ui
