#include "platform/grid_cells.h"

#include <algorithm>

#include "platform/filesystem.h"

namespace dexlane::ui {

HorizontalAlignment HorizontalPartOf(std::int32_t alignmentCode) {
    if (alignmentCode >= 3 && alignmentCode <= 5) return HorizontalAlignment::Centre;
    if (alignmentCode >= 6 && alignmentCode <= 8) return HorizontalAlignment::Right;
    return HorizontalAlignment::Left;
}

bool MovesCurrentCell(std::int32_t keyCode) {
    return keyCode >= key::PageUp && keyCode <= key::Down;
}

GridCell CellAfterKey(const Grid& grid, std::int32_t keyCode, std::int32_t rowsPerPage) {
    const std::int32_t first = grid.FixedRows(), last = grid.Rows() - 1;
    if (last < first) return {grid.Row(), grid.Col()};
    const std::int32_t page = std::max(rowsPerPage - 1, 1);
    GridCell cell{grid.Row(), grid.Col()};
    switch (keyCode) {
        case key::Up:
            --cell.row;
            break;
        case key::Down:
            ++cell.row;
            break;
        case key::PageUp:
            cell.row -= page;
            break;
        case key::PageDown:
            cell.row += page;
            break;
        case key::Home:
            cell.row = first;
            break;
        case key::End:
            cell.row = last;
            break;
        case key::Left:
            cell.col = std::max(cell.col - 1, 0);
            break;
        case key::Right:
            cell.col = std::min(cell.col + 1, grid.Cols() - 1);
            break;
        default:
            break;
    }
    cell.row = std::clamp(cell.row, first, last);
    return cell;
}

std::int32_t RowStartingWith(const Grid& grid, std::string_view typed, std::int32_t fromRow) {
    const std::int32_t first = grid.FixedRows(), rows = grid.Rows() - first;
    if (rows <= 0 || typed.empty()) return -1;
    const std::int32_t start = std::max(fromRow - first, 0) % rows;
    for (std::int32_t i = 0; i < rows; ++i) {
        const std::int32_t row = first + (start + i) % rows;
        if (StartsWithIgnoringCase(grid.TextMatrix(row, 0), typed)) return row;
    }
    return -1;
}

}  // namespace dexlane::ui
