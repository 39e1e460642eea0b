// Hears which tile the designer picked from the builder's picker.
#pragma once

#include "Sources/Common/Model/Board/Board.hpp"

namespace pellwyn {

class BoardBuildTilesPickerView;

class BoardBuildTilesPickerViewDelegate {
public:
    virtual ~BoardBuildTilesPickerViewDelegate() = default;
    // Every tap on a tile, also the same tile again.
    virtual void boardBuildTilesPickerViewDidPick(BoardBuildTilesPickerView& view,
                                                  const Board::Tile& tile) = 0;
};

} // namespace pellwyn
