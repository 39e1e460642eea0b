/*
 * Turns configured strings into links that are ready to open, or into nothing plus a soft report
 * naming a setting. Each accessor first tests that the values it needs are not empty, then builds
 * or parses the link, then passes the result through one shared check. The support address follows
 * the same steps but comes back as text. Nothing is cached except the configured settings
 * themselves, so each call tests its values again and repeats its report while a setting stays
 * bad.
 */
#include "Utils/UtilsCore/Sources/LinkSettings.hpp"

#include "BuildLinks.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/UrlExtensions.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <algorithm>
#include <cctype>

namespace pellwyn {
namespace {

// Reports name the build setting to change.
bool linkSettingPresent(const std::string& value, const char* setting) {
    if (!value.empty()) {
        return true;
    }
    softAssertionFailure("link setting missing", setting);
    return false;
}

// Hands the link on unchanged and reports only an empty one. Callers return early when a value is
// missing, so one bad setting gives a single report, either "missing" or "does not make a link".
std::optional<platform::Url> linkSettingChecked(std::optional<platform::Url> link, const char* setting) {
    if (!link) {
        softAssertionFailure("link setting does not make a link", setting);
    }
    return link;
}

std::optional<platform::Url> linkSettingWebPage(const std::string& value, const char* setting) {
    if (!linkSettingPresent(value, setting)) {
        return std::nullopt;
    }
    auto link = platform::Url::parse(value);
    // Parsing alone would let through other schemes and links without a host. Resetting the link
    // sends these down the same reporting path as text that does not parse. The host is tested for
    // presence before it is read, since it is optional.
    if (link &&
        ((link->scheme() != "https" && link->scheme() != "http") || !link->host() || link->host()->empty())) {
        link.reset();
    }
    return linkSettingChecked(std::move(link), setting);
}

} // namespace

const LinkSettings& LinkSettings::configured() {
    namespace links = platform::build::links;
    // Built once, on the first call, and shared for the rest of the run, so the returned reference
    // stays valid.
    static const LinkSettings settings{
        .privacyPolicy = links::privacyPolicy,
        .termsOfUse = links::termsOfUse,
        .supportEmail = links::supportEmail,
        .appStoreId = links::appStoreId,
        .appStoreReviewHost = links::appStoreReviewHost,
        .appStoreHost = links::appStoreHost,
        .instagramAccount = links::instagramAccount,
        .instagramWebHost = links::instagramWebHost,
        .vantrelleAppStoreId = links::vantrelleAppStoreId,
        .vantrelleAppLink = links::vantrelleAppLink,
        .providerToken = links::providerToken,
    };
    return settings;
}

std::optional<platform::Url> LinkSettings::privacyPolicyLink() const {
    return linkSettingWebPage(privacyPolicy, "PELLWYN_PRIVACY_POLICY_LINK");
}

std::optional<platform::Url> LinkSettings::termsOfUseLink() const {
    return linkSettingWebPage(termsOfUse, "PELLWYN_TERMS_OF_USE_LINK");
}

std::optional<platform::Url> LinkSettings::appStoreReviewLink() const {
    // The test stops at the first empty value: with both missing, only the identifier is reported,
    // and the host shows up once that is set.
    if (!linkSettingPresent(appStoreId, "PELLWYN_APP_STORE_ID") ||
        !linkSettingPresent(appStoreReviewHost, "PELLWYN_APP_STORE_REVIEW_HOST")) {
        return std::nullopt;
    }
    return linkSettingChecked(appStoreReviews(appStoreId, *this), "PELLWYN_APP_STORE_ID");
}

std::optional<platform::Url> LinkSettings::instagramAppLink() const {
    if (!linkSettingPresent(instagramAccount, "PELLWYN_SOCIAL_ACCOUNT")) {
        return std::nullopt;
    }
    return linkSettingChecked(instagramProfile(instagramAccount), "PELLWYN_SOCIAL_ACCOUNT");
}

std::optional<platform::Url> LinkSettings::instagramWebLink() const {
    if (!linkSettingPresent(instagramAccount, "PELLWYN_SOCIAL_ACCOUNT") ||
        !linkSettingPresent(instagramWebHost, "PELLWYN_SOCIAL_WEB_HOST")) {
        return std::nullopt;
    }
    return linkSettingChecked(instagramWebProfile(instagramAccount, *this), "PELLWYN_SOCIAL_WEB_HOST");
}

std::optional<platform::Url> LinkSettings::vantrelleAppOpenLink() const {
    if (!linkSettingPresent(vantrelleAppLink, "PELLWYN_PROMOTED_APP_LINK")) {
        return std::nullopt;
    }
    // The reverse of the web page rule: http and https are refused here, and so is any path, even
    // a lone "/".
    auto link = platform::Url::parse(vantrelleAppLink);
    // The app's own link: a scheme of its own and no path.
    if (link && (link->scheme() == "http" || link->scheme() == "https" || !link->path().empty())) {
        link.reset();
    }
    return linkSettingChecked(std::move(link), "PELLWYN_PROMOTED_APP_LINK");
}

// The campaign token comes from the caller, not the configuration, so an empty one is not reported
// as a missing setting.
std::optional<platform::Url> LinkSettings::vantrelleStoreLink(const std::string& campaignToken) const {
    if (!linkSettingPresent(vantrelleAppStoreId, "PELLWYN_PROMOTED_APP_STORE_ID") ||
        !linkSettingPresent(providerToken, "PELLWYN_PROVIDER_TOKEN") ||
        !linkSettingPresent(appStoreHost, "PELLWYN_APP_STORE_HOST")) {
        return std::nullopt;
    }
    return linkSettingChecked(appStoreCampaign(vantrelleAppStoreId, providerToken, campaignToken, *this),
                              "PELLWYN_PROMOTED_APP_STORE_ID");
}

std::optional<std::string> LinkSettings::supportEmailAddress() const {
    if (!linkSettingPresent(supportEmail, "PELLWYN_SUPPORT_EMAIL")) {
        return std::nullopt;
    }
    // One address: something on each side of a single "@", and nothing a mail link would read as more
    // (recipients, headers).
    const auto at = supportEmail.find('@');
    // For "a@b" the "@" is at 1 and 2 < 3, so both sides hold something; "@b" fails at > 0, "a@"
    // fails 2 < 2, and "a@b@c" fails the second search. The first test must come first, because
    // the later ones rely on a real position.
    const bool single = at != std::string::npos && at > 0 && at + 1 < supportEmail.size() &&
                        supportEmail.find('@', at + 1) == std::string::npos &&
                        std::none_of(supportEmail.begin(), supportEmail.end(), [](char c) {
                            // The cast matters: a plain char may be negative for bytes outside
                            // ASCII, and passing that to these functions is undefined behaviour.
                            return std::isspace(static_cast<unsigned char>(c)) ||
                                   std::iscntrl(static_cast<unsigned char>(c)) || c == ',' || c == '?' ||
                                   c == '&' || c == '%';
                        });
    // The mail link is parsed only as a test and then dropped; callers get the bare address.
    if (!single || !platform::Url::parse("mailto:" + supportEmail)) {
        softAssertionFailure("link setting does not make a link", "PELLWYN_SUPPORT_EMAIL");
        return std::nullopt;
    }
    return supportEmail;
}

} // namespace pellwyn
