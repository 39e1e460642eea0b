// One tile of the builder's picker: a preview drawn with the board's own cell and figure views.
#pragma once

#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/UI/CollectionViewCell.hpp"
#include "Sources/Common/Model/Board/Board.hpp"

#include <memory>

namespace pellwyn {

class BoardBuildTilesPickerCell : public ui::CollectionViewCell {
public:
    explicit BoardBuildTilesPickerCell(const ui::Rect& frame = {});

    // A plain view until configured, then the preview; it takes no touches, so taps reach the list.
    const std::shared_ptr<ui::View>& tileView() const { return tileView_; }

    // Replaces the preview with one of the tile, filling the content view; a barrier's flower is drawn
    // from `random`, a portal hears the application's life from `applicationEvents`.
    void configure(const Board::Tile& tile, platform::RandomSource& random,
                   const std::shared_ptr<platform::NotificationCenter>& applicationEvents);

    // The preview of a tile: its figure view, or the cell its tool shows on a board (a gate by its
    // platform, a barrier closed, its flower drawn from `random`, a portal told of the application's life
    // by `applicationEvents`).
    static std::shared_ptr<ui::View>
    makePreview(const Board::Tile& tile, platform::RandomSource& random,
                const std::shared_ptr<platform::NotificationCenter>& applicationEvents);

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> tileView_;
};

} // namespace pellwyn
