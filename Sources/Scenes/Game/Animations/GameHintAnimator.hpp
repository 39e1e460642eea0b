// Marks a hint: a hand that keeps tapping towards a target view (a board cell or the restart item).
#pragma once

#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Layer.hpp"

#include <memory>

namespace pellwyn {

struct GameHintAnimator {
    // One cycle of the hand: in, press, out.
    static constexpr double cycleDuration = 1.25;
    // The hand's top-left corner lies this far left of and above the target's centre.
    static constexpr double offset = 20;
    static constexpr double side = 90;

    // The hand; made once by its owner and moved between targets.
    std::shared_ptr<ui::ImageView> hintView;

    // Puts the hand over the target, inside the target's superview, and starts it tapping; nothing when
    // the target has no superview.
    void show(ui::View& target) const;
    // Replaces the layer's animations with the hand's endless tapping.
    static void animate(ui::Layer& layer);
    // Ties the hand to the target: its top-left corner 20 points left of and above the target's centre,
    // 90 points square.
    void layout(ui::View& target) const;
};

} // namespace pellwyn
