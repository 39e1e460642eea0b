/*
 * Keeps one preview view at a time and swaps it whenever the cell is configured, so a reused cell
 * does not show its earlier tile. The preview is sized by frame, both when it is made and on each
 * layout pass.
 */
#include "Sources/Scenes/BoardBuild/View/BoardBuildTilesPickerCell.hpp"

#include "Sources/Scenes/Game/Board/Items/BoardBarrierCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardGatePlatformCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardPortalCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardRotatorCell.hpp"
#include "Sources/Scenes/Game/Board/Items/FigureView.hpp"

namespace pellwyn {

BoardBuildTilesPickerCell::BoardBuildTilesPickerCell(const ui::Rect& frame)
    : ui::CollectionViewCell(frame), tileView_(std::make_shared<ui::View>()) {}

std::shared_ptr<ui::View> BoardBuildTilesPickerCell::makePreview(const Board::Tile& tile,
                                                                 const BoardCellServices& cells) {
    if (const Figure* figure = tile.figure()) {
        auto view = std::make_shared<FigureView>(*figure);
        view->update();
        return view;
    }
    // A tile that is not a figure holds a tool, so the pointer is used unchecked.
    const Tool& tool = *tile.tool();
    if (const Rotator* rotator = tool.rotator()) {
        return std::make_shared<BoardRotatorCell>(*rotator);
    }
    if (tool.portal()) {
        return BoardPortalCell::make(cells.applicationEvents);
    }
    if (tool.barrier()) {
        return std::make_shared<BoardBarrierCell>(BoardBarrierCell::State::closed, *cells.random);
    }
    // What is left after rotator, portal and barrier is a gate; a new kind of tool without its own
    // test above would be drawn as one.
    return std::make_shared<BoardGatePlatformCell>();
}

void BoardBuildTilesPickerCell::configure(const Board::Tile& tile, const BoardCellServices& cells) {
    // Without this, previews would pile up in the content view as the cell is reused.
    tileView_->removeFromSuperview();
    tileView_ = makePreview(tile, cells);
    tileView_->setFrame(contentView()->bounds());
    tileView_->setUserInteractionEnabled(false);
    contentView()->addSubview(tileView_);
}

void BoardBuildTilesPickerCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    // A frame does not follow its parent as constraints would, so it is set again after the cell's
    // size changes.
    tileView_->setFrame(contentView()->bounds());
}

} // namespace pellwyn
