// The mediator's banner operations: the banner size of this device and making a banner view.
#pragma once

#include "Platform/Geometry/Size.hpp"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class ViewController;
}

namespace pellwyn {

class BannerView;

class AdsBannerMediator {
public:
    virtual ~AdsBannerMediator() = default;

    // In points.
    virtual ui::Size bannerSize() const = 0;
    // A new banner of that size, or none when this mediator makes no banners.
    virtual std::shared_ptr<BannerView>
    makeBanner(const std::shared_ptr<ui::ViewController>& rootViewController,
               const std::optional<std::string>& placement) = 0;
};

} // namespace pellwyn
