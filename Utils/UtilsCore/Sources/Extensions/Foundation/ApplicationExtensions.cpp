/*
 * Asks the opener before opening anything; the settings page goes through the same check as other
 * links.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/ApplicationExtensions.hpp"

namespace pellwyn {

bool openIfPossible(platform::UrlOpener& opener, const platform::Url& url) {
    if (!opener.canOpen(url.absoluteString())) {
        return false;
    }
    opener.open(url.absoluteString());
    return true;
}

bool openSettings(platform::UrlOpener& opener) {
    const auto url = platform::Url::parse(platform::UrlOpener::openSettingsUrlString);
    // The short circuit keeps a link that failed to parse from being dereferenced.
    return url && openIfPossible(opener, *url);
}

} // namespace pellwyn
