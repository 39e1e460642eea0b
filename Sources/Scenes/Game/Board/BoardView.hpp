// Draws one board: the decorated grid, a square cell for every position (special ones for finishes and
// tools) and a figure view for every figure above them. Reports taps as board points; it neither applies
// them nor animates (the board animator moves its figure views and restyles its cells).
#pragma once

#include "Platform/UI/Control.hpp"
#include "Platform/UI/View.hpp"
#include "Sources/Common/Model/Board/Board.hpp"
#include "Sources/Common/View/Matrix/MatrixView.hpp"
#include "Sources/Scenes/Game/Board/BoardCellServices.hpp"
#include "Sources/Scenes/Game/Board/BoardDrawing.hpp"
#include "Sources/Scenes/Game/Board/BoardGridView.hpp"
#include "Sources/Scenes/Game/Board/BoardViewDelegate.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardCell.hpp"
#include "Sources/Scenes/Game/Board/Items/FigureView.hpp"

#include <memory>
#include <string>
#include <vector>

namespace pellwyn {

class BoardView : public ui::View {
public:
    using CellMatrixView = BoardDrawing::CellMatrixView;

    // The cells draw their chances and hear the application's life through `cells`.
    static std::shared_ptr<BoardView> make(const Board& board, const BoardCellServices& cells);

    std::shared_ptr<BoardViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BoardViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<CellMatrixView>& matrixView() const { return drawing_.matrixView; }
    // One per figure, in the board's order.
    const std::vector<std::shared_ptr<FigureView>>& figureViews() const { return drawing_.figureViews; }
    // The cells and figure views of the last update; the next update makes new ones.
    const BoardDrawing& drawing() const { return drawing_; }
    const std::shared_ptr<BoardGridView>& gridView() const { return gridView_; }

    // Replaces the whole drawing with a new one of `board`: new grid, cells and figure views, nothing
    // animated.
    void update(const Board& board);

    // The cell at a board point, or null when the point lies outside the board.
    std::shared_ptr<BoardCell> cellAt(const Point& point) const;
    // The first figure view showing the figure of that colour, or null.
    std::shared_ptr<FigureView> figureView(Figure::ID id) const;

    // The images that show the board's pieces (figures, finishes, tools), each once: without one of them a
    // piece could not be seen, and the board could not be played.
    static std::vector<std::string> pieceImageNames(const Board& board);

    // The cells of a board: plain ones, then the finishes in figure order, then the tools in tools order,
    // each replacing what stood on its point; points outside the board are dropped. `services` is resolved.
    static std::shared_ptr<CellMatrixView> makeMatrixView(const Board& board,
                                                          const BoardCellServices& services);

protected:
    explicit BoardView(BoardCellServices cells);
    void layoutSubviews() override;

private:
    void figureTapped(ui::Control& sender);
    void reportTap(const Point& point);

    std::weak_ptr<BoardViewDelegate> delegate_;
    BoardDrawing drawing_;
    std::shared_ptr<BoardGridView> gridView_;
    // Resolved.
    const BoardCellServices cells_;
};

} // namespace pellwyn
