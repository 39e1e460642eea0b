/*
 * Shows a bush picture that follows the state, with an optional flower whose presence and place
 * are fixed at construction.
 */
#include "Sources/Scenes/Game/Board/Items/BoardBarrierCell.hpp"

#include <algorithm>

namespace pellwyn {

namespace {

constexpr double flowerPart = 0.1;
constexpr double anchorLow = 0.2;
constexpr double anchorHigh = 0.8;

// Uniform in [low, high], both ends included.
double closedUniform(platform::RandomSource& random, double low, double high) {
    // The shift keeps 53 bits, which a double holds exactly, and dividing by 2^53 - 1 lets the
    // largest value reach 1. For 0.2 to 0.8, a unit of 0.5 gives 0.5.
    const double unit = static_cast<double>(random.next() >> 11) / static_cast<double>((1ULL << 53) - 1);
    return std::clamp(low + (high - low) * unit, low, high);
}

} // namespace

// Both anchors are drawn even without a flower. The draws follow the declaration order of the
// fields, so reordering those changes what a given random sequence produces.
BoardBarrierCell::BoardBarrierCell(State state, platform::RandomSource& random)
    : BoardCell(1.0), state_(state), hasFlower_(random.next() % 2 == 1),
      xFlowerAnchor_(closedUniform(random, anchorLow, anchorHigh)),
      yFlowerAnchor_(closedUniform(random, anchorLow, anchorHigh)),
      flowerView_(std::make_shared<ui::ImageView>(ui::Image::named("bush_flower"))) {
    applyState();
    if (hasFlower_) {
        imageView().addSubview(flowerView_);
    }
}

void BoardBarrierCell::setState(State state) {
    state_ = state;
    applyState();
}

void BoardBarrierCell::applyState() {
    const bool opened = state_ == State::opened;
    flowerView_->setAlpha(opened ? 0 : 1);
    imageView().setImage(ui::Image::named(opened ? "opened_bush" : "closed_bush"));
}

void BoardBarrierCell::layoutSubviews() {
    BoardCell::layoutSubviews();
    const ui::Size size = bounds().size;
    flowerView_->setBounds({{0, 0}, {size.width * flowerPart, size.height * flowerPart}});
    // The flower sits in the image view but is placed by the cell's size; the content part of 1.0
    // makes the two equal.
    flowerView_->setCenter({xFlowerAnchor_ * size.width, yFlowerAnchor_ * size.height});
}

} // namespace pellwyn
