/*
 * Steps a simulated clock through the cross-fade, in which a picture fades in over the old screen,
 * holds while the new screen is put in behind it, and fades out. FadeHost runs it as a real push
 * or pop through a navigation stack. The last test takes an animator straight from the delegate
 * and feeds it hand-made contexts, to cover a missing picture, an unanimated run and a missing
 * destination. Times are seconds from the start of the transition, whose three stages add up to
 * 1.75.
 */
#include "Assets.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/TimingFunction.hpp"
#include "Platform/UI/TransitionContext.hpp"
#include "Sources/Common/Controller/BaseNavigationController.hpp"
#include "Sources/Common/Controller/CrossFadeTransitionDelegate.hpp"
#include "Tests/Support/Platform/TransitionContexts.hpp"
#include "Tests/Support/Screens/ScreenWorld.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace pellwyn {
namespace {

using testing::ScreenWorld;

// A navigation stack that cross-fades, as the map's does, with a plain screen at its root.
struct FadeHost {
    explicit FadeHost(
        std::shared_ptr<CrossFadeTransitionDelegate> fade = CrossFadeTransitionDelegate::levels())
        : delegate(std::move(fade)) {
        // Plain, differing colours tell the two screens apart.
        old->view()->setBackgroundColor(ui::Color::whiteColor());
        next->view()->setBackgroundColor(ui::Color::black());
        // Set before a push or pop is made, so that the stack asks this delegate for the animator.
        navigation->setStrongDelegate(delegate);
        world.screen.window().setRootViewController(navigation);
        world.screen.layout();
    }

    // The picture over the screens while the transition runs.
    std::shared_ptr<ui::ImageView> picture() const {
        // The picture is a sibling of the new screen's view, so it is looked for among the
        // children of that view's parent. Before the new screen is in the tree there is no parent,
        // and the empty list gives null.
        for (const auto& view : next->view()->superview() ? next->view()->superview()->subviews()
                                                          : std::vector<std::shared_ptr<ui::View>>{}) {
            if (auto image = std::dynamic_pointer_cast<ui::ImageView>(view)) {
                return image;
            }
        }
        return nullptr;
    }

