/*
 * Covers how a rewarded video request gets its answer back to the screen that asked. The answer
 * comes at once when a tweak skips the video or when there is no ads service; otherwise it waits
 * for the video to end. The screen is held weakly meanwhile, so a late result for a destroyed
 * screen goes nowhere.
 */
#include "Sources/Common/ScreenServices.hpp"
#include "Tests/Support/Screens/ScreenWorld.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pellwyn {
namespace {

using testing::ScreenWorld;
using Result = RewardedVideoProvider::Result;

// A screen that asks for a video and keeps what it hears.
class AskingScreen final : public ui::ViewController {
public:
    void hear(Result result) { heard.push_back(result); }
    std::vector<Result> heard;
};

TEST(ScreenServicesTest, ARewardedVideoRequestAnswersAtOnceWhenNoVideoIsToBeShown) {
    struct Case {
        const char* name;
        bool tweak;
        bool ads;
        Result answer;
    };
    for (const auto& c : {Case{"tweak", true, true, Result::watched},
                          Case{"no ads", false, false, Result::failedToPresent}}) {
        SCOPED_TRACE(c.name);
        ScreenWorld world;
        world.skipRewardedVideo = c.tweak;
        auto services = world.services();
        if (!c.ads) {
            services.ads = nullptr;
        }
        // Counted after the services are made, so calls from setting them up do not matter; only
        // the request could raise the number.
        const auto calls = world.mediator->calls.size();
        auto screen = std::make_shared<AskingScreen>();
        services.requestRewardedVideo({"keys", 20}, screen, &AskingScreen::hear);
        EXPECT_EQ(screen->heard, std::vector{c.answer});
        EXPECT_EQ(world.mediator->calls.size(), calls) << "nothing asked of the network";
        EXPECT_EQ(world.count("Rewarded Video"), 0u);
    }
}

TEST(ScreenServicesTest, ARewardedVideoResultForAScreenThatHasGoneIsDropped) {
    ScreenWorld world;
    auto screen = std::make_shared<AskingScreen>();
    const std::weak_ptr<AskingScreen> gone = screen;
    world.services().requestRewardedVideo({"keys", 20}, screen, &AskingScreen::hear);
    EXPECT_TRUE(screen->heard.empty()) << "the video is loading";
    screen.reset();
    // The test held the only other strong reference, so expiry proves that the pending request
    // owns none.
    EXPECT_TRUE(gone.expired()) << "the request does not keep its screen";
    world.endVideo(Result::failedToLoad);
    // Only the callback is dropped: the event is still logged, with failedToLoad written as "No
    // Fill".
    EXPECT_EQ(world.eventLines().back(), "Rewarded Video Placement=keys Result=No Fill");
}

} // namespace
} // namespace pellwyn
