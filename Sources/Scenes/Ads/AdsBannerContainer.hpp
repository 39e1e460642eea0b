// The slot an advertising banner would stand in: it is made for one banner size and places the banner
// centred, a little above its own bottom edge.
#pragma once

#include "Platform/UI/View.hpp"

#include <memory>

namespace pellwyn {

class AdsBannerContainer final : public ui::View {
public:
    static constexpr double defaultBottomOffset = 5.0;

    explicit AdsBannerContainer(ui::Size bannerSize);

    const std::shared_ptr<ui::View>& banner() const { return banner_; }
    // The view already shown stays where it is; another one replaces it.
    void setBanner(std::shared_ptr<ui::View> banner);
    ui::Size bannerSize() const { return bannerSize_; }
    // Between the banner's bottom and the slot's.
    double bottomOffset() const { return bottomOffset_; }

    // No width of its own; the banner's height and the offset below it.
    ui::Size intrinsicContentSize() const override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> banner_;
    const ui::Size bannerSize_;
    const double bottomOffset_ = defaultBottomOffset;
};

} // namespace pellwyn
