// Hands out a cross-fade animator for every push and pop of a navigation stack and every presentation and
// dismissal it is asked about, so that each change of screens passes behind one picture.
#pragma once

#include "Platform/UI/NavigationControllerDelegate.hpp"
#include "Platform/UI/ViewControllerTransitioningDelegate.hpp"
#include "Sources/Common/Controller/CrossFadeTransitionAnimator.hpp"

#include <memory>

namespace pellwyn {

class CrossFadeTransitionDelegate final : public ui::NavigationControllerDelegate,
                                          public ui::ViewControllerTransitioningDelegate {
public:
    using Duration = CrossFadeTransitionAnimator::Duration;

    // The stages between the map and the levels: 0.65 s in, 0.75 s holding, 0.35 s out.
    static constexpr Duration levelsDuration{0.65, 0.35, 0.75};

    CrossFadeTransitionDelegate(Duration duration, std::shared_ptr<const ui::Image> image)
        : duration(duration), image(std::move(image)) {}

    // The one between the map and the levels: their durations over the picture "cross_fade_image".
    static std::shared_ptr<CrossFadeTransitionDelegate> levels();

    std::shared_ptr<ui::AnimatedTransitioning>
    animationControllerFor(ui::NavigationController& navigationController, ui::NavigationOperation operation,
                           const std::shared_ptr<ui::ViewController>& from,
                           const std::shared_ptr<ui::ViewController>& to) override;
    std::shared_ptr<ui::AnimatedTransitioning>
    animationControllerForPresented(const std::shared_ptr<ui::ViewController>& presented,
                                    const std::shared_ptr<ui::ViewController>& presenting,
                                    const std::shared_ptr<ui::ViewController>& source) override;
    std::shared_ptr<ui::AnimatedTransitioning>
    animationControllerForDismissed(const std::shared_ptr<ui::ViewController>& dismissed) override;

    const Duration duration;
    const std::shared_ptr<const ui::Image> image;

private:
    std::shared_ptr<ui::AnimatedTransitioning> makeAnimator() const;
};

} // namespace pellwyn
