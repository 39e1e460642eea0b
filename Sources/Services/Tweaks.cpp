/*
 * Creates the game's tweaks and the store that holds them. Each accessor builds its tweak on the
 * first call and returns that same object from then on, so a default is worked out once per run.
 * makeStore() copies the tweaks into a list, adds the ad network's and passes the list on to the
 * store; shared() does this a single time, with the flag that isStoreEnabled() decides.
 */
#include "Sources/Services/Tweaks.hpp"

#include "Platform/Sdk/AdNetworkTweaks.hpp"
#include "Utils/UtilsCore/Sources/Environment.hpp"

namespace pellwyn {

namespace {

sdk::Tweak make(const char* group, const char* name, sdk::TweakValue defaultValue) {
    return {Tweaks::collection, group, name, defaultValue};
}

} // namespace

const sdk::Tweak& Tweaks::portalTurnTime() {
    static const sdk::Tweak tweak = make("Animations", "portal turn time", 5.0);
    return tweak;
}

const sdk::Tweak& Tweaks::showPlusButton() {
    static const sdk::Tweak tweak = make("Map", "show plus button", Environment::isDebug());
    return tweak;
}

const sdk::Tweak& Tweaks::openAnyLevel() {
    static const sdk::Tweak tweak = make("Map", "open any level", false);
    return tweak;
}

const sdk::Tweak& Tweaks::skipRewardedVideo() {
    static const sdk::Tweak tweak = make("Ads", "skip rewarded video", false);
    return tweak;
}

const sdk::Tweak& Tweaks::testing() {
    static const sdk::Tweak tweak = make("Ads", "testing", false);
    return tweak;
}

const sdk::Tweak& Tweaks::verbose() {
    static const sdk::Tweak tweak = make("Ads", "verbose", false);
    return tweak;
}

std::vector<sdk::Tweak> Tweaks::all() {
    // A new accessor has to be added here as well, or makeStore() gives the store a list without
    // it.
    return {portalTurnTime(), showPlusButton(), openAnyLevel(), skipRewardedVideo(), testing(), verbose()};
}

bool Tweaks::isStoreEnabled() {
    // A debug build that is running tests gives true && false, so the store is made disabled
    // there.
    static const bool enabled = Environment::isDebug() && !Environment::isTesting();
    return enabled;
}

std::shared_ptr<sdk::TweakStore> Tweaks::makeStore(bool enabled, std::filesystem::path file) {
    // The simulated ad network's own tweaks follow the game's.
    auto tweaks = all();
    for (auto& tweak : sdk::AdNetworkTweaks::all()) {
        tweaks.push_back(std::move(tweak));
    }
    return std::make_shared<sdk::TweakStore>(storeName, std::move(tweaks),
                                             sdk::TweakStore::Options{std::move(file), enabled});
}

Tweaks& Tweaks::shared() {
    // Lives as long as the process: screens and observers capture it at any time.
    static Tweaks* const tweaks = new Tweaks(makeStore(isStoreEnabled(), sdk::TweakStore::standardPath()));
    return *tweaks;
}

} // namespace pellwyn
