/*
 * Builds the views of a board and turns touches on them into board points. make() first constructs
 * the view around empty placeholders and then runs update(), which calls shared_from_this() and so
 * cannot run inside the constructor. update() swaps in a new grid, cell matrix and figure views,
 * and layoutSubviews() then lays each figure view over its cell. Taps on cells and on figures meet
 * in reportTap(), which passes them to a weakly held delegate.
 */
#include "Sources/Scenes/Game/Board/BoardView.hpp"

#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Sources/Common/View/Matrix/SquaredMatrixViewLayout.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardBarrierCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardFinishCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardGatePlatformCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardPortalCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardRotatorCell.hpp"
#include "Sources/Scenes/Game/Board/Items/FigureSkin.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/SizeExtensions.hpp"

#include <algorithm>

namespace pellwyn {

namespace {

constexpr double cellContentPart = 0.8;

// Rows run along y and columns along x, so the coordinates swap: the point x = 3, y = 1 is row 1,
// column 3.
MatrixPosition matrixPosition(const Point& point) {
    return MatrixPosition{point.y, point.x};
}

// Width over height of the board, 1 when either side is empty.
double boardRatio(const Size& size) {
    return aspectRatio(ui::Size{static_cast<double>(size.width), static_cast<double>(size.height)})
        .value_or(1);
}

} // namespace

std::shared_ptr<BoardView> BoardView::make(const Board& board, const BoardCellServices& cells) {
    // The constructor is protected, out of reach of make_shared, hence the plain new.
    std::shared_ptr<BoardView> view(new BoardView(cells.resolved()));
    view->update(board);
    return view;
}

// Members are initialised in declaration order, so gridView_ reads cells.random before cells is
// moved into cells_. Declaring cells_ ahead of gridView_ would hand the grid a moved-from pointer.
// The placeholders let the first update() remove old views without checking for null.
BoardView::BoardView(BoardCellServices cells)
    : ui::View(ui::Rect{}), drawing_{std::make_shared<CellMatrixView>(
                                         CellMatrixView::Cells(),
                                         std::make_shared<SquaredMatrixViewLayout>(0, 0, 0)),
                                     {}},
      gridView_(std::make_shared<BoardGridView>(Size{0, 0}, cells.random)), cells_(std::move(cells)) {}

void BoardView::update(const Board& board) {
    // The grid and the matrix are pinned with this same ratio, which keeps the lines on the
    // borders of the cells.
    const double ratio = boardRatio(board.size);

    gridView_->removeFromSuperview();
    gridView_ = std::make_shared<BoardGridView>(board.size, cells_.random);
    // Added before the matrix view, so the cells and figures are drawn over the grid.
    addSubview(gridView_);
    pinAspectFit(*this, *gridView_, ratio);

    // A new drawing: animations still running keep the old one (they captured it) and change only that.
    for (const auto& figureView : drawing_.figureViews) {
        figureView->removeFromSuperview();
    }
    drawing_.matrixView->removeFromSuperview();
    drawing_ = BoardDrawing{makeMatrixView(board, cells_), {}};
    const auto& matrixView = drawing_.matrixView;
    addSubview(matrixView);
    pinAspectFit(*this, *matrixView, ratio);

    // The cells belong to this view through the matrix, so a strong pointer in their tap closures
    // would form a cycle and keep the view alive for good.
    const std::weak_ptr<BoardView> weak = std::static_pointer_cast<BoardView>(shared_from_this());
    matrixView->cells().forEachPosition(
        [&weak](std::int64_t row, std::int64_t column, const std::shared_ptr<BoardCell>& cell) {
            const Point point{column, row};
            cell->onTap = [weak, point] {
                if (auto view = weak.lock()) {
                    view->reportTap(point);
                }
            };
        });

    const auto self = std::static_pointer_cast<BoardView>(shared_from_this());
    for (const auto& figure : board.figures) {
        auto figureView = std::make_shared<FigureView>(figure);
        figureView->addTarget(self, &BoardView::figureTapped, ui::ControlEvent::touchUpInside);
        // The figure views go into the matrix view, so layoutSubviews() can give them a cell's
        // centre without converting coordinates.
        matrixView->addSubview(figureView);
        drawing_.figureViews.push_back(std::move(figureView));
    }
    // Figure views get no constraints here; their places come from layoutSubviews(), so a new pass
    // has to be requested.
    setNeedsLayout();
}

// Names keep the order in which they first appear: two rotators add "tool_background" once,
// followed by their own images. The list has to match the cells that makeMatrixView() creates, so
// a new kind of tool needs a branch in both.
std::vector<std::string> BoardView::pieceImageNames(const Board& board) {
    std::vector<std::string> names;
    const auto add = [&names](std::string_view name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.emplace_back(name);
        }
    };
    for (const Figure& figure : board.figures) {
        add(imageName(skin(figure.id)));
        add(finishImageName(skin(figure.id)));
    }
    for (const Tool& tool : board.tools) {
        if (const Rotator* rotator = tool.rotator()) {
            add("tool_background");
            add(rotator->imageName());
        } else if (tool.portal()) {
            add("tool_background");
            add("portal");
        } else if (tool.gate()) {
            add("tool_background");
            add("gate_platform");
            // A gate's bush can be shown in either state, so both pictures are needed.
            add("closed_bush");
            add("opened_bush");
        } else {
            // A tool that is no rotator, portal or gate is taken for a barrier. makeMatrixView()
            // creates those closed, so the opened picture is not needed.
            add("closed_bush");
        }
    }
    return names;
}

