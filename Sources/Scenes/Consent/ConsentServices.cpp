/*
 * Gathers the consent screen's dependencies from an app world; the global variant only passes the
 * global world to the other, so both fill the fields the same way.
 */
#include "Sources/Scenes/Consent/ConsentServices.hpp"

#include "Sources/Scenes/Settings/SettingsUrls.hpp"
#include "Sources/Services/AppWorld.hpp"

namespace pellwyn {

ConsentServices ConsentServices::fromWorld() {
    return from(world());
}

ConsentServices ConsentServices::from(AppWorld& shared) {
    return {
        .consent = shared.consent,
        .analytics = shared.analytics,
        .application = shared.application(),
        .privacyPolicy = url::privacyPolicy(),
        .termsOfUse = url::termsOfUse(),
    };
}

} // namespace pellwyn
