// A named interstitial request, how long it may wait for its ad, and whether it may be shown at all.
#pragma once

#include <string>

namespace pellwyn {

struct InterstitialPlacement {
    // Handed to the mediator with the request.
    std::string name;
    // Seconds the request may wait for an interstitial before it ends with a timeout.
    double allowedLoadingTime = 0;
    // A disabled placement is never shown.
    bool isEnabled = true;

    bool operator==(const InterstitialPlacement&) const = default;
};

} // namespace pellwyn
