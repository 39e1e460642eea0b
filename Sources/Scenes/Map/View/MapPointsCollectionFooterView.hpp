// The top end of the map: a picture with "more levels / coming soon" on it.
#pragma once

#include "Platform/UI/CollectionReusableView.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Label.hpp"

#include <memory>

namespace pellwyn {

class MapPointsCollectionFooterView : public ui::CollectionReusableView {
public:
    // The texts stand in a box this part of the footer, on its bottom.
    static constexpr double textBoxHeightRatio = 0.65;
    static constexpr double textBoxWidthRatio = 0.8;
    static constexpr double lineSpacing = 2;

    explicit MapPointsCollectionFooterView(const ui::Rect& frame = {});

    const std::shared_ptr<ui::Label>& moreLevelslabel() const { return moreLevelslabel_; }
    const std::shared_ptr<ui::Label>& comingSoonlabel() const { return comingSoonlabel_; }
    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }

private:
    std::shared_ptr<ui::Label> moreLevelslabel_;
    std::shared_ptr<ui::Label> comingSoonlabel_;
    std::shared_ptr<ui::ImageView> imageView_;
};

} // namespace pellwyn
