// Every outside address and identity the game uses, in one place: the maker's pages and support address,
// this program and the maker's other app in the store, and the maker's account on the social network.
#pragma once

#include "Platform/Core/Url.hpp"

#include <optional>
#include <string>

namespace pellwyn {

struct LinkSettings {
    // The maker's web pages (http or https).
    std::string privacyPolicy;
    std::string termsOfUse;
    // Where players write to.
    std::string supportEmail;
    // This program in the store: its identifier, the host of review links (scheme itms-apps) and the
    // store's web host.
    std::string appStoreId;
    std::string appStoreReviewHost;
    std::string appStoreHost;
    // The maker's account on the social network, and the network's web host.
    std::string instagramAccount;
    std::string instagramWebHost;
    // The maker's other app: its store identifier, its own link (a scheme of its own, no path), and the
    // maker's provider token for the store's campaign links.
    std::string vantrelleAppStoreId;
    std::string vantrelleAppLink;
    std::string providerToken;

    bool operator==(const LinkSettings&) const = default;

    // What this build was configured with: placeholders on reserved example hosts unless the build set
    // the maker's own.
    static const LinkSettings& configured();

    // The links the screens open. Each is none, with a soft report naming the setting, when a value it
    // needs is missing or does not make a link of the kind it should be.
    std::optional<platform::Url> privacyPolicyLink() const;
    std::optional<platform::Url> termsOfUseLink() const;
    // The store's review page of this program.
    std::optional<platform::Url> appStoreReviewLink() const;
    // The maker's profile in the social network's app, and on its web site.
    std::optional<platform::Url> instagramAppLink() const;
    std::optional<platform::Url> instagramWebLink() const;
    // The other app opened in itself, and its store page carrying the campaign.
    std::optional<platform::Url> vantrelleAppOpenLink() const;
    std::optional<platform::Url> vantrelleStoreLink(const std::string& campaignToken) const;
    // The support address, when it is one address (a mail link with nothing else in it).
    std::optional<std::string> supportEmailAddress() const;
};

} // namespace pellwyn
