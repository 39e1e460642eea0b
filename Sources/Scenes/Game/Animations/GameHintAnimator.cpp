/*
 * Places one reusable hand image by a target view and loops a tapping motion on it. The motion
 * lives in layer animations and the position in constraints, so the hand can be tied to a new
 * target without touching the keyframes.
 */
#include "Sources/Scenes/Game/Animations/GameHintAnimator.hpp"

#include "Platform/UI/LayoutConstraint.hpp"

#include <numbers>

namespace pellwyn {

void GameHintAnimator::show(ui::View& target) const {
    ui::View* superview = target.superview();
    if (!hintView || !superview) {
        return;
    }
    hintView->setContentMode(ui::ContentMode::scaleAspectFit);
    animate(hintView->layer());
    // The hand must join the target's superview before layout runs, because constraints between
    // two views need a common ancestor.
    superview->addSubview(hintView);
    layout(target);
}

void GameHintAnimator::animate(ui::Layer& layer) {
    layer.removeAllAnimations();
    ui::AnimationTiming timing;
    timing.duration = cycleDuration;
    timing.repeatCount = ui::repeatForever;
    // A lean of 9 degrees. The hand rests on the target from 0.25 to 0.35 of the cycle, about 0.31
    // s to 0.44 s, and the scale dips to 0.9 at 0.3, in the middle of that rest. Each track ends
    // on its starting value, so the repeat shows no jump.
    const double lean = -std::numbers::pi / 20;
    const ui::Size away{25, -15};
    const ui::Size rest{0, 0};
    layer.addAnimation(ui::KeyframeAnimation{
        "transform.translation", {away, rest, rest, away, away}, {0, 0.25, 0.35, 0.6, 1}, timing});
    layer.addAnimation(
        ui::KeyframeAnimation{"transform.scale", {1.0, 1.0, 0.9, 1.0, 1.0}, {0, 0.2, 0.3, 0.4, 1}, timing});
    layer.addAnimation(ui::KeyframeAnimation{
        "transform.rotation.z", {0.0, lean, lean, 0.0, 0.0}, {0, 0.25, 0.35, 0.6, 1}, timing});
}

void GameHintAnimator::layout(ui::View& target) const {
    if (!hintView) {
        return;
    }
    // The hand moves between targets: the ties to the last one go first.
    const auto previous = hintView->constraints();
    ui::LayoutConstraint::deactivate(previous);
    hintView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto hand = hintView->anchors();
    const auto aim = target.anchors();
    ui::LayoutConstraint::activate({
        hand.left == aim.centerX - offset,
        hand.top == aim.centerY - offset,
        hand.width == side,
        hand.height == side,
    });
}

} // namespace pellwyn
