/*
 * Copies the shared service pointers of a world into one plain struct, so whoever holds the struct
 * shares ownership of those services. Links and page addresses are taken once, while `target` is
 * stored as a function and asked later.
 */
#include "Sources/Scenes/Settings/SettingsServices.hpp"

#include "Sources/Scenes/Settings/SettingsUrls.hpp"
#include "Sources/Services/AppWorld.hpp"

namespace pellwyn {

SettingsServices SettingsServices::fromWorld() {
    return from(world());
}

SettingsServices SettingsServices::from(AppWorld& shared) {
    return {
        .settings = shared.settings.app,
        .consent = shared.consent,
        .analytics = shared.analytics,
        .sounds = shared.sounds,
        .application = shared.application(),
        .loop = shared.appPlatform().loop,
        .links = LinkSettings::configured(),
        .privacyPolicy = url::privacyPolicy(),
        .termsOfUse = url::termsOfUse(),
        .target = &Target::main,
    };
}

} // namespace pellwyn
