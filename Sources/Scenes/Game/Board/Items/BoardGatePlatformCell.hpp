// The cell of a gate's platform: a tile with the platform's sign. It never blocks and never changes.
#pragma once

#include "Sources/Scenes/Game/Board/Items/BoardCell.hpp"

namespace pellwyn {

class BoardGatePlatformCell : public BoardCell {
public:
    BoardGatePlatformCell();

    const std::shared_ptr<ui::ImageView>& iconView() const { return iconView_; }

private:
    const std::shared_ptr<ui::ImageView> iconView_;
};

} // namespace pellwyn
