/*
 * Wraps recurring layout and animation calls on views and layers. The two pin functions follow the
 * same steps: switch off the automatic constraints, build new ones from both views' anchors,
 * activate them and return them so the caller can adjust or deactivate them later. The animation
 * helpers keep no state of their own.
 */
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"

#include <numbers>

namespace pellwyn {

std::vector<std::shared_ptr<ui::LayoutConstraint>>
pinEdges(ui::View& view, const std::shared_ptr<ui::View>& subview, const ui::EdgeInsets& insets) {
    // Must come before activation, because constraints between two views need a common ancestor.
    view.addSubview(subview);
    // Otherwise the constraints derived from the autoresizing mask would compete with those below.
    subview->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto inner = subview->anchors();
    const auto outer = view.anchors();
    // Bottom and right subtract their inset because coordinates grow downwards and rightwards:
    // insets of 10 in a 100 × 100 view leave the subview 10 to 90 on both axes.
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints = {
        inner.top == outer.top + insets.top,
        inner.left == outer.left + insets.left,
        inner.bottom == outer.bottom - insets.bottom,
        inner.right == outer.right - insets.right,
    };
    ui::LayoutConstraint::activate(constraints);
    return constraints;
}

std::vector<std::shared_ptr<ui::LayoutConstraint>> pinAspectFit(ui::View& container, ui::View& subview,
                                                                double ratio) {
    subview.setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto inner = subview.anchors();
    const auto outer = container.anchors();
    // The two size equalities have a lowered priority, so one can give way while the limits and
    // the ratio hold. In a 300 × 200 container, ratio 2 gives 300 × 150 and ratio 1 gives 200 ×
    // 200.
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints = {
        (inner.width == outer.width)->withPriority(ui::LayoutPriority::defaultMedium),
        (inner.height == outer.height)->withPriority(ui::LayoutPriority::defaultMedium),
        inner.width <= outer.width,
        inner.height <= outer.height,
        inner.width == inner.height * ratio,
        inner.centerX == outer.centerX,
        inner.centerY == outer.centerY,
    };
    ui::LayoutConstraint::activate(constraints);
    return constraints;
}

void animateWithDelay(double delay, double duration, ui::AnimationOptions options,
                      const std::function<void()>& animations,
                      std::function<void(bool finished)> completion) {
    // Duration and delay change places here; both are doubles, so a mix-up would still compile.
    ui::View::animate(duration, delay, options, animations, std::move(completion));
}

void addRotation(ui::Layer& layer, double duration, double repeatCount) {
    ui::BasicAnimation turn;
    turn.keyPath = rotationAnimationKey;
    turn.fromValue = 0.0;
    // A full turn ends at the angle it began with, so repeats join without a jump.
    turn.toValue = 2 * std::numbers::pi;
    turn.timing.duration = duration;
    turn.timing.repeatCount = repeatCount;
    layer.removeAnimation(rotationAnimationKey);
    layer.addAnimation(turn, std::string(rotationAnimationKey));
}

} // namespace pellwyn
