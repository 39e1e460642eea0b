// Links to the platform store and to a social-network profile, on the hosts of the link settings.
// Identifiers go in unchanged; a text that is not a valid link then (a blank in an account name, say)
// gives nothing.
#pragma once

#include "Platform/Core/Url.hpp"
#include "Utils/UtilsCore/Sources/LinkSettings.hpp"

#include <optional>
#include <string>

namespace pellwyn {

// itms-apps://<review host>/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=<app id>
std::optional<platform::Url> appStoreReviews(const std::string& appId,
                                             const LinkSettings& settings = LinkSettings::configured());
// https://<store host>/app/apple-store/id<app id>?pt=<provider token>&ct=<campaign token>&mt=8
std::optional<platform::Url> appStoreCampaign(const std::string& appId, const std::string& providerToken,
                                              const std::string& campaignToken,
                                              const LinkSettings& settings = LinkSettings::configured());
// instagram://user?username=<account>
std::optional<platform::Url> instagramProfile(const std::string& account);
// https://<web host>/<account>
std::optional<platform::Url> instagramWebProfile(const std::string& account,
                                                 const LinkSettings& settings = LinkSettings::configured());

} // namespace pellwyn
