/*
 * Checks when setting an image on an image view starts a cross-fade. Each row puts a view with a
 * first image on a new screen, changes the image, and then moves the screen's clock to look at the
 * fade at its start, middle and end.
 */
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ImageViewExtensions.hpp"

#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pellwyn {
namespace {

TEST(ImageViewExtensionsTests, OnlyAnAnimatedChangeToAnImageCrossFades) {
    const auto first = ui::Image::rounded({1, 0, 0, 1}, {10, 10}, {0, 0});
    const auto second = ui::Image::rounded({0, 0, 1, 1}, {10, 10}, {0, 0});
    const struct {
        std::string name;
        std::shared_ptr<const ui::Image> image;
        bool animated;
        bool fades;
    } cases[] = {
        {"animated to an image", second, true, true},
        {"not animated", second, false, false},
        {"animated to no image", nullptr, true, false},
        {"not animated to no image", nullptr, false, false},
    };
    for (const auto& c : cases) {
        ui::testing::TestScreen screen;
        auto view = std::make_shared<ui::ImageView>(first);
        screen.window().addSubview(view);
        setImage(*view, c.image, c.animated, 0.4);
        // The new image is in place at once, whether or not a fade is running.
        EXPECT_EQ(view->image(), c.image) << c.name;
        EXPECT_EQ(view->layer().transitionProgress().has_value(), c.fades) << c.name;
        // Unkeyed, and over the given duration.
        EXPECT_TRUE(view->layer().animationKeys().empty()) << c.name;
        // Half of the 0.4 duration, so the progress must be 0.5; a missing transition reads as −1
        // and fails.
        screen.advance(0.2);
        if (c.fades) {
            EXPECT_NEAR(view->layer().transitionProgress().value_or(-1), 0.5, 1e-9) << c.name;
        }
        // The full duration has now passed, and the finished transition must be gone.
        screen.advance(0.2);
        EXPECT_FALSE(view->layer().transitionProgress()) << c.name;
    }
}

} // namespace
} // namespace pellwyn
