/*
 * Swaps the window's root between two screens as the stored consent changes. Loading the view
 * hooks up the ads and the music first, then subscribes to the settings; each new consent status
 * arrives on the run loop and picks the child. The map and settings screens call back through
 * their delegates, and the settings are pushed on and popped from the one kept navigator. Deferred
 * callbacks hold the scene, the sounds and the analytics weakly, so none of them is kept alive by
 * waiting work.
 */
#include "Sources/App/AppScene.hpp"

#include "Assets.hpp"
#include "Sources/Common/RequiredLoop.hpp"
#include "Sources/Scenes/Consent/ConsentScene.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/NavigationControllerExtensions.hpp"

namespace pellwyn {

AppScene::Services AppScene::Services::from(AppWorld& world) {
    return {
        .ads = world.ads,
        .sounds = world.sounds,
        .settings = world.settings.app,
        .analytics = world.analytics,
        .notifications = world.notifications,
        .loop = world.appPlatform().loop,
        .settingsScreen = SettingsServices::from(world),
        .consentScreen = ConsentServices::from(world),
        .map = MapServices::from(world),
    };
}

// loop_ and startResolver_ are initialised from services_, so services_ must stay declared before
// them. The empty controller given to the base is the root until the first consent status arrives.
AppScene::AppScene(Services services)
    : ContainerViewController(std::make_shared<ui::ViewController>()), services_(std::move(services)),
      loop_(requiredLoop(services_.loop, "root scene services")),
      startResolver_(AppStartResolver::make(services_.notifications, services_.analytics)) {
    // The settings screen and the map would refuse these when they are made; the root refuses them now.
    requiredLoop(services_.settingsScreen.loop, "root scene's settings services");
    requiredLoop(services_.map.screens.loop, "root scene's map services");
}

const std::shared_ptr<MapScene>& AppScene::mapScene() {
    if (!mapScene_) {
        auto map = std::make_shared<MapViewController>(Background::color(ui::Color::whiteColor()), false,
                                                       services_.map);
        mapScene_ = std::make_shared<MapScene>(std::move(map), services_.map);
        // shared_from_this() needs the scene to be owned by a shared_ptr already, so neither
        // mapScene() nor navigator() can be called from the constructor.
        mapScene_->setDelegate(std::static_pointer_cast<AppScene>(shared_from_this()));
    }
    return mapScene_;
}

const std::shared_ptr<BaseNavigationController>& AppScene::navigator() {
    if (!navigator_) {
        navigator_ = std::make_shared<BaseNavigationController>(mapScene());
    }
    return navigator_;
}

void AppScene::viewDidLoad() {
    ContainerViewController::viewDidLoad();
    const auto self = std::static_pointer_cast<AppScene>(shared_from_this());
    if (services_.ads) {
        services_.ads->setSourceViewController(self);
    }
    if (services_.sounds) {
        // Decoding the music waits for the loop's next turn, after the first frame is on screen.
        loop_->post([sounds = std::weak_ptr(services_.sounds)] {
            if (auto held = sounds.lock()) {
                held->play(
                    Sound::file(SoundFile{asset::sound::ambient.path(), SoundType::music, 1.0f, true}));
            }
        });
    }
    // Without settings nothing ever picks a child, so the empty root stays; the ads and the music
    // are set by then.
    if (!services_.settings) {
        return;
    }
    const std::weak_ptr<AppScene> weak = self;
    // The second distinctUntilChanged compares the status alone: a change to another setting
    // passes the first one but stops there. Without it such a change would replace the root and
    // ask for notification permission again.
    services_.settings->settingsRelay.asObservable()
        .observeOn(loop_)
        .distinctUntilChanged()
        .map([](const AppSettings& settings) { return settings.consentStatus; })
        .distinctUntilChanged()
        .subscribe([weak](ConsentStatus status) {
            if (auto scene = weak.lock()) {
                scene->consentStatusDidChange(status);
            }
        })
        .disposed(disposeBag_);
}

void AppScene::consentStatusDidChange(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::disagreed:
        // The consent screen is made anew each time, while navigator() returns the kept stack when
        // the player agrees again.
        setRootViewController(std::make_shared<ConsentScene>(services_.consentScreen));
        break;
    case ConsentStatus::agreed:
        setRootViewController(navigator());
        if (services_.notifications.authorizeBlock) {
            services_.notifications.authorizeBlock(
                sdk::AuthorizationOptions{notificationOptions},
                [analytics = std::weak_ptr(services_.analytics)](bool granted) {
                    if (auto held = analytics.lock()) {
                        Notifications::handleAuthorization(*held, granted);
                    }
                });
        }
        break;
    }
}

void AppScene::mapSceneDidRequestSettings() {
    auto settings =
        std::make_shared<SettingsScene>(Background::color(ui::Color::whiteColor()), services_.settingsScreen);
    settings->setDelegate(std::static_pointer_cast<AppScene>(shared_from_this()));
    push(*navigator(), settings, true);
}

void AppScene::settingsSceneDidCancel(SettingsScene&) {
    pop(*navigator(), true);
}

} // namespace pellwyn
