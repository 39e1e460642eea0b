/*
 * Replaces unusable simulation settings: a value that is not finite falls back to its default, and
 * a finite one out of range moves to the nearest bound.
 */
#include "Platform/Sdk/AdNetworkSimulation.hpp"

#include <algorithm>
#include <cmath>

namespace sdk {

namespace {

double nonNegative(double value, double fallback) {
    if (!std::isfinite(value)) {
        return fallback;
    }
    return std::max(0.0, value);
}

} // namespace

AdNetworkSimulation AdNetworkSimulation::clamped() const {
    const AdNetworkSimulation defaults;
    AdNetworkSimulation result = *this;
    // Finiteness is tested first because std::clamp would let NaN through: 1.7 becomes 1.0, while
    // NaN becomes the default.
    result.fillRate = std::isfinite(fillRate) ? std::clamp(fillRate, 0.0, 1.0) : defaults.fillRate;
    result.loadLatency = nonNegative(loadLatency, defaults.loadLatency);
    result.rewardedVideoLength = nonNegative(rewardedVideoLength, defaults.rewardedVideoLength);
    result.interstitialLength = nonNegative(interstitialLength, defaults.interstitialLength);
    result.autocacheRetryDelay = nonNegative(autocacheRetryDelay, defaults.autocacheRetryDelay);
    return result;
}

} // namespace sdk
