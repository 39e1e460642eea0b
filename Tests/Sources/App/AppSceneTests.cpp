/*
 * Runs the app's root scene on AppStage and checks which screen the stored consent leads to and
 * how the root follows later changes. Agreeing shows the map's navigation stack, and withdrawing
 * in the settings puts a new consent screen in its place while that stack is kept. openSettings()
 * and optOut() settle the stage after each action, so the checks see finished transitions. Counts
 * taken from the stage tell how often permission was asked, a sound played and an event logged.
 */
#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Sources/App/AppScene.hpp"
#include "Sources/Scenes/Settings/SettingsScene.hpp"
#include "Tests/Support/App/AppStage.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using platform::localized;
using testing::AppStage;
namespace text = strings::General;

// Taps the map's settings item, as the player does.
std::shared_ptr<SettingsScene> openSettings(AppStage& stage) {
    const auto& item = stage.scene->mapScene()->mapViewController()->navigationBar()->rightItem();
    EXPECT_NE(item, nullptr);
    // An ASSERT macro returns without a value and cannot be used in a function with a result, so
    // the failure is recorded and null returned for the caller to check.
    if (!item) {
        return nullptr;
    }
    stage.tap(*item->view());
    stage.settle();
    auto settings =
        std::dynamic_pointer_cast<SettingsScene>(stage.scene->navigator()->viewControllers().back());
    EXPECT_NE(settings, nullptr);
    return settings;
}

// Withdraws consent from the settings screen, as the player does.
void optOut(AppStage& stage, const std::shared_ptr<SettingsScene>& settings) {
    // The choice is reported straight to the scene, as if the consent cell had been selected; no
    // cell is tapped.
    settings->settingsViewControllerDidSelect(*settings->settingsViewController(),
                                              SettingsCell{SettingsCell::Consent{}});
    stage.settle();
    const auto alert = std::dynamic_pointer_cast<ui::AlertController>(settings->presentedViewController());
    // Ends only this helper, not the test that called it.
    ASSERT_NE(alert, nullptr);
    stage.choose(*alert, localized(text::optOut));
    stage.settle();
}

TEST(AppScene, TheStoredConsentChoosesTheFirstScreen) {
    const struct {
        ConsentStatus stored;
        bool map;
        int permissionRequests;
    } cases[] = {{ConsentStatus::disagreed, false, 0}, {ConsentStatus::agreed, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map ? "agreed" : "disagreed");
        AppStage stage(c.stored);
        EXPECT_EQ(stage.showsMap(), c.map);
        EXPECT_EQ(stage.consentScene() != nullptr, !c.map);
        EXPECT_EQ(stage.consentAlert() != nullptr, !c.map) << "the consent screen asks at once";
        EXPECT_EQ(stage.permissionRequests, c.permissionRequests);
        EXPECT_EQ(stage.world->ads->sourceViewController(), stage.scene)
            << "videos are presented from the root";
        // The ambient music starts once, whichever screen shows.
        ASSERT_EQ(stage.sounds->played.size(), 1u);
        EXPECT_EQ(stage.sounds->sounds()[0],
                  Sound::file(SoundFile{asset::sound::ambient.path(), SoundType::music, 1.0f, true}));
    }
}

// Agree, withdraw in the settings, agree again: a new consent screen each time, the same stack with the
// settings on top afterwards, a permission request per agreement and "Notifications Access" once ever.
TEST(AppScene, AgreeWithdrawAgree) {
    AppStage stage(ConsentStatus::disagreed);
    // Holding the first screen keeps its address in use, so the later comparison cannot mistake a
    // new screen at the same address for the old one.
    const auto firstConsent = stage.consentScene();
    stage.agree();
    EXPECT_TRUE(stage.showsMap());
    EXPECT_EQ(stage.permissionRequests, 1);
    EXPECT_EQ(stage.count("Consent Granted"), 1u);
    EXPECT_EQ(stage.count("Notifications Access"), 1u);

    const auto settings = openSettings(stage);
    ASSERT_NE(settings, nullptr);
    optOut(stage, settings);
    const auto secondConsent = stage.consentScene();
    ASSERT_NE(secondConsent, nullptr) << "withdrawing shows the consent screen again";
    EXPECT_NE(secondConsent, firstConsent);
    EXPECT_NE(stage.consentAlert(), nullptr) << "with its alert";
    // The withdrawal reaches the app's settings, not just the screen.
    EXPECT_EQ(stage.world->settings.app->settings().consentStatus, ConsentStatus::disagreed);

    stage.agree();
    EXPECT_TRUE(stage.showsMap());
    EXPECT_EQ(stage.scene->navigator()->viewControllers().back(), settings) << "back where the player left";
    EXPECT_EQ(stage.permissionRequests, 2);
    EXPECT_EQ(stage.count("Consent Granted"), 2u);
    EXPECT_EQ(stage.count("Notifications Access"), 1u) << "once ever, whatever the answer";
    EXPECT_EQ(stage.sounds->played.size(), 1u);
}

TEST(AppScene, OtherSettingsLeaveTheRootAlone) {
    for (const auto stored : {ConsentStatus::disagreed, ConsentStatus::agreed}) {
        AppStage stage(stored);
        const auto root = stage.root();
        // Keys and sounds change while consent does not; the root must stay the same object, and
        // the permission count stays at what the start made it: 1 if agreed, 0 if not.
        stage.world->settings.app->update([](AppSettings& s) {
            s.keys += 3;
            s.sounds.erase(SoundType::music);
        });
        stage.settle();
        EXPECT_EQ(stage.root(), root);
        EXPECT_EQ(stage.permissionRequests, stored == ConsentStatus::agreed ? 1 : 0);
    }
}

TEST(AppScene, SettingsArePushedOnTheAppsStackAndPoppedByTheirBackItem) {
    AppStage stage(ConsentStatus::agreed);
    const auto settings = openSettings(stage);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(stage.scene->navigator()->viewControllers().size(), 2u);
    EXPECT_EQ(stage.count("Settings Opened"), 1u);
    stage.tap(*settings->navigationBar()->leftItem()->view());
    stage.settle();
    // Comparing the whole stack shows that the map is left alone on it and is still the scene the
    // root keeps.
    EXPECT_EQ(stage.scene->navigator()->viewControllers(),
              std::vector<std::shared_ptr<ui::ViewController>>{stage.scene->mapScene()});
}

// Services without a run loop are refused as the root is made, not when the consent status arrives, the map
// is made or the player opens the settings.
TEST(AppScene, ServicesWithoutARunLoopAreRefusedAsTheRootIsMade) {
    // Each entry takes away one of three loops: the root's own, the settings screen's or the map
    // screens'. The other two stay, so a check of just one of them would let a case through.
    const std::function<void(AppScene::Services&)> withoutLoop[] = {
        [](AppScene::Services& s) { s.loop = nullptr; },
        [](AppScene::Services& s) { s.settingsScreen.loop = nullptr; },
        [](AppScene::Services& s) { s.map.screens.loop = nullptr; },
    };
    for (const auto& remove : withoutLoop) {
        testing::WorldStage stage;
        auto services = AppScene::Services::from(*stage.world);
        remove(services);
        EXPECT_THROW(AppScene{services}, std::invalid_argument);
    }
}

} // namespace
} // namespace pellwyn
