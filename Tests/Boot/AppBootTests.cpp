// The whole program, booted headless through its entry from a fresh store: one process, one world.
#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Platform/UI/AlertController.hpp"
#include "Platform/UI/ApplicationMain.hpp"
#include "Platform/UI/Button.hpp"
#include "Sources/App/AppDelegate.hpp"
#include "Sources/Scenes/Ads/AdsBannerScene.hpp"
#include "Sources/Scenes/Consent/ConsentScene.hpp"
#include "Sources/Scenes/Game/GameScene.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Tests/Support/Services/FakeAppPlatform.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace pellwyn {
namespace {

// Runs the program's frames for a while on the manual clock.
void play(ui::Window& window, platform::RunLoop& loop, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 30) {
        loop.advance(1.0 / 30);
        loop.runUntilIdle();
        window.prepareFrame();
    }
}

TEST(AppBoot, AFreshStoreBootsThroughConsentToTheMapAndTheFirstLevel) {
    // Never released, as the world built over it is not.
    static auto* fake = new testing::FakeAppPlatform();
    platform::RunLoop::MainScope scope(fake->loop);
    ASSERT_TRUE(AppWorld::setPlatformFactory([] { return fake->pieces(); }));

    std::string error;
    auto program = ui::HeadlessApplication::launch(
        {"--device", "phone"},
        {
            .makeApplication = [](const std::shared_ptr<platform::RunLoop>&) { return fake->application; },
            .makeDelegate =
                [] {
                    // Launched as the game is, though the harness marked this process as a test run.
                    auto dependencies = AppDelegate::Dependencies::standard();
                    dependencies.isTesting = false;
                    return std::make_shared<AppDelegate>(std::move(dependencies));
                },
        },
        error);
    ASSERT_NE(program, nullptr) << error;
    ASSERT_TRUE(program->didHandleLaunch());
    const auto window = program->window();
    ASSERT_NE(window, nullptr);
    auto& loop = *fake->loop;
    play(*window, loop, 1.0);

    // First launch: the consent screen asks, nothing is logged and no permission is asked for.
    const auto delegate = std::static_pointer_cast<AppDelegate>(program->delegate());
    const auto root = delegate->appScene();
    ASSERT_NE(std::dynamic_pointer_cast<ConsentScene>(root->rootViewController()), nullptr);
    const auto alert = std::dynamic_pointer_cast<ui::AlertController>(root->presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(fake->socialSdk->events().empty());
    EXPECT_EQ(fake->notificationCenter->authorizationStatus(), sdk::AuthorizationStatus::notDetermined);

    // The player continues, with a finger on the button.
    const auto& button = *alert->buttons().back();
    EXPECT_EQ(button.title(), platform::localized(strings::General::continue_));
    window->tap(button.convert(button.bounds().center(), nullptr));
    play(*window, loop, 2.0);

    EXPECT_EQ(world().settings.app->settings().consentStatus, ConsentStatus::agreed);
    EXPECT_EQ(fake->storage->valueForKey(AppSettingsService::defaultDomain).has_value(), true);
    ASSERT_FALSE(fake->socialSdk->events().empty());
    EXPECT_EQ(fake->socialSdk->events().front().name, "Consent Granted");
    EXPECT_EQ(fake->notificationCenter->authorizationStatus(), sdk::AuthorizationStatus::authorized);
    EXPECT_EQ(root->rootViewController(), root->navigator());
    EXPECT_EQ(root->navigator()->viewControllers().front(), root->mapScene());
    EXPECT_TRUE(world().thirdParty->isStarted()) << "agreement started the advertising layer";

    // Level 1, tapped on the map, opens in its banner scene.
    const auto& map = root->mapScene();
    auto& points = *map->mapViewController()->pointsViewController();
    std::optional<int> firstRow;
    for (std::size_t row = 0; row < points.points().size(); ++row) {
        if (const auto* level = points.points()[row].asLevel(); level && level->index == 0) {
            firstRow = static_cast<int>(row);
        }
    }
    ASSERT_TRUE(firstRow);
    const auto cell = points.collectionView()->cellForItem(ui::IndexPath::make(*firstRow));
    ASSERT_NE(cell, nullptr) << "level 1 shows when the map opens";
    window->tap(cell->convert(cell->bounds().center(), nullptr));
    play(*window, loop, 2.0);
    const auto banner = std::dynamic_pointer_cast<AdsBannerScene>(map->navigator()->viewControllers().back());
    ASSERT_NE(banner, nullptr);
    const auto game = std::dynamic_pointer_cast<GameScene>(banner->content());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->level().id, 1);
    EXPECT_NE(game->gameViewController(), nullptr) << "its board reads";

    window->setRootViewController(nullptr);
    play(*window, loop, 5.0);
}

} // namespace
} // namespace pellwyn
