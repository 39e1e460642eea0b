/*
 * Finds cells and figure views within one drawing. Matrix positions take the row first, so x 2, y
 * 5 becomes row 5, column 2; a drawing without a matrix has no cells.
 */
#include "Sources/Scenes/Game/Board/BoardDrawing.hpp"

#include <algorithm>

namespace pellwyn {

std::shared_ptr<BoardCell> BoardDrawing::cellAt(const Point& point) const {
    return matrixView ? matrixView->cellAt(MatrixPosition{point.y, point.x}) : nullptr;
}

std::shared_ptr<FigureView> BoardDrawing::figureView(Figure::ID id) const {
    const auto found = std::find_if(figureViews.begin(), figureViews.end(),
                                    [id](const auto& view) { return view->figure().id == id; });
    return found == figureViews.end() ? nullptr : *found;
}

} // namespace pellwyn
