// One tile of the builder's picker: a preview drawn with the board's own cell and figure views.
#pragma once

#include "Platform/UI/CollectionViewCell.hpp"
#include "Sources/Common/Model/Board/Board.hpp"
#include "Sources/Scenes/Game/Board/BoardCellServices.hpp"

#include <memory>

namespace pellwyn {

class BoardBuildTilesPickerCell : public ui::CollectionViewCell {
public:
    explicit BoardBuildTilesPickerCell(const ui::Rect& frame = {});

    // A plain view until configured, then the preview; it takes no touches, so taps reach the list.
    const std::shared_ptr<ui::View>& tileView() const { return tileView_; }

    // Replaces the preview with one of the tile, filling the content view; `cells` is resolved.
    void configure(const Board::Tile& tile, const BoardCellServices& cells);

    // The preview of a tile: its figure view, or the cell its tool shows on a board (a gate by its
    // platform, a barrier closed), made with `cells` (resolved) as on a board.
    static std::shared_ptr<ui::View> makePreview(const Board::Tile& tile, const BoardCellServices& cells);

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> tileView_;
};

} // namespace pellwyn
