/*
 * Checks the banner that wraps the SDK's own banner view, and the provider that hands it out. The
 * harness adds a recording delegate to the simulated network and attaches it to the banners it
 * makes through the mediator. A test then starts a load, advances the loop and reads each answer
 * as a pair of banner and text.
 */
#include "Ads/BannerProvider.hpp"
#include "Ads/SdkAdsMediator.hpp"
#include "Ads/SdkBannerViewDecorator.hpp"
#include "Platform/Core/Device.hpp"
#include "Tests/Support/Services/SimulatedAdNetwork.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellwyn {
namespace {

class RecordingBannerDelegate final : public BannerViewDelegate {
public:
    // Keeps the address of the banner it was given, so a test can tell the decorator from the SDK
    // view inside it.
    void bannerDidLoad(BannerView& banner) override { events.push_back({&banner, "loaded"}); }
    void bannerDidFailToLoad(BannerView& banner, const std::string& error) override {
        events.push_back({&banner, "failed: " + error});
    }
    std::vector<std::pair<BannerView*, std::string>> events;
};

struct Harness : testing::SimulatedAdNetwork {
    std::shared_ptr<RecordingBannerDelegate> delegate = std::make_shared<RecordingBannerDelegate>();

    std::shared_ptr<SdkBannerViewDecorator> makeBanner(std::optional<std::string> placement = "game") {
        // The mediator returns the general banner type. The cast gives null for any other
        // implementation, hence the check before the delegate is set.
        auto banner =
            std::dynamic_pointer_cast<SdkBannerViewDecorator>(mediator->makeBanner(screen, placement));
        if (banner) {
            banner->setDelegate(delegate);
        }
        return banner;
    }
};

TEST(SdkBannerViewDecorator, WrapsAnSdkBannerOfTheDeviceSize) {
    Harness h;
    for (const auto& [profile, size] : {std::pair{platform::DeviceProfile::phone(), ui::Size{320, 50}},
                                        std::pair{platform::DeviceProfile::pad(), ui::Size{728, 90}}}) {
        // In force before the banner is made, because the expected size is that of the device
        // current at creation.
        platform::ScopedDevice device(profile);
        auto banner = h.makeBanner();
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->frame().size, size);
        ASSERT_EQ(banner->subviews().size(), 1u);
        EXPECT_EQ(banner->subviews()[0], banner->bannerView());
        EXPECT_TRUE(banner->bannerView()->usesSmartSizing());
        // The decorator is itself the view to put on screen, not a holder that hands out the inner
        // one.
        EXPECT_EQ(banner->view().get(), banner.get());
    }
}

TEST(SdkBannerViewDecorator, PassesItsSettingsStraightToTheSdkView) {
    Harness h;
    auto banner = h.makeBanner(std::nullopt);
    EXPECT_EQ(banner->placement(), std::nullopt);
    EXPECT_EQ(banner->rootViewController(), h.screen);
    auto other = platform::testing::makeTestViewController();
    banner->setRootViewController(other);
    banner->setPlacement("map");
    EXPECT_EQ(banner->bannerView()->rootViewController(), other);
    EXPECT_EQ(banner->bannerView()->placement(), "map");

    // A size matching neither device, so equal frames can only mean that layout stretched the SDK
    // view to fill the decorator.
    banner->setFrame(ui::Rect::make(0, 0, 390, 60));
    banner->layoutIfNeeded();
    EXPECT_EQ(banner->bannerView()->frame(), ui::Rect::make(0, 0, 390, 60));
}

TEST(SdkBannerViewDecorator, LoadsReachTheDelegateWithTheDecorator) {
    Harness h;
    h.mediator->initialize(*h.config);
    // Banners cache by themselves in this configuration: a new one starts loading at once.
    auto banner = h.makeBanner();
    h.loop->advance(2);
    EXPECT_TRUE(banner->isReady());

    // Changed only after the first load has succeeded, so the reload alone fails.
    h.simulation.fillRate = 0;
    banner->loadAd();
    h.loop->advance(2);
    // A failed reload leaves the banner not ready, even though an earlier load had succeeded.
    EXPECT_FALSE(banner->isReady());
    const std::vector<std::pair<BannerView*, std::string>> expected{{banner.get(), "loaded"},
                                                                    {banner.get(), "failed: no fill"}};
    EXPECT_EQ(h.delegate->events, expected);

    // Without a delegate the answer goes nowhere.
    banner->setDelegate({});
    banner->loadAd();
    h.loop->advance(2);
    EXPECT_EQ(h.delegate->events.size(), 2u);
}

TEST(SdkBannerViewDecorator, BeforeInitialisationLoadsFail) {
    Harness h;
    auto banner = h.makeBanner();
    banner->loadAd();
    h.loop->advance(1);
    // Stops the test here if nothing was reported, since the next line indexes the first event.
    ASSERT_EQ(h.delegate->events.size(), 1u);
    EXPECT_EQ(h.delegate->events[0].second, "failed: not initialised for banners");
}

TEST(SdkBannerViewDecorator, TheProviderKeepsOneBannerAndReloadsItWhileEnabled) {
    Harness h;
    // With automatic caching off, only the provider can start a load, so the checks below measure
    // the provider alone.
    h.config->autocache = {};
    h.mediator->initialize(*h.config);
    BannerProvider provider(h.mediator);
    auto first = provider.banner("game", h.screen);
    EXPECT_FALSE(std::static_pointer_cast<SdkBannerViewDecorator>(first)->bannerView()->isLoading());
    provider.setEnabled(true);
    auto second = provider.banner("other", h.screen);
    EXPECT_EQ(first, second);
    // The second request gets the existing banner unchanged: its placement stays "game" and
    // "other" is ignored.
    EXPECT_EQ(second->placement(), "game");
    h.loop->advance(2);
    EXPECT_TRUE(second->isReady());
}

} // namespace
} // namespace pellwyn
