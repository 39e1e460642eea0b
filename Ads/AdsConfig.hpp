// The advertising layer's configuration: pacing, the SDK's test mode and logging, and the kinds it serves.
#pragma once

#include "Ads/AdType.hpp"
#include "Ads/InterstitialConfig.hpp"

#include <vector>

namespace pellwyn {

class AdsConfig : public InterstitialConfig {
public:
    // The SDK runs in its test mode.
    virtual bool testing() const = 0;
    // The layer and the SDK log in detail.
    virtual bool verbose() const = 0;
    // The kinds the SDK is initialised for.
    virtual std::vector<AdType> adTypes() const = 0;
    // The kinds the SDK caches by itself; the others load only on request.
    virtual std::vector<AdType> autocacheTypes() const = 0;
};

} // namespace pellwyn
