// How the simulated ad network behaves: how often a load finds an ad, how long loading takes and how long
// an ad plays. Read afresh for every load and every ad, so changed values take effect at once.
#pragma once

namespace sdk {

struct AdNetworkSimulation {
    // Chance, 0 to 1, that a load finds an ad; loads in test mode always do.
    double fillRate = 1.0;
    // Seconds from a load request to its answer.
    double loadLatency = 1.5;
    // Seconds of countdown on a rewarded video's screen before the reward is earned.
    double rewardedVideoLength = 15.0;
    // Seconds an interstitial stays on screen unless closed.
    double interstitialLength = 5.0;
    // Seconds an automatically caching kind waits before it tries again after a load that found nothing.
    double autocacheRetryDelay = 10.0;

    bool operator==(const AdNetworkSimulation&) const = default;

    // Values out of range are brought into it (fill rate 0 to 1, times not below 0).
    AdNetworkSimulation clamped() const;
};

} // namespace sdk
