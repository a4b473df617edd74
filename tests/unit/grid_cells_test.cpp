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
        EXPECT_EQ(CellAfterKey(form.grid, c.key, 1), c.expected)
            << "key " << c.key << " from " << c.from.row << "," << c.from.col;
    }
}

// Home, End and the page keys as in a Windows list, on a grid of ten files
// that shows four rows at once: a page moves by three, keeping the row left in
// sight, and stops at the first and the last file.
TEST(GridCellsTest, HomeEndAndThePageKeysMoveAsInAWindowsList) {
    sim::SimDesktop desktop;
    sim::SimToolkit kit{desktop};
    GridForm form{kit};
    form.grid.SetRows(11);
    const struct {
        std::int32_t from;
        std::int32_t key;
        std::int32_t expected;
    } cases[] = {
        {5, key::Home, 1},    {5, key::End, 10},    {1, key::PageDown, 4}, {9, key::PageDown, 10},
        {10, key::PageUp, 7}, {2, key::PageUp, 1},  {1, key::Home, 1},     {10, key::End, 10},
    };
    for (const auto& c : cases) {
        form.grid.SetRow(c.from);
        form.grid.SetCol(2);
        EXPECT_EQ(CellAfterKey(form.grid, c.key, 4), (GridCell{c.expected, 2})) << "key " << c.key << " from " << c.from;
    }
    // A grid too low for a whole row still pages by one.
    form.grid.SetRow(3);
    EXPECT_EQ(CellAfterKey(form.grid, key::PageDown, 0).row, 4);
    // Without files every key stays on the first row there would be.
    form.grid.SetRows(1);
    for (const std::int32_t key : {key::Home, key::End, key::PageDown, key::Down})
        EXPECT_EQ(CellAfterKey(form.grid, key, 4).row, 1) << key;
}

TEST(GridCellsTest, TypingFindsTheNextNameThatStartsWithItWithoutRegardToCase) {
    sim::SimDesktop desktop;
    sim::SimToolkit kit{desktop};
    GridForm form{kit};
    const std::vector<std::string> names = {"Alpha.dxln", "beta.dxln", "Golf.dxln", "gamma.dxln", "Éclair.dxln"};
    form.grid.SetRows(static_cast<std::int32_t>(names.size()) + 1);
    for (std::size_t i = 0; i < names.size(); ++i)
        form.grid.SetTextMatrix(static_cast<std::int32_t>(i) + 1, 0, names[i]);
    form.grid.SetTextMatrix(2, 1, "golf in the second column");
    const struct {
        const char* typed;
        std::int32_t from;
        std::int32_t expected;
    } cases[] = {
        {"a", 1, 1},  {"B", 1, 2},   {"g", 1, 3},  {"g", 4, 4},   {"g", 5, 3},  // round to the top
        {"GA", 1, 4}, {"golf", 1, 3}, {"é", 1, 5}, {"É", 1, 5},   {"x", 1, -1}, {"", 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowStartingWith(form.grid, c.typed, c.from), c.expected) << c.typed << " from " << c.from;
}

}  // namespace
}  // namespace dexlane::ui
