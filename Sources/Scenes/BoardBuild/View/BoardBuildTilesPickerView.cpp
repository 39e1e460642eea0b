/*
 * Lists a fixed set of template tiles in a collection view and hands the tapped one to the
 * delegate. The data source owns the tiles and configures the cells from them, and a tap is looked
 * up in that same list, so the reported tile is the one shown in the row. The view is the
 * collection's own delegate, which is why setup runs after construction.
 */
#include "Sources/Scenes/BoardBuild/View/BoardBuildTilesPickerView.hpp"

#include "Platform/UI/CollectionViewFlowLayout.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/CollectionExtensions.hpp"

namespace pellwyn {

namespace {

std::shared_ptr<ui::CollectionView> makePickerCollectionView() {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setScrollDirection(ui::ScrollDirection::horizontal);
    layout->setItemSize(BoardBuildTilesPickerView::itemSize);
    // In a horizontal list the line spacing is the gap between columns. A single row needs 10 + 60
    // + 10 = 80 points of height, and eight tiles in it are 8 × 60 + 7 × 10 + 2 × 10 = 570 wide.
    layout->setMinimumLineSpacing(BoardBuildTilesPickerView::spacing);
    const double inset = BoardBuildTilesPickerView::spacing;
    layout->setSectionInset({inset, inset, inset, inset});
    auto collectionView = std::make_shared<ui::CollectionView>(ui::Rect{}, layout);
    collectionView->setShowsVerticalScrollIndicator(false);
    collectionView->setShowsHorizontalScrollIndicator(false);
    collectionView->setBackgroundColor(ui::Color::clear());
    return collectionView;
}

Board::Tile figureTile(Figure::ID id) {
    return Board::Tile{Figure{id, Direction::up, {}, {}}};
}

Board::Tile toolTile(Tool tool) {
    return Board::Tile{std::move(tool)};
}

} // namespace

// The order decides the row numbers: row 0 is the blue figure, row 3 the barrier and row 7 the
// gate.
std::vector<Board::Tile> BoardBuildTilesPickerView::tiles() {
    return {
        figureTile(Figure::ID::blue),
        figureTile(Figure::ID::orange),
        figureTile(Figure::ID::violet),
        toolTile(Barrier{}),
        toolTile(Rotator{{}, Direction::up, Rotator::Type::static_}),
        toolTile(Rotator{{}, Direction::up, Rotator::Type::dynamic}),
        toolTile(Portal{}),
        toolTile(Gate{}),
    };
}

std::shared_ptr<BoardBuildTilesPickerView> BoardBuildTilesPickerView::make(const BoardCellServices& cells) {
    // The services are resolved once here and shared by all the previews, since configuring a cell
    // expects them resolved.
    std::shared_ptr<BoardBuildTilesPickerView> view(new BoardBuildTilesPickerView(tiles(), cells.resolved()));
    view->setup();
    return view;
}

BoardBuildTilesPickerView::BoardBuildTilesPickerView(std::vector<Board::Tile> tiles, BoardCellServices cells)
    : ui::View(ui::Rect{}), collectionView_(makePickerCollectionView()),
      dataSource_(std::make_shared<DataSource>(
          std::move(tiles),
          [cells = std::move(cells)](const Board::Tile& tile, BoardBuildTilesPickerCell& cell) {
              cell.configure(tile, cells);
          })) {}

void BoardBuildTilesPickerView::setup() {
    setBackgroundColor(palette::ground());
    collectionView_->setDelegate(std::static_pointer_cast<BoardBuildTilesPickerView>(shared_from_this()));
    pinEdges(*this, collectionView_);
    dataSource_->setCollectionView(collectionView_);
}

void BoardBuildTilesPickerView::collectionViewDidSelectItem(ui::CollectionView& /*collectionView*/,
                                                            const ui::IndexPath& indexPath) {
    const auto tile = elementAt(dataSource_->models(), indexPath.row());
    if (!tile) {
        return;
    }
    // Nothing is remembered about the pick, so tapping a row while no delegate is set has no later
    // effect.
    if (auto delegate = delegate_.lock()) {
        delegate->boardBuildTilesPickerViewDidPick(*this, *tile);
    }
}

} // namespace pellwyn
