/*
 * Checks a scene that wraps a level's content and has a slot for an ad banner, which stays
 * collapsed here. A helper builds the scene on a headless screen and gathers diagnostics, and the
 * tests then change settings, deliver banner reports and swap scenes. Threading and ownership take
 * up much of it: reports from another thread must wait for the loop of the scene's services, and
 * neither a waiting report nor the shared banner may keep a scene alive. The banner container is
 * also laid out alone, at a size where the banner fits.
 */
#include "Platform/Core/Diagnostics.hpp"
#include "Sources/Scenes/Ads/AdsBannerScene.hpp"
#include "Tests/Support/Platform/ConstraintCount.hpp"
#include "Tests/Support/Screens/ScreenWorld.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pellwyn {
namespace {

using testing::ScreenWorld;

// A level's banner scene on a headless screen, every layout report kept.
struct BannerHost {
    // The background is taken by value and moved into the scene. The content view controller
    // already exists when the body runs, since members are initialised before it.
    explicit BannerHost(const platform::DeviceProfile& device,
                        ScreenWorld::AdNetwork network = ScreenWorld::AdNetwork::scripted,
                        Background background = Background::image(ui::Image::named("orange_background")))
        : sink([this](const platform::Report& report) { reports.push_back(report.message); }),
          world(device, network) {
        scene = std::make_shared<AdsBannerScene>(content, std::move(background), world.services());
        world.screen.window().setRootViewController(scene);
        world.advance(0.1);
        world.screen.layout();
    }

    std::size_t constraints() const { return ui::testing::activeConstraintCount(*scene->view()); }