std::shared_ptr<BoardView::CellMatrixView> BoardView::makeMatrixView(const Board& board,
                                                                     const BoardCellServices& services) {
    // A negative side counts as 0, which leaves the matrix without positions, and place() then
    // drops every piece.
    const std::int64_t rows = std::max<std::int64_t>(board.size.height, 0);
    const std::int64_t columns = std::max<std::int64_t>(board.size.width, 0);
    CellMatrixView::Cells cells(rows, columns, std::shared_ptr<BoardCell>());
    // The matrix starts out filled with null pointers; this gives each position a cell object of
    // its own.
    cells.mutateEach(
        [](std::shared_ptr<BoardCell>& cell) { cell = std::make_shared<BoardCell>(cellContentPart); });

    const auto place = [&cells](const Point& point, std::shared_ptr<BoardCell> cell) {
        const auto position = matrixPosition(point);
        if (cells.contains(position)) {
            cells.setElementAt(position, std::move(cell));
        }
    };

    for (const auto& figure : board.figures) {
        place(figure.finish, std::make_shared<BoardFinishCell>(skin(figure.id), services.random));
    }
    for (const auto& tool : board.tools) {
        if (const auto* rotator = tool.rotator()) {
            place(rotator->position, std::make_shared<BoardRotatorCell>(*rotator));
        } else if (const auto* portal = tool.portal()) {
            place(portal->from, BoardPortalCell::make(services.applicationEvents));
            place(portal->to, BoardPortalCell::make(services.applicationEvents));
        } else if (const auto* barrier = tool.barrier()) {
            // Barrier cells take the random source by reference, so services.random must not be
            // null here.
            place(barrier->position,
                  std::make_shared<BoardBarrierCell>(BoardBarrierCell::State::closed, *services.random));
        } else if (const auto* gate = tool.gate()) {
            // The starting state depends on where this board's figures stand, so a gate may begin
            // opened.
            const auto state = gate->isClosed(board.figures) ? BoardBarrierCell::State::closed
                                                             : BoardBarrierCell::State::opened;
            place(gate->platform, std::make_shared<BoardGatePlatformCell>());
            place(gate->barrier, std::make_shared<BoardBarrierCell>(state, *services.random));
        }
    }
    return std::make_shared<CellMatrixView>(std::move(cells),
                                            std::make_shared<SquaredMatrixViewLayout>(0, 0, 0));
}

std::shared_ptr<BoardCell> BoardView::cellAt(const Point& point) const {
    return drawing_.cellAt(point);
}

std::shared_ptr<FigureView> BoardView::figureView(Figure::ID id) const {
    return drawing_.figureView(id);
}

void BoardView::layoutSubviews() {
    ui::View::layoutSubviews();
    // The matrix has to place its cells first; otherwise the figures would copy centres and bounds
    // left from an earlier layout.
    drawing_.matrixView->layoutIfNeeded();
    for (const auto& figureView : drawing_.figureViews) {
        // A figure whose position lies outside the board has no cell and keeps the frame it had.
        if (const auto cell = cellAt(figureView->figure().position)) {
            figureView->setCenter(cell->center());
            figureView->setBounds(cell->bounds());
        }
    }
}

// A figure view covers its cell and takes the touch in its place, so it reports the point itself.
// The position is read at the time of the tap, not stored when the target is added.
void BoardView::figureTapped(ui::Control& sender) {
    if (const auto* figureView = dynamic_cast<const FigureView*>(&sender)) {
        reportTap(figureView->figure().position);
    }
}

void BoardView::reportTap(const Point& point) {
    // Without a living delegate the tap is dropped.
    if (auto delegate = delegate_.lock()) {
        delegate->boardViewDidTap(*this, point);
    }
}

} // namespace pellwyn