    ScreenWorld world;
    std::shared_ptr<CrossFadeTransitionDelegate> delegate;
    // Members are initialised in the order they are declared, so this must stay above navigation,
    // which is built on it.
    std::shared_ptr<ui::ViewController> old = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::ViewController> next = std::make_shared<ui::ViewController>();
    std::shared_ptr<BaseNavigationController> navigation = std::make_shared<BaseNavigationController>(old);
};

TEST(CrossFadeTransitionTest, ThePictureComesHoldsAndGoesWithTheNewScreenBehindIt) {
    struct Sample {
        double time;
        // None: the picture is gone.
        std::optional<double> picture;
        // Goes from 0 straight to 1 at 0.65, the moment the picture is fully opaque and hides the
        // change.
        double next;
    };
    // The first fade takes 0.65, so the sample at 0.325 is halfway through it and eases out.
    const auto in = ui::TimingFunction::easeOut().evaluate(0.5);
    const auto out = 1 - ui::TimingFunction::easeIn().evaluate(0.5);
    const std::vector<Sample> samples = {
        {0, 0, 0}, {0.325, in, 0}, {0.65, 1, 1}, {1.0, 1, 1}, {1.575, out, 1}, {1.75, std::nullopt, 1},
    };
    for (const bool push : {true, false}) {
        SCOPED_TRACE(push ? "push" : "pop");
        FadeHost host;
        if (!push) {
            // A pop looks the same: the screen coming back is put on top.
            host.navigation->setViewControllers({host.next, host.old}, false);
            // Puts the old screen, now on top of the stack, in the window before it is popped.
            host.world.screen.layout();
        }
        bool done = false;
        if (push) {
            host.navigation->push(host.next, true, [&] { done = true; });
        } else {
            host.navigation->pop(true, [&] { done = true; });
        }
        // Fetched while it is in the tree and kept by this shared_ptr, so it can still be
        // questioned after the transition removes it.
        const auto picture = host.picture();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->image(), ui::Image::named(asset::image::crossFadeImage));
        EXPECT_EQ(picture->contentMode(), ui::ContentMode::scaleAspectFill);
        EXPECT_EQ(picture->frame(), host.world.screen.window().bounds());
        // The order from the back is the old screen, the new screen, then the picture.
        const auto& siblings = picture->superview()->subviews();
        EXPECT_EQ(siblings.back(), picture);
        EXPECT_EQ(siblings[siblings.size() - 2], host.next->view()) << "the new screen on top of the old";
        EXPECT_EQ(host.next->view()->frame(), host.old->view()->frame());

        double now = 0;
        for (const auto& sample : samples) {
            SCOPED_TRACE(sample.time);
            // The samples hold times from the start but the clock takes steps: from 0.325 to 0.65
            // it moves by 0.325.
            host.world.advance(sample.time - now);
            now = sample.time;
            if (sample.picture) {
                EXPECT_EQ(picture->superview() != nullptr, true);
                // Reads the value shown at this moment of the animation, not the one it is heading
                // for.
                EXPECT_NEAR(picture->presentation().opacity, *sample.picture, 1e-6);
            } else {
                EXPECT_EQ(picture->superview(), nullptr);
            }
            EXPECT_EQ(host.next->view()->presentation().opacity, sample.next) << "never half transparent";
            // The old screen stays in the window for as long as the picture does and leaves with
            // it.
            EXPECT_EQ(host.old->view()->window() != nullptr, sample.picture.has_value());
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(host.navigation->topViewController(), host.next);
    }
}

TEST(CrossFadeTransitionTest, WithoutAPictureOrAnimationTheStagesStillTakeTheirTime) {
    // The usual stage lengths, with null in place of the picture.
    const auto delegate =
        std::make_shared<CrossFadeTransitionDelegate>(CrossFadeTransitionDelegate::levelsDuration, nullptr);
    // Called with nulls, since the animator is made from the delegate's own settings and not from
    // the screens. A null result fails the assertion below.
    const auto animator = std::dynamic_pointer_cast<CrossFadeTransitionAnimator>(
        delegate->animationControllerForPresented(nullptr, nullptr, nullptr));
    ASSERT_TRUE(animator);
    // Fade in, hold and fade out: 0.65 + 0.35 + 0.75 gives the 1.75 expected below.
    EXPECT_EQ(animator->context().duration, (CrossFadeTransitionAnimator::Duration{0.65, 0.35, 0.75}));
    EXPECT_EQ(animator->context().image, nullptr);
    EXPECT_NE(animator, delegate->animationControllerForDismissed(nullptr)) << "one animator per transition";
    // With no context there is nothing to say that the run is animated, so the answer is 0.
    EXPECT_EQ(animator->transitionDuration(nullptr), 0);

    ScreenWorld world;
    ui::testing::TransitionContexts contexts(world.screen.window(), ui::ModalPresentationStyle::fullScreen);
    const auto from = std::make_shared<ui::ViewController>();
    const auto to = std::make_shared<ui::ViewController>();
    // The old screen's view is put in the container by hand, as no navigation stack does it here.
    contexts.container()->addSubview(from->view());
    const auto still = contexts.make(false, from, to);
    // An unanimated context reports no duration, yet the run below still goes through its stages.
    EXPECT_EQ(animator->transitionDuration(still.get()), 0);
    EXPECT_NEAR(animator->transitionDuration(contexts.make(true, from, to).get()), 1.75, 1e-12);
    animator->animateTransition(still);
    // The end of the first stage, where the new screen is revealed.
    world.advance(0.65);
    EXPECT_EQ(to->view()->alpha(), 1) << "shown at once behind an empty picture";
    EXPECT_FALSE(contexts.completed);
    // 0.65 + 1.1 reaches the full 1.75, which covers the hold and the second fade.
    world.advance(1.1);
    EXPECT_EQ(contexts.completed, true);
    EXPECT_EQ(contexts.container()->subviews().back(), to->view()) << "the picture is gone";

    // With no destination the transition ends as not completed, without the clock moving. The flag
    // was true after the run above, so false must come from this call.
    animator->animateTransition(contexts.make(true, from, nullptr));
    EXPECT_EQ(contexts.completed, false);
}

} // namespace
} // namespace pellwyn
