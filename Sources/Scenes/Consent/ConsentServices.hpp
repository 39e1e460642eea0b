// What the consent screen reaches of the world: the consent service that stores the agreement, analytics,
// the running application (the legal pages' browser) and the two legal pages. Tests hand in their own.
#pragma once

#include "Platform/Core/Url.hpp"
#include "Platform/Core/UrlOpener.hpp"
#include "Sources/Services/Settings/ConsentService.hpp"
#include "Utils/Analytics/Core/Sources/Analytics.hpp"

#include <memory>
#include <optional>

namespace pellwyn {

class AppWorld;

struct ConsentServices {
    std::shared_ptr<ConsentService> consent;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<platform::UrlOpener> application;
    // The same pages the settings screen opens.
    std::optional<platform::Url> privacyPolicy;
    std::optional<platform::Url> termsOfUse;

    // The world's services with the configured pages.
    static ConsentServices from(AppWorld& world);
    // The same for the global world.
    static ConsentServices fromWorld();
};

} // namespace pellwyn
