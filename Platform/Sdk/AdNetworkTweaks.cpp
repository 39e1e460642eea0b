/*
 * Describes four simulation settings as tweaks and builds a function that reads them back from a
 * store. Listing and reading go through the same tweak functions, so names and defaults agree in
 * both.
 */
#include "Platform/Sdk/AdNetworkTweaks.hpp"

#include "Platform/Sdk/TweakStore.hpp"

namespace sdk {

namespace {

const AdNetworkSimulation defaults;

Tweak tweak(const char* name, double value) {
    return Tweak{"General", "Ad network", name, value};
}

} // namespace

Tweak AdNetworkTweaks::fillRate() {
    return tweak("fill rate", defaults.fillRate);
}

Tweak AdNetworkTweaks::loadLatency() {
    return tweak("load latency", defaults.loadLatency);
}

Tweak AdNetworkTweaks::rewardedVideoLength() {
    return tweak("rewarded video length", defaults.rewardedVideoLength);
}

Tweak AdNetworkTweaks::interstitialLength() {
    return tweak("interstitial length", defaults.interstitialLength);
}

std::vector<Tweak> AdNetworkTweaks::all() {
    return {fillRate(), loadLatency(), rewardedVideoLength(), interstitialLength()};
}

std::function<AdNetworkSimulation()> AdNetworkTweaks::simulation(std::shared_ptr<const TweakStore> store) {
    // The closure shares ownership of the store and looks the values up on each call, so nothing
    // is cached between loads.
    return [store = std::move(store)] {
        AdNetworkSimulation simulation;
        if (!store) {
            return simulation;
        }
        simulation.fillRate = store->value<double>(fillRate());
        simulation.loadLatency = store->value<double>(loadLatency());
        simulation.rewardedVideoLength = store->value<double>(rewardedVideoLength());
        simulation.interstitialLength = store->value<double>(interstitialLength());
        // autocacheRetryDelay has no tweak and keeps its default; the four read above are brought
        // into range here.
        return simulation.clamped();
    };
}

} // namespace sdk
