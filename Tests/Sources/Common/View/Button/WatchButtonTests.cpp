/*
 * Checks the layout and the loading state of the button that offers a video. A host puts the
 * button in the middle of a test screen, and the tests compare the on-screen rectangles of its
 * badge, title, play sign and spinner. Loading swaps the title and play sign for the spinner by
 * alpha, while the badge stays visible.
 */
#include "Assets.hpp"
#include "Sources/Common/View/Button/WatchButton.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace pellwyn {
namespace {

using ui::testing::TestScreen;

struct WatchHost {
    WatchHost() {
        button = button::watch(ui::Image::named(asset::image::watchKeysIcon), "Get x5");
        screen.window().addSubview(button);
        // Only the centre is fixed, so the 210 by 60 size checked below is the button's own.
        ui::LayoutConstraint::activate({
            button->anchors().centerX == screen.window().anchors().centerX,
            button->anchors().centerY == screen.window().anchors().centerY,
        });
        screen.layout();
    }
    // Brings views from different parents into one coordinate space so that their edges can be
    // compared.
    ui::Rect onScreen(const ui::View& view) const { return view.convert(view.bounds(), nullptr); }

    TestScreen screen;
    std::shared_ptr<WatchButton> button;
};

TEST(WatchButtonTest, TheBadgeOverhangsTheLeftEdgeAndThePlaySignFollowsTheTitle) {
    WatchHost host;
    const auto& button = *host.button;
    const auto box = host.onScreen(button);
    EXPECT_EQ(box.size, (ui::Size{210, 60}));
    EXPECT_EQ(button.currentTitle(), "GET X5");
    EXPECT_TRUE(button.isExclusiveTouch());
    EXPECT_EQ(button.contentEdgeInsets(), (ui::EdgeInsets{0, 45, 0, 25}));

    const auto badge = host.onScreen(*button.badgeView());
    EXPECT_EQ(badge.size, (ui::Size{74, 74}));
    // The badge is 74 wide and centred 10 points inside the left edge, so it reaches from 27
    // points outside the button to 47 points inside.
    EXPECT_NEAR(badge.midX(), box.minX() + 10, 1e-9);
    EXPECT_NEAR(badge.midY(), box.midY(), 1e-9);

    // The title takes the play sign's place and the sign moves 15 points past the title's end.
    const auto title = host.onScreen(*button.titleLabel());
    const auto play = host.onScreen(*button.imageView());
    EXPECT_EQ(button.imageView()->image(), ui::Image::named(asset::image::playIcon));
    EXPECT_NEAR(play.minX(), title.maxX() + 15, 1e-6);
    // The title area starts 45 points in and the badge ends at 47, hence the one point of slack.
    EXPECT_GT(title.minX(), badge.maxX() - 1) << "the title clears the badge";
    EXPECT_LT(play.maxX(), box.maxX());

    EXPECT_TRUE(button.loadingView()->isHidden());
    EXPECT_FALSE(button.loadingView()->isAnimating());
}

TEST(WatchButtonTest, WhileLoadingOnlyTheSpinnerAndTheBadgeShow) {
    WatchHost host;
    auto& button = *host.button;
    // Going back to true shows that loading can be entered again, and leaves the spinner on for
    // the position check after the loop.
    for (const bool loading : {true, false, true}) {
        SCOPED_TRACE(loading);
        button.setLoading(loading);
        host.screen.layout();
        EXPECT_EQ(button.titleLabel()->alpha(), loading ? 0 : 1);
        EXPECT_EQ(button.imageView()->alpha(), loading ? 0 : 1);
        EXPECT_EQ(button.badgeView()->alpha(), 1);
        EXPECT_EQ(button.loadingView()->isAnimating(), loading);
        EXPECT_EQ(button.loadingView()->isHidden(), !loading);
    }
    EXPECT_EQ(host.onScreen(*button.loadingView()).center(), host.onScreen(button).center());
    // The spinner's own timer stops with it, so a still screen costs nothing.
    button.setLoading(false);
    // No deadline means that no timer is left waiting in the screen's loop.
    EXPECT_FALSE(host.screen.loop()->nextDeadline().has_value());
}

} // namespace
} // namespace pellwyn
