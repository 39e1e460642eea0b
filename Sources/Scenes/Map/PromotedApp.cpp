/*
 * Pairs each promotion with its app link and web link, and opens whichever the device can use.
 */
#include "Sources/Scenes/Map/PromotedApp.hpp"

#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/ApplicationExtensions.hpp"

namespace pellwyn {

PromotedApp PromotedApp::makeInstagram(const LinkSettings& settings) {
    return {platform::localized(strings::General::instagram), settings.instagramAppLink(),
            settings.instagramWebLink()};
}

PromotedApp PromotedApp::makeVantrelle(const LinkSettings& settings) {
    return {"Vantrelle", settings.vantrelleAppOpenLink(), settings.vantrelleStoreLink(campaignToken)};
}

// Built on the first call and kept for the whole run, so link settings changed later are not
// picked up.
const PromotedApp& PromotedApp::instagram() {
    static const PromotedApp app = makeInstagram(LinkSettings::configured());
    return app;
}

const PromotedApp& PromotedApp::vantrelle() {
    static const PromotedApp app = makeVantrelle(LinkSettings::configured());
    return app;
}

const PromotedApp& PromotedApp::forPromotion(MapPromotion promotion) {
    return promotion == MapPromotion::instagram ? instagram() : vantrelle();
}

void PromotedApp::open(platform::UrlOpener& application) const {
    // The choice rests on canOpen alone: once it says yes, the web link is not tried, whatever
    // comes of the opening. A missing app link goes straight to the web link.
    if (appURL && application.canOpen(appURL->absoluteString())) {
        openIfPossible(application, *appURL);
        return;
    }
    if (webURL) {
        openIfPossible(application, *webURL);
    }
}

} // namespace pellwyn
