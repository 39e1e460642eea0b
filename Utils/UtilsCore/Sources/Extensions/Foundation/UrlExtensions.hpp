// Links to the platform store and to a social-network profile. Identifiers go in unchanged; a text that
// is not a valid link then (a blank in an account name, say) gives nothing.
#pragma once

#include "Platform/Core/Url.hpp"

#include <optional>
#include <string>

namespace pellwyn {

// The hosts the links point at.
struct LinkSettings {
    // Host of the store's review link (scheme itms-apps).
    std::string appStoreReviewHost = "itunes.apple.com";
    // Web host of the store's app pages.
    std::string appStoreHost = "apps.apple.com";
    // Web host of the social network's profiles.
    std::string instagramWebHost = "www.instagram.com";

    bool operator==(const LinkSettings&) const = default;
};

// itms-apps://<review host>/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=<app id>
std::optional<platform::Url> appStoreReviews(const std::string& appId, const LinkSettings& settings = {});
// https://<store host>/app/apple-store/id<app id>?pt=<provider token>&ct=<campaign token>&mt=8
std::optional<platform::Url> appStoreCampaign(const std::string& appId, const std::string& providerToken,
                                              const std::string& campaignToken,
                                              const LinkSettings& settings = {});
// instagram://user?username=<account>
std::optional<platform::Url> instagramProfile(const std::string& account);
// https://<web host>/<account>
std::optional<platform::Url> instagramWebProfile(const std::string& account,
                                                 const LinkSettings& settings = {});

} // namespace pellwyn
