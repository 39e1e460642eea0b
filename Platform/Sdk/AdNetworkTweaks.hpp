// Developer tweaks of the simulated ad network (fill rate, load latency, ad lengths), to be listed in the
// program's tweak store; a disabled store, as in release builds, gives the defaults.
#pragma once

#include "Platform/Sdk/AdNetworkSimulation.hpp"
#include "Platform/Sdk/Tweak.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace sdk {

class TweakStore;

struct AdNetworkTweaks {
    AdNetworkTweaks() = delete;

    // Collection "General", group "Ad network"; defaults as in AdNetworkSimulation.
    static Tweak fillRate();
    static Tweak loadLatency();
    static Tweak rewardedVideoLength();
    static Tweak interstitialLength();
    // In the order a panel lists them.
    static std::vector<Tweak> all();

    // The simulation as the store says now, for the network to read at each load and each ad.
    static std::function<AdNetworkSimulation()> simulation(std::shared_ptr<const TweakStore> store);
};

} // namespace sdk
