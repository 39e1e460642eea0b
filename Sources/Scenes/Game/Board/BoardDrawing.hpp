// What one update of a board view drew: its cells and the figure views above them. An animation keeps
// the drawing it began on, so a board update while it runs (a restart) leaves the new drawing alone.
#pragma once

#include "Sources/Common/Model/Board/Board.hpp"
#include "Sources/Common/View/Matrix/MatrixView.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardCell.hpp"
#include "Sources/Scenes/Game/Board/Items/FigureView.hpp"

#include <memory>
#include <vector>

namespace pellwyn {

struct BoardDrawing {
    using CellMatrixView = MatrixView<BoardCell>;

    std::shared_ptr<CellMatrixView> matrixView;
    // One per figure, in the board's order.
    std::vector<std::shared_ptr<FigureView>> figureViews;

    // The cell at a board point (row y, column x), or null when the point lies outside the board.
    std::shared_ptr<BoardCell> cellAt(const Point& point) const;
    // The first figure view showing the figure of that colour, or null.
    std::shared_ptr<FigureView> figureView(Figure::ID id) const;
};

} // namespace pellwyn
