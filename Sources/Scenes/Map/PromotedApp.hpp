// Where a promotion leads: the target opened in its own app when the device can, else on the web or in the
// store. The links come from the link settings.
#pragma once

#include "Platform/Core/Url.hpp"
#include "Platform/Core/UrlOpener.hpp"
#include "Sources/Scenes/Map/MapPromotion.hpp"
#include "Utils/UtilsCore/Sources/LinkSettings.hpp"

#include <optional>
#include <string>

namespace pellwyn {

struct PromotedApp {
    // The campaign the other app's store link carries.
    static constexpr const char* campaignToken = "brellow";

    std::string title;
    std::optional<platform::Url> appURL;
    std::optional<platform::Url> webURL;

    bool operator==(const PromotedApp&) const = default;

    // The maker's page on the social network and the maker's other app, made once from the configured
    // link settings.
    static const PromotedApp& instagram();
    static const PromotedApp& vantrelle();
    static PromotedApp makeInstagram(const LinkSettings& settings);
    static PromotedApp makeVantrelle(const LinkSettings& settings);
    // The target behind a promotion point.
    static const PromotedApp& forPromotion(MapPromotion promotion);

    // The app link when the application can open it, else the web link; nothing when neither is there.
    void open(platform::UrlOpener& application) const;
};

} // namespace pellwyn
