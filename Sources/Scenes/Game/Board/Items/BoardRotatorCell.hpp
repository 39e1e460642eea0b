// The cell of a rotator: a tile with the rotator's arrow turned to its direction. Only a dynamic rotator,
// which the player turns, shrinks under a finger.
#pragma once

#include "Sources/Common/Model/Board/Rotator.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardCell.hpp"

namespace pellwyn {

class BoardRotatorCell : public BoardCell {
public:
    explicit BoardRotatorCell(const Rotator& rotator);

    const std::shared_ptr<ui::ImageView>& iconView() const { return iconView_; }
    const Rotator& rotator() const { return rotator_; }
    // The icon follows at the next `updateIcon`.
    void setRotator(const Rotator& rotator) { rotator_ = rotator; }

    bool isPressable() const override { return rotator_.type == Rotator::Type::dynamic; }

    // Shows the rotator's picture turned to its direction.
    void updateIcon();

private:
    const std::shared_ptr<ui::ImageView> iconView_;
    Rotator rotator_;
};

} // namespace pellwyn