    // Member order matters: the sink writes here, so this list is built before it and destroyed
    // after it. The sink in turn is in place before the world is built and lasts until the world
    // is gone, so reports from both ends are kept.
    std::vector<std::string> reports;
    // Its closure captures the host's address, so a host must stay where it was built.
    platform::ScopedDiagnosticsSink sink;
    ScreenWorld world;
    std::shared_ptr<BaseViewController> content = std::make_shared<BaseViewController>(Background::clear());
    std::shared_ptr<AdsBannerScene> scene;
};

TEST(AdsBannerSceneTest, TheLevelCoversTheWholeScreenUnderACollapsedSlot) {
    struct Case {
        platform::DeviceProfile device;
        ui::Size banner;
    };
    for (const auto& c : {Case{platform::DeviceProfile::phone(), {320, 50}},
                          Case{platform::DeviceProfile::pad(), {728, 90}}}) {
        SCOPED_TRACE(c.device.name);
        // The real ad SDK stand-in, which sizes banners by device and reports loads from its own thread.
        BannerHost host(c.device, ScreenWorld::AdNetwork::simulated);
        // Gives loads time to be reported, since a load is what might wrongly open the slot.
        host.world.advance(3);
        auto& scene = *host.scene;
        const auto screen = host.world.screen.window().bounds();
        EXPECT_TRUE(scene.isBannerHidden());
        EXPECT_EQ(scene.content()->view()->frame(), screen) << "from the top edge to the bottom edge";
        EXPECT_EQ(scene.content()->parent(), &scene);
        EXPECT_EQ(scene.bannerContainer()->frame(), ui::Rect::make(0, 0, screen.width(), 0));
        EXPECT_EQ(scene.bannerContainer()->bannerSize(), c.banner);
        // The container still asks for the banner's height plus 5, which is 55 on the phone and 95
        // on the pad, although its frame above has height 0. The collapse therefore does not come
        // from its own content size.
        EXPECT_EQ(scene.bannerContainer()->intrinsicContentSize().height, c.banner.height + 5);
        EXPECT_EQ(scene.view()->backgroundColor(), ui::Color::rgb255(150, 198, 208));
        EXPECT_FALSE(scene.backgroundView()->isHidden()) << "the level's picture in front of the colour";
        // The ads layer made its banner and loads ads into it; the slot stays empty.
        ASSERT_TRUE(scene.bannerView());
        EXPECT_EQ(scene.bannerView()->rootViewController(), host.scene);
        // The cast gives the scene's address as its delegate base, the type the weak delegate
        // yields, so both sides are compared as the same kind of pointer.
        EXPECT_EQ(scene.bannerView()->delegate().lock().get(),
                  static_cast<const BannerViewDelegate*>(&scene));
        EXPECT_EQ(scene.bannerContainer()->banner(), nullptr);
        EXPECT_EQ(scene.bannerView()->view()->window(), nullptr);
        // The message is evaluated only when the check fails, so the first report is read only if
        // there is one.
        EXPECT_TRUE(host.reports.empty()) << host.reports.front();
    }
}

TEST(AdsBannerSceneTest, SettingsChangesKeepTheLayoutAndItsConstraints) {
    BannerHost host(platform::DeviceProfile::phone());
    // Taken after the first layout as the baseline. A handler that added constraints without
    // dropping its old ones would make the count climb with each change.
    const auto constraints = host.constraints();
    const auto slot = host.scene->bannerContainer()->frame();
    for (int change = 0; change < 5; ++change) {
        host.world.setKeys(change);
        auto remote = host.world.remote->settings();
        // The flag is on for changes 0, 2 and 4 and off for 1 and 3, so it flips both ways. This
        // edits a local copy, which takes effect only once published.
        remote.showBanner = change % 2 == 0;
        host.world.remote->publish(remote);
        host.world.advance(0.1);
        EXPECT_EQ(host.constraints(), constraints);
        EXPECT_EQ(host.scene->bannerContainer()->frame(), slot);
        EXPECT_TRUE(host.scene->isBannerHidden());
    }
    EXPECT_TRUE(host.reports.empty());
}

// The scene runs on the loop of its services: services without one are refused as it is made, and reports
// from another thread wait for that loop, not the installed main loop.
TEST(AdsBannerSceneTest, BannerReportsAreHandledOnTheLoopOfItsServicesAndShowNothing) {
    ScreenWorld world;
    // A copy, so replacing the loop here leaves the world's own services as they were.
    auto services = world.services();
    services.loop = nullptr;
    EXPECT_THROW(AdsBannerScene(std::make_shared<BaseViewController>(Background::clear()),
                                Background::clear(), services),
                 std::invalid_argument);
    // A manual loop runs only when told to, which lets the test look at the scene while the
    // reports are still waiting.
    const auto loop = platform::RunLoop::makeManual();
    services.loop = loop;
    const auto shown = std::make_shared<AdsBannerScene>(
        std::make_shared<BaseViewController>(Background::clear()), Background::clear(), services);
    world.screen.window().setRootViewController(shown);
    world.screen.layout();
    auto& scene = *shown;
    const auto banner = world.mediator->banners.front();
    const auto stray = std::make_shared<ui::View>();
    // The stray view is a marker: handling either report empties the container, so as long as it
    // is still there no report has been handled.
    scene.bannerContainer()->setBanner(stray);
    // From another thread: nothing is touched there.
    std::thread network([&] {
        scene.bannerDidLoad(*banner);
        scene.bannerDidFailToLoad(*banner, "no fill");
    });
    // After the join both reports have been made, so an untouched container means they are queued
    // and not merely late.
    network.join();
    EXPECT_EQ(scene.bannerContainer()->banner(), stray);
    world.advance(0);
    EXPECT_EQ(scene.bannerContainer()->banner(), stray) << "nothing waits on the installed main loop";
    loop->runUntilIdle();
    EXPECT_EQ(scene.bannerContainer()->banner(), nullptr);
    EXPECT_EQ(stray->superview(), nullptr);
    // On the main thread, at once.
    scene.bannerContainer()->setBanner(stray);
    // Called on the test's own thread, the report takes effect before the call returns, with no
    // loop run in between.
    scene.bannerDidFailToLoad(*banner, "no fill");
    EXPECT_EQ(scene.bannerContainer()->banner(), nullptr);
}

TEST(AdsBannerSceneTest, AReportWaitingFromAnotherThreadDoesNotKeepALeftScene) {
    ScreenWorld world;
    auto scene = std::make_shared<AdsBannerScene>(std::make_shared<BaseViewController>(Background::clear()),
                                                  Background::clear(), world.services());
    world.screen.window().setRootViewController(scene);
    world.screen.layout();
    const auto banner = world.mediator->banners.front();
    std::thread network([&] { scene->bannerDidLoad(*banner); });
    // The thread uses the scene through a reference to the local pointer, so it must be finished
    // before that pointer is reset.
    network.join();
    // The level is left before the main queue has run the report.
    const std::weak_ptr<AdsBannerScene> gone = scene;
    // The window and the local pointer both own the scene, and both must let go before the weak
    // pointer can tell whether the queued report owns it too.
    world.screen.window().setRootViewController(nullptr);
    scene.reset();
    EXPECT_TRUE(gone.expired()) << "gone at once, on the main thread";
    // The report then finds no scene to touch.
    world.advance(0);
}

TEST(AdsBannerSceneTest, TheSharedBannerLetsItsSceneGo) {
    ScreenWorld world;
    // The banner belongs to the ads layer and outlives the scene, so its links back, as root view
    // controller and delegate, must not own the scene.
    std::weak_ptr<AdsBannerScene> gone;
    {
        auto scene = std::make_shared<AdsBannerScene>(
            std::make_shared<BaseViewController>(Background::clear()), Background::clear(), world.services());
        world.screen.window().setRootViewController(scene);
        world.screen.layout();
        gone = scene;
        world.screen.window().setRootViewController(nullptr);
    }
    world.advance(0);
    EXPECT_TRUE(gone.expired());
    // The next level's scene gets the same banner.
    auto next = std::make_shared<AdsBannerScene>(std::make_shared<BaseViewController>(Background::clear()),
                                                 Background::clear(), world.services());
    world.screen.window().setRootViewController(next);
    world.screen.layout();
    // Still one banner after two scenes: the second scene reuses the first one's banner and takes
    // over as its root view controller.
    EXPECT_EQ(world.mediator->banners.size(), 1u);
    EXPECT_EQ(next->bannerView(), world.mediator->banners.front());
    EXPECT_EQ(next->bannerView()->rootViewController(), next);
}

TEST(AdsBannerContainerTest, ABannerSitsCentredAboveTheBottomOffset) {
    AdsBannerContainer container({320, 50});
    container.setFrame(ui::Rect::make(0, 0, 400, 100));
    const auto banner = std::make_shared<ui::View>();
    const auto other = std::make_shared<ui::View>();
    container.setBanner(banner);
    container.addSubview(other);
    container.layoutIfNeeded();
    // The banner keeps its own size: (400 - 320) / 2 = 40 across, and 100 - 50 - 5 = 45 down,
    // which leaves 5 below it.
    EXPECT_EQ(banner->frame(), ui::Rect::make(40, 45, 320, 50));
    // The same banner again is neither removed nor added again (it stays below the other view).
    container.setBanner(banner);
    EXPECT_EQ(container.subviews().front(), banner);
    container.setBanner(nullptr);
    EXPECT_EQ(banner->superview(), nullptr);
    // Only the other view remains; clearing the banner must not touch subviews the container did
    // not add as its banner.
    EXPECT_EQ(container.subviews().size(), 1u);
}

} // namespace
} // namespace pellwyn
