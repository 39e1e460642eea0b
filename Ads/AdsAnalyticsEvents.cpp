/*
 * Both builders differ only in the event name; placement and outcome go in unchanged, so the
 * caller settles the wording, as `AdsService::resultText` does.
 */
#include "Ads/AdsAnalyticsEvents.hpp"

namespace pellwyn {

AnalyticsEvent rewardedVideoResult(const std::string& placement, const std::string& outcome) {
    return AnalyticsEvent::plain("Rewarded Video", {{"Placement", placement}, {"Result", outcome}});
}

AnalyticsEvent interstitialResult(const std::string& placement, const std::string& outcome) {
    return AnalyticsEvent::plain("Interstitial", {{"Placement", placement}, {"Result", outcome}});
}

} // namespace pellwyn
