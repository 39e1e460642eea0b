/*
 * Covers the arithmetic of a grid of square tiles and the view that shows cells in such a grid.
 * The layout turns bounds, rows and columns into one side length, from which tile frames follow,
 * and it is tested alone with a table of cases. The view is given a matrix of plain cells and a
 * layout, and is checked on a headless screen for subview order, frames after resizing, and
 * lookups outside the matrix.
 */
#include "Platform/UI/ViewController.hpp"
#include "Sources/Common/View/Matrix/MatrixView.hpp"
#include "Sources/Common/View/Matrix/SquaredMatrixViewLayout.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace pellwyn {
namespace {

TEST(SquaredMatrixViewLayoutTest, TilesAreTheLargestSquaresThatFitWithTheirGaps) {
    struct Case {
        const char* name;
        ui::Rect bounds;
        std::int64_t rows, columns;
        double horizontal, vertical;
        // The side is the binding length less its gaps, divided by the tile count. In "gaps by
        // height" that is (100 - 2 * 5) / 3 = 30, so the last tile starts at 2 * (30 + 4) = 68
        // across and 2 * (30 + 5) = 70 down.
        double side;
        ui::Rect lastTile;
    };
    const Case cases[] = {
        // Relatively wider than the grid: the height binds.
        {"tall grid", ui::Rect::make(0, 0, 300, 300), 7, 5, 0, 0, 300.0 / 7,
         ui::Rect::make(4 * 300.0 / 7, 6 * 300.0 / 7, 300.0 / 7, 300.0 / 7)},
        {"wide grid", ui::Rect::make(0, 0, 300, 300), 2, 4, 0, 0, 75, ui::Rect::make(225, 75, 75, 75)},
        // Equal ratios take the height.
        {"same ratio", ui::Rect::make(0, 0, 200, 100), 1, 2, 0, 0, 100, ui::Rect::make(100, 0, 100, 100)},
        {"gaps by height", ui::Rect::make(0, 0, 500, 100), 3, 3, 4, 5, 30, ui::Rect::make(68, 70, 30, 30)},
        {"gaps by width", ui::Rect::make(0, 0, 100, 500), 3, 3, 5, 4, 30, ui::Rect::make(70, 68, 30, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is the side held until a grid is prepared. Zero matches no expected
        // side, so a layout that computed nothing would fail.
        SquaredMatrixViewLayout layout(c.horizontal, c.vertical, 0);
        layout.prepare(c.bounds, c.rows, c.columns);
        EXPECT_NEAR(layout.side(), c.side, 1e-9);
        const ui::Rect last = layout.frame(c.rows - 1, c.columns - 1);
        EXPECT_NEAR(last.minX(), c.lastTile.minX(), 1e-9);
        EXPECT_NEAR(last.minY(), c.lastTile.minY(), 1e-9);
        EXPECT_NEAR(last.width(), c.lastTile.width(), 1e-9);
        // Tiles start at the top-left corner; nothing centres them.
        EXPECT_EQ(layout.frame(0, 0).origin, (ui::Point{0, 0}));
    }
    // An empty grid leaves the side alone.
    SquaredMatrixViewLayout layout(0, 0, 12);
    layout.prepare(ui::Rect::make(0, 0, 100, 100), 0, 3);
    EXPECT_EQ(layout.side(), 12);
}

TEST(MatrixViewTest, CellsAreAddedInOrderAndLaidOutOnEveryPass) {
    ui::testing::TestScreen screen;
    auto root = std::make_shared<ui::ViewController>();
    screen.window().setRootViewController(root);
    MatrixView<ui::View>::Cells cells(2, 3, std::shared_ptr<ui::View>());
    // Each slot needs a view of its own, because a view can have only one superview and one frame.
    // The matrix starts out full of null pointers.
    cells.mutateEach([](std::shared_ptr<ui::View>& cell) { cell = std::make_shared<ui::View>(); });
    auto view =
        std::make_shared<MatrixView<ui::View>>(cells, std::make_shared<SquaredMatrixViewLayout>(0, 0, 0));
    root->view()->addSubview(view);
    view->setFrame(ui::Rect::make(0, 0, 0, 0));
    screen.layout();
    // Empty bounds: nothing is placed.
    EXPECT_EQ(cells.elementAt({1, 2}).value()->frame(), ui::Rect{});

    view->setFrame(ui::Rect::make(10, 10, 300, 200));
    screen.layout();
    ASSERT_EQ(view->subviews().size(), 6u);
    // Subviews run row by row: with three columns, row 0 column 1 is number 1 and row 1 column 0
    // is number 3.
    EXPECT_EQ(view->subviews()[1], cells.elementAt({0, 1}).value());
    EXPECT_EQ(view->subviews()[3], cells.elementAt({1, 0}).value());
    // The side is the smaller of 300 / 3 and 200 / 2, both 100 here. After the view narrows to 150
    // the width binds and gives 50.
    EXPECT_EQ(cells.elementAt({1, 2}).value()->frame(), ui::Rect::make(200, 100, 100, 100));
    view->setFrame(ui::Rect::make(10, 10, 150, 200));
    screen.layout();
    EXPECT_EQ(cells.elementAt({1, 2}).value()->frame(), ui::Rect::make(100, 50, 50, 50));
    // Outside the matrix there is no cell, even where the flat index would reach another row.
    EXPECT_EQ(view->cellAt({0, 3}), nullptr);
    // As flat indices these would be 6, one past the end, and -2, while row 0 column 3 above would
    // be 3, the first cell of row 1.
    EXPECT_EQ(view->cellAt({2, 0}), nullptr);
    EXPECT_EQ(view->cellAt({-1, 1}), nullptr);
    EXPECT_EQ(view->cellAt({1, 0}), cells.elementAt({1, 0}).value());
}

} // namespace
} // namespace pellwyn
