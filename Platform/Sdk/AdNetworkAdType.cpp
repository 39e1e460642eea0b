/*
 * Turns ad kinds and sets of them into text, with the set's description built from the names of
 * its members.
 */
#include "Platform/Sdk/AdNetworkAdType.hpp"

namespace sdk {

std::string toString(AdNetworkAdType type) {
    switch (type) {
    case AdNetworkAdType::banner:
        return "banner";
    case AdNetworkAdType::interstitial:
        return "interstitial";
    case AdNetworkAdType::rewardedVideo:
        return "rewarded video";
    }
    return "banner";
}

// Names come in the fixed order of the list below: banner and rewardedVideo give "banner|rewarded
// video".
std::string AdNetworkAdTypes::description() const {
    std::string text;
    for (auto type :
         {AdNetworkAdType::banner, AdNetworkAdType::interstitial, AdNetworkAdType::rewardedVideo}) {
        if (contains(type)) {
            text += (text.empty() ? "" : "|") + toString(type);
        }
    }
    return text.empty() ? "none" : text;
}

} // namespace sdk
