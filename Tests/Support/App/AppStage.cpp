/*
 * Brings the root scene up on the world stage and gives tests a way to read and answer its first
 * screens. The constructor fixes the consent, starts the outside services, swaps in test services
 * and shows the scene, in that order, because the scene must find them ready when it loads. The
 * queries then look at whatever the root shows.
 */
#include "Tests/Support/App/AppStage.hpp"

#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"

#include <gtest/gtest.h>

namespace pellwyn::testing {

AppStage::AppStage(ConsentStatus stored, const platform::DeviceProfile& device) : WorldStage(device) {
    world->consent->setStatus(stored);
    world->thirdParty->start();
    auto services = AppScene::Services::from(*world);
    services.settingsScreen = settingsServices();
    services.sounds = sounds;
    // The capture copies the original block before the assignment replaces it, so the wrapper
    // counts, checks the options and passes the request on instead of calling itself.
    services.notifications.authorizeBlock =
        [this, authorize = services.notifications.authorizeBlock](sdk::AuthorizationOptions options,
                                                                  std::function<void(bool)> done) {
            ++permissionRequests;
            EXPECT_EQ(options.raw, AppScene::notificationOptions);
            authorize(options, std::move(done));
        };
    scene = std::make_shared<AppScene>(std::move(services));
    screen.window().setRootViewController(scene);
    screen.window().makeKeyAndVisible();
    settle();
}

bool AppStage::showsMap() const {
    const auto navigator = std::dynamic_pointer_cast<BaseNavigationController>(root());
    // The empty check must come before `front()`. Comparing pointers makes sure that these are the
    // scene's own navigator and map, not others of the same type.
    return navigator && navigator == scene->navigator() && !navigator->viewControllers().empty() &&
           navigator->viewControllers().front() == scene->mapScene();
}

std::shared_ptr<ui::AlertController> AppStage::consentAlert() const {
    const auto consent = consentScene();
    return consent ? std::dynamic_pointer_cast<ui::AlertController>(consent->presentedViewController())
                   : nullptr;
}

void AppStage::agree() {
    const auto alert = consentAlert();
    // A fatal assertion returns from this function, so a missing alert is reported and never
    // dereferenced.
    ASSERT_NE(alert, nullptr);
    choose(*alert, platform::localized(strings::General::continue_));
    settle();
}

} // namespace pellwyn::testing
