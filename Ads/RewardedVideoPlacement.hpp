// A named rewarded-video request and how long it may wait for its video to load.
#pragma once

#include <string>

namespace pellwyn {

struct RewardedVideoPlacement {
    // Handed to the mediator with the request.
    std::string name;
    // Seconds the request may wait for a video before it ends with a timeout.
    double allowedLoadingTime = 0;

    bool operator==(const RewardedVideoPlacement&) const = default;
};

} // namespace pellwyn
