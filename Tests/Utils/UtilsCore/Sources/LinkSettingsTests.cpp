/*
 * Checks the links and the support address built from the configured settings, both when the
 * values are good and when one of them is broken. The first test reads the build's own
 * configuration and expects each link without any error report. The second walks a table in which
 * a row spoils a copy of those settings, calls one accessor and expects an empty result with a
 * single report. A scoped tracker collects the reports, so it has to exist before the accessors
 * run.
 */
#include "Utils/UtilsCore/Sources/LinkSettings.hpp"

#include "Tests/Support/Utils/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

// Hosts that never belong to anyone (RFC 2606).
bool isReservedExampleHost(const std::string& host) {
    // The first three suffixes have no leading dot, so they match the bare host as well as its
    // subdomains; the last three need a label in front.
    for (const std::string suffix :
         {"example.com", "example.org", "example.net", ".example", ".test", ".invalid"}) {
        // The length check comes first because the subtraction is unsigned: for a shorter host it
        // would wrap round and compare would throw.
        if (host.size() >= suffix.size() &&
            host.compare(host.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return true;
        }
    }
    return false;
}

TEST(LinkSettingsTests, TheBuildsPlaceholdersMakeEveryLinkOnReservedExampleHosts) {
    testing::ScopedErrorTracker errors;
    const auto& settings = LinkSettings::configured();
    const std::vector<std::optional<platform::Url>> webLinks = {
        settings.privacyPolicyLink(), settings.termsOfUseLink(), settings.appStoreReviewLink(),
        settings.instagramWebLink(), settings.vantrelleStoreLink("brellow")};
    for (const auto& link : webLinks) {
        // Fatal checks, since the lines after them dereference the link and its host.
        ASSERT_TRUE(link);
        ASSERT_TRUE(link->host());
        EXPECT_TRUE(isReservedExampleHost(*link->host())) << link->absoluteString();
    }
    EXPECT_EQ(settings.privacyPolicyLink()->path(), "/pp/");
    EXPECT_EQ(settings.termsOfUseLink()->path(), "/tos/");
    EXPECT_EQ(settings.appStoreReviewLink()->query(), "id=" + settings.appStoreId);
    EXPECT_TRUE(isReservedExampleHost(settings.appStoreHost));
    EXPECT_EQ(settings.instagramAppLink()->absoluteString(),
              "instagram://user?username=" + settings.instagramAccount);
    EXPECT_TRUE(settings.vantrelleAppOpenLink());
    const auto support = settings.supportEmailAddress();
    ASSERT_TRUE(support);
    // Takes the part after the at sign, so only the domain is tested.
    EXPECT_TRUE(isReservedExampleHost(support->substr(support->find('@') + 1)));
    // Reading good settings must stay silent; this is the counterpart of the single report
    // expected for each broken one.
    EXPECT_TRUE(errors.reports().empty());
}

// One way to spoil the settings, together with the accessor that must notice it and the report it
// must cause.
struct BrokenCase {
    std::string name;
    std::function<void(LinkSettings&)> breakIt;
    // The accessor that must give nothing.
    std::function<bool(const LinkSettings&)> gives;
    std::string domain;
    // The name expected in the report's message, which need not belong to the field that was
    // changed: a blank in the social account surfaces through the web link and is reported under
    // PELLWYN_SOCIAL_WEB_HOST.
    std::string setting;
};

// The reports' domains.
const std::string missing = "[Assertion]: Link Setting Missing";
// Both domain strings must be defined above the table, because globals in one source are
// initialised in order and the rows copy them.
const std::string notALink = "[Assertion]: Link Setting Does Not Make A Link";

// Reduces the link accessors to a yes or no, so they fit the same function type as the email
// accessor.
bool givesLink(const std::optional<platform::Url>& link) {
    return link.has_value();
}

// An empty value is reported as missing, and one that is present but unusable as not making a
// link. The unusable ones include a scheme other than the expected one, "https:/tos/", whose
// single slash leaves it without a host, and an app link with anything after its host. The support
// address must be exactly one plain address, so a second address after a comma or a "?bcc=" part
// is refused.
const std::vector<BrokenCase> brokenCases = {
    {"privacy policy missing", [](LinkSettings& s) { s.privacyPolicy.clear(); },
     [](const LinkSettings& s) { return givesLink(s.privacyPolicyLink()); }, missing,
     "PELLWYN_PRIVACY_POLICY_LINK"},
    {"privacy policy not a link", [](LinkSettings& s) { s.privacyPolicy = "privacy policy"; },
     [](const LinkSettings& s) { return givesLink(s.privacyPolicyLink()); }, notALink,
     "PELLWYN_PRIVACY_POLICY_LINK"},
    {"terms on another scheme", [](LinkSettings& s) { s.termsOfUse = "ftp://pellwyn.example.com/tos/"; },
     [](const LinkSettings& s) { return givesLink(s.termsOfUseLink()); }, notALink,
     "PELLWYN_TERMS_OF_USE_LINK"},
    {"terms without a host", [](LinkSettings& s) { s.termsOfUse = "https:/tos/"; },
     [](const LinkSettings& s) { return givesLink(s.termsOfUseLink()); }, notALink,
     "PELLWYN_TERMS_OF_USE_LINK"},
    {"store id missing", [](LinkSettings& s) { s.appStoreId.clear(); },
     [](const LinkSettings& s) { return givesLink(s.appStoreReviewLink()); }, missing,
     "PELLWYN_APP_STORE_ID"},
    {"store id with a blank", [](LinkSettings& s) { s.appStoreId = "12 3"; },
     [](const LinkSettings& s) { return givesLink(s.appStoreReviewLink()); }, notALink,
     "PELLWYN_APP_STORE_ID"},
    {"review host missing", [](LinkSettings& s) { s.appStoreReviewHost.clear(); },
     [](const LinkSettings& s) { return givesLink(s.appStoreReviewLink()); }, missing,
     "PELLWYN_APP_STORE_REVIEW_HOST"},
    {"social account missing", [](LinkSettings& s) { s.instagramAccount.clear(); },
     [](const LinkSettings& s) { return givesLink(s.instagramAppLink()); }, missing,
     "PELLWYN_SOCIAL_ACCOUNT"},
    {"social account with a blank", [](LinkSettings& s) { s.instagramAccount = "two words"; },
     [](const LinkSettings& s) { return givesLink(s.instagramWebLink()); }, notALink,
     "PELLWYN_SOCIAL_WEB_HOST"},
    {"other app's link is a web page",
     [](LinkSettings& s) { s.vantrelleAppLink = "https://app.example.com"; },
     [](const LinkSettings& s) { return givesLink(s.vantrelleAppOpenLink()); }, notALink,
     "PELLWYN_PROMOTED_APP_LINK"},
    {"other app's link has a path", [](LinkSettings& s) { s.vantrelleAppLink = "fb100://open/level"; },
     [](const LinkSettings& s) { return givesLink(s.vantrelleAppOpenLink()); }, notALink,
     "PELLWYN_PROMOTED_APP_LINK"},
    {"provider token missing", [](LinkSettings& s) { s.providerToken.clear(); },
     [](const LinkSettings& s) { return givesLink(s.vantrelleStoreLink("brellow")); }, missing,
     "PELLWYN_PROVIDER_TOKEN"},
    {"support address missing", [](LinkSettings& s) { s.supportEmail.clear(); },
     [](const LinkSettings& s) { return s.supportEmailAddress().has_value(); }, missing,
     "PELLWYN_SUPPORT_EMAIL"},
    {"support address without a domain", [](LinkSettings& s) { s.supportEmail = "support@"; },
     [](const LinkSettings& s) { return s.supportEmailAddress().has_value(); }, notALink,
     "PELLWYN_SUPPORT_EMAIL"},
    {"two support addresses",
     [](LinkSettings& s) { s.supportEmail = "a@pellwyn.example.com,b@pellwyn.example.com"; },
     [](const LinkSettings& s) { return s.supportEmailAddress().has_value(); }, notALink,
     "PELLWYN_SUPPORT_EMAIL"},
    {"support address carrying a header",
     [](LinkSettings& s) { s.supportEmail = "a@pellwyn.example.com?bcc=x@y.z"; },
     [](const LinkSettings& s) { return s.supportEmailAddress().has_value(); }, notALink,
     "PELLWYN_SUPPORT_EMAIL"},
};

TEST(LinkSettingsTests, AMissingOrBrokenValueGivesNothingWithOneReportNamingTheSetting) {
    for (const auto& c : brokenCases) {
        SCOPED_TRACE(c.name);
        // A new tracker for each row keeps the count of reports from carrying over.
        testing::ScopedErrorTracker errors;
        // A copy, so the damage done by one row never reaches the shared configuration or the next
        // row.
        LinkSettings settings = LinkSettings::configured();
        c.breakIt(settings);
        EXPECT_FALSE(c.gives(settings));
        // Exactly one: a silent failure and a repeated report both fail here, and the assertion
        // protects the indexing below.
        ASSERT_EQ(errors.reports().size(), 1u);
        EXPECT_EQ(errors.reports()[0].domain, c.domain);
        EXPECT_EQ(errors.reports()[0].parameters.at("message"), c.setting);
    }
}

} // namespace
} // namespace pellwyn
