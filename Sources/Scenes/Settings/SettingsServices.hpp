// What the settings screen reaches of the world: the app settings and consent, analytics, the sound of its
// bar items, the running application (its links), the main loop, the link settings and the program's
// identity. Tests hand in their own.
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/Core/Url.hpp"
#include "Platform/Core/UrlOpener.hpp"
#include "Sources/Services/Settings/AppSettingsService.hpp"
#include "Sources/Services/Settings/ConsentService.hpp"
#include "Sources/Services/Sound/SoundService.hpp"
#include "Utils/Analytics/Core/Sources/Analytics.hpp"
#include "Utils/UtilsCore/Sources/LinkSettings.hpp"
#include "Utils/UtilsCore/Sources/Target.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace pellwyn {

class AppWorld;

struct SettingsServices {
    std::shared_ptr<AppSettingsService> settings;
    std::shared_ptr<ConsentService> consent;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<SoundService> sounds;
    // Opens the links: the running application.
    std::shared_ptr<platform::UrlOpener> application;
    // Where settings arrive and the list's throttle keeps time.
    std::shared_ptr<platform::RunLoop> loop;
    // The store review page, the social page and the support address come from here.
    LinkSettings links;
    std::optional<platform::Url> privacyPolicy;
    std::optional<platform::Url> termsOfUse;
    // The program's version and build, read on each use.
    std::function<Target()> target;

    // The world's services on its loop, with the configured links and the main bundle's identity.
    static SettingsServices from(AppWorld& world);
    // The same for the global world.
    static SettingsServices fromWorld();
};

} // namespace pellwyn
