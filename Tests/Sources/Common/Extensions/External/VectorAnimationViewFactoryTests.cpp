/*
 * Checks the factory for animation views with a URL from the main bundle and with no URL. With a
 * file, two views are made in a row for each loop mode, to show that they start still and share
 * one loaded animation. Without one, the factory must report the error yet return a usable empty
 * view, whose play still calls its completion.
 */
#include "Platform/Core/Bundle.hpp"
#include "Sources/Common/Extensions/External/VectorAnimationViewFactory.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellwyn {
namespace {

TEST(VectorAnimationViewFactoryTest, ABundleAnimationComesStillWithItsLoopModeAndSharedThroughTheCache) {
    const auto url = platform::Bundle::main().path("fireworks", "json");
    // Without the file the factory would take its reporting path, so the test stops here.
    ASSERT_TRUE(url.has_value());
    for (const auto mode : {ui::VectorAnimationLoopMode::playOnce, ui::VectorAnimationLoopMode::loop}) {
        testing::ScopedErrorTracker errors;
        const auto first = makeVectorAnimationView(url, mode);
        const auto second = makeVectorAnimationView(url, mode);
        ASSERT_NE(first->animation(), nullptr);
        EXPECT_EQ(first->loopMode(), mode);
        EXPECT_FALSE(first->isAnimationPlaying());
        // The same animation object in both views means the second was not loaded anew.
        EXPECT_EQ(first->animation(), second->animation());
        EXPECT_TRUE(errors.reports().empty());
    }
}

TEST(VectorAnimationViewFactoryTest, NoFileIsReportedAndGivesAnEmptyViewThatCompletesAtOnce) {
    testing::ScopedErrorTracker errors;
    const auto view = makeVectorAnimationView(std::nullopt, ui::VectorAnimationLoopMode::loop);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->animation(), nullptr);
    EXPECT_EQ(errors.domains(), std::vector<std::string>{"[Assertion]: Invalid Animation Content Url"});
    // Whoever waits for it goes on at once: a solved board still reaches its next screen.
    std::vector<bool> completions;
    view->play([&completions](bool finished) { completions.push_back(finished); });
    // The completion has run by the time play returns, once and with false.
    EXPECT_EQ(completions, std::vector<bool>{false});
}

} // namespace
} // namespace pellwyn
