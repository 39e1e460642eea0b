/*
 * Checks a star prompt that appears in a window when a review is requested, and the yearly limit
 * on showing it. Requests go through the recording review object to the presenter, which writes
 * its prompt dates to a shared store. The tests tap real buttons and move two separate clocks: the
 * screen's, by advance(), and the calendar date in now.
 */
#include "Platform/Sdk/RecordingStoreReview.hpp"
#include "Platform/Sdk/ReviewPromptPresenter.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace sdk {
namespace {

using ui::Button;
using ui::View;
using ui::testing::TestScreen;

constexpr double day = 24 * 3600.0;

// The presenter is built by make() during member initialisation, so screen, store and now must
// stay declared above it.
struct Fixture {
    TestScreen screen;
    std::shared_ptr<platform::UserDefaults> store = std::make_shared<platform::UserDefaults>("");
    platform::Date now{1'700'000'000};
    std::shared_ptr<ReviewPromptPresenter> presenter = make();
    RecordingStoreReview review;

    Fixture() { review.setPresenter(presenter); }
    // A second presenter shares the store and the date, which lets it stand for a new run.
    std::shared_ptr<ReviewPromptPresenter> make() {
        return std::make_shared<ReviewPromptPresenter>(screen.windowPointer(), store, "Pellwyn",
                                                       [this] { return now; });
    }
    // Taps the n-th button of the prompt (the stars come first, then "Not Now").
    void tapButton(int n) {
        // Walks the views depth first and counts only buttons, because seen++ is reached only
        // after the cast succeeds. Counting starts at 0, so 3 is the fourth star and 5 is "Not
        // Now" after five stars. A prompt must be showing, as its view is dereferenced.
        int seen = 0;
        // A lambda cannot name itself, so it is passed to itself as self.
        const auto visit = [&](const auto& self, const View& view) -> const View* {
            if (dynamic_cast<const Button*>(&view) && seen++ == n) {
                return &view;
            }
            for (const auto& sub : view.subviews()) {
                if (const View* found = self(self, *sub)) {
                    return found;
                }
            }
            return nullptr;
        };
        const View* button = visit(visit, *presenter->promptView());
        ASSERT_TRUE(button);
        screen.tap(button->convert(button->bounds().center(), nullptr));
    }
};

TEST(ReviewPromptTest, ARequestShowsAStarPromptThatRecordsTheRating) {
    Fixture f;
    f.review.requestReview();
    EXPECT_TRUE(f.presenter->isShowing());
    f.screen.advance(0.3);
    f.tapButton(3); // the fourth star
    EXPECT_EQ(f.presenter->lastRating(), 4);
    f.screen.advance(0.3);
    EXPECT_FALSE(f.presenter->isShowing());
    EXPECT_EQ(f.screen.window().subviews().size(), 0u);
}

TEST(ReviewPromptTest, ShowsAtMostThreeTimesAYearAcrossRuns) {
    Fixture f;
    // Requests fall on days 0, 30, 60, 90 and 120. The first three show a prompt; the other two
    // are counted as requests but show nothing.
    for (int i = 0; i < 5; ++i) {
        f.review.requestReview();
        if (f.presenter->isShowing()) {
            f.screen.advance(0.3);
            f.tapButton(5); // not now
            f.screen.advance(0.3);
        }
        f.now = f.now.addingTimeInterval(30 * day);
    }
    EXPECT_EQ(f.review.requestCount(), 5);
    EXPECT_EQ(f.presenter->promptDates().size(), 3u);

    // A new run remembers; a year after the first prompt there is room again.
    auto next = f.make();
    next->presentReviewPrompt();
    EXPECT_FALSE(next->isShowing());
    // On day 365 the prompt of day 0 no longer counts. Days 30 and 60 remain, and the new one
    // makes three again.
    f.now = platform::Date{1'700'000'000}.addingTimeInterval(365 * day);
    next->presentReviewPrompt();
    EXPECT_TRUE(next->isShowing());
    EXPECT_EQ(next->promptDates().size(), 3u);
}

TEST(ReviewPromptTest, ARequestWhileOneShowsDoesNothing) {
    Fixture f;
    f.review.requestReview();
    f.review.requestReview();
    EXPECT_EQ(f.presenter->promptDates().size(), 1u);
    EXPECT_EQ(f.screen.window().subviews().size(), 1u);
}

} // namespace
} // namespace sdk
