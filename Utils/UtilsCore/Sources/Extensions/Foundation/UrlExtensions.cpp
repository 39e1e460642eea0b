/*
 * Joins hosts, paths and identifiers into link text and leaves the validity check to Url::parse,
 * whose optional result is returned as it is.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/UrlExtensions.hpp"

namespace pellwyn {

std::optional<platform::Url> appStoreReviews(const std::string& appId, const LinkSettings& settings) {
    return platform::Url::parse("itms-apps://" + settings.appStoreReviewHost +
                                "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=" + appId);
}

std::optional<platform::Url> appStoreCampaign(const std::string& appId, const std::string& providerToken,
                                              const std::string& campaignToken,
                                              const LinkSettings& settings) {
    // The tokens become query values as they stand, so they must not contain "&" or "#", which
    // would end the value early.
    return platform::Url::parse("https://" + settings.appStoreHost + "/app/apple-store/id" + appId +
                                "?pt=" + providerToken + "&ct=" + campaignToken + "&mt=8");
}

std::optional<platform::Url> instagramProfile(const std::string& account) {
    // This scheme opens the installed app and needs no host from the settings; instagramWebProfile
    // builds the https counterpart.
    return platform::Url::parse("instagram://user?username=" + account);
}

std::optional<platform::Url> instagramWebProfile(const std::string& account, const LinkSettings& settings) {
    return platform::Url::parse("https://" + settings.instagramWebHost + "/" + account);
}

} // namespace pellwyn
