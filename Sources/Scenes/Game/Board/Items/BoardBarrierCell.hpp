// The cell of a barrier: a bush, closed or opened, which may carry a flower while it is closed. A gate's
// barrier cell follows the gate; a plain barrier stays closed.
#pragma once

#include "Platform/Core/RandomSource.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardCell.hpp"

namespace pellwyn {

class BoardBarrierCell : public BoardCell {
public:
    enum class State { opened, closed };

    // The flower is drawn from `random` once, here: whether there is one, then where it sits.
    BoardBarrierCell(State state, platform::RandomSource& random);

    State state() const { return state_; }
    // Shows the new state at once.
    void setState(State state);

    bool hasFlower() const { return hasFlower_; }
    // The flower's centre as fractions of the cell's width and height, 0.2…0.8.
    double xFlowerAnchor() const { return xFlowerAnchor_; }
    double yFlowerAnchor() const { return yFlowerAnchor_; }
    const std::shared_ptr<ui::ImageView>& flowerView() const { return flowerView_; }

protected:
    void layoutSubviews() override;

private:
    void applyState();

    State state_;
    bool hasFlower_;
    double xFlowerAnchor_;
    double yFlowerAnchor_;
    const std::shared_ptr<ui::ImageView> flowerView_;
};

} // namespace pellwyn
