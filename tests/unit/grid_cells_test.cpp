#include "platform/grid_cells.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_toolkit.h"

namespace dexlane::ui {
namespace {

TEST(GridCellsTest, AnAlignmentCodeAlignsByItsThirds) {
    const struct {
        std::int32_t code;
        HorizontalAlignment expected;
    } cases[] = {
        {0, HorizontalAlignment::Left},   {2, HorizontalAlignment::Left},  {3, HorizontalAlignment::Centre},
        {5, HorizontalAlignment::Centre}, {6, HorizontalAlignment::Right}, {8, HorizontalAlignment::Right},
        {9, HorizontalAlignment::Left},   {-1, HorizontalAlignment::Left},
    };
    for (const auto& c : cases) EXPECT_EQ(HorizontalPartOf(c.code), c.expected) << "code " << c.code;
}

class GridForm : public Form {
public:
    explicit GridForm(Toolkit& kit) : Form(kit, "GridForm", "Grid", 7080, 2790) {}
    Grid grid{*this, "fileGrid", {0, 780, 7065, 1995}, 4, 3, 1};
};

TEST(GridCellsTest, ArrowKeysMoveTheCurrentCellWithinTheDataCells) {
    sim::SimDesktop desktop;
    sim::SimToolkit kit{desktop};
    GridForm form{kit};
    const struct {
        GridCell from;
        std::int32_t key;
        GridCell expected;
    } cases[] = {
        {{2, 1}, key::Down, {3, 1}},  {{3, 1}, key::Down, {3, 1}},  // the last row stops it
        {{2, 1}, key::Up, {1, 1}},    {{1, 1}, key::Up, {1, 1}},    // never into the header
        {{2, 1}, key::Left, {2, 0}},  {{2, 0}, key::Left, {2, 0}},
        {{2, 1}, key::Right, {2, 2}}, {{2, 2}, key::Right, {2, 2}},
        {{2, 1}, 13, {2, 1}},         {{2, 1}, 46, {2, 1}},  // Enter and Delete stay
    };
    for (const auto& c : cases) {
        form.grid.SetRow(c.from.row);
        form.grid.SetCol(c.from.col);
        EXPECT_EQ(CellAfterKey(form.grid, c.key), c.expected)
            << "key " << c.key << " from " << c.from.row << "," << c.from.col;
    }
}

}  // namespace
}  // namespace dexlane::ui
