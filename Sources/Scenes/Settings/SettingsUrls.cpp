/*
 * Builds each page address in a function-local static, so the returned reference stays valid and
 * the configured links are read once per page.
 */
#include "Sources/Scenes/Settings/SettingsUrls.hpp"

#include "Utils/UtilsCore/Sources/LinkSettings.hpp"

namespace pellwyn::url {

const std::optional<platform::Url>& privacyPolicy() {
    static const auto link = LinkSettings::configured().privacyPolicyLink();
    return link;
}

const std::optional<platform::Url>& termsOfUse() {
    static const auto link = LinkSettings::configured().termsOfUseLink();
    return link;
}

} // namespace pellwyn::url
