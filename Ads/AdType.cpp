/*
 * Maps each known kind to its enumerator's name; a value outside the enum reads as "banner".
 */
#include "Ads/AdType.hpp"

namespace pellwyn {

std::string toString(AdType type) {
    switch (type) {
    case AdType::banner:
        return "banner";
    case AdType::interstitial:
        return "interstitial";
    case AdType::rewardedVideo:
        return "rewardedVideo";
    }
    return "banner";
}

} // namespace pellwyn
