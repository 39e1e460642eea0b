// The window's root screen: the consent screen while the player has not agreed to data sharing, otherwise
// the app's navigation stack with the map scene at its root. It plays the ambient music, presents the videos
// of the advertising layer, asks for notification permission on agreement, and opens and closes the settings.
#pragma once

#include "Ads/AdsService.hpp"
#include "Platform/Rx/DisposeBag.hpp"
#include "Sources/App/AppStartResolver.hpp"
#include "Sources/Common/Controller/BaseNavigationController.hpp"
#include "Sources/Common/Controller/ContainerViewController.hpp"
#include "Sources/Scenes/Consent/ConsentServices.hpp"
#include "Sources/Scenes/Map/MapScene.hpp"
#include "Sources/Scenes/Map/MapSceneDelegate.hpp"
#include "Sources/Scenes/Map/MapServices.hpp"
#include "Sources/Scenes/Settings/SettingsScene.hpp"
#include "Sources/Scenes/Settings/SettingsServices.hpp"
#include "Sources/Services/Notifications/Notifications.hpp"
#include "Sources/Services/Settings/AppSettingsService.hpp"
#include "Sources/Services/Sound/SoundService.hpp"

#include <memory>

namespace pellwyn {

class AppWorld;

class AppScene : public ContainerViewController, public MapSceneDelegate, public SettingsSceneDelegate {
public:
    // What the root reaches of the world, and what its screens are made with. Tests hand in their own.
    struct Services {
        std::shared_ptr<AdsService> ads;
        std::shared_ptr<SoundService> sounds;
        std::shared_ptr<AppSettingsService> settings;
        std::shared_ptr<Analytics> analytics;
        Notifications notifications;
        // Where the consent status arrives and the music waits for the first frame.
        std::shared_ptr<platform::RunLoop> loop;
        // The settings screen's services, and the consent screen's.
        SettingsServices settingsScreen;
        ConsentServices consentScreen;
        // The map's, and through it the levels'.
        MapServices map;

        static Services from(AppWorld& world);
    };

    // Alert, sound and badge.
    static constexpr unsigned notificationOptions = 7;

    // Refuses services without a run loop (std::invalid_argument).
    explicit AppScene(Services services);

    const std::shared_ptr<AppStartResolver>& startResolver() const { return startResolver_; }
    // Made on first read, and kept.
    const std::shared_ptr<MapScene>& mapScene();
    const std::shared_ptr<BaseNavigationController>& navigator();

    // The map's settings item: the settings screen is pushed on the app's stack.
    void mapSceneDidRequestSettings() override;
    void settingsSceneDidCancel(SettingsScene& scene) override;

protected:
    void viewDidLoad() override;

private:
    void consentStatusDidChange(ConsentStatus status);

    rx::DisposeBag disposeBag_;
    Services services_;
    // Where the consent status arrives and the music waits for the first frame.
    const std::shared_ptr<platform::RunLoop> loop_;
    std::shared_ptr<AppStartResolver> startResolver_;
    std::shared_ptr<MapScene> mapScene_;
    std::shared_ptr<BaseNavigationController> navigator_;
};

} // namespace pellwyn
