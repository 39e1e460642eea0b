/*
 * Builds the footer's whole view tree in the constructor: a picture pinned to the footer's edges,
 * a bottom box sized as a share of the footer, and a vertical stack of two labels centred in that
 * box. The box depends on the footer's anchors and the stack on the box's, so a new footer size
 * flows through the constraints without further code.
 */
#include "Sources/Scenes/Map/View/MapPointsCollectionFooterView.hpp"

#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Platform/UI/StackView.hpp"
#include "Platform/UI/TextCase.hpp"
#include "Sources/Common/Appearance/FontFactory.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"

namespace pellwyn {

namespace {

std::shared_ptr<ui::Label> makeMapFooterLabel(const platform::LocalizedKey& key, double size,
                                              ui::FontWeight weight, const ui::Color& color) {
    // The lookup comes first, so it is the translated text that gets uppercased.
    auto label = std::make_shared<ui::Label>(ui::uppercased(platform::localized(key)));
    label->setFont(font::montserrat(size, weight));
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::center);
    label->setNumberOfLines(1);
    // With a single line allowed, a long translation shrinks to the box's width instead of
    // wrapping; the centred baseline keeps the smaller text in the middle of its line.
    label->setAdjustsFontSizeToFitWidth(true);
    label->setBaselineAdjustment(ui::BaselineAdjustment::alignCenters);
    return label;
}

} // namespace

MapPointsCollectionFooterView::MapPointsCollectionFooterView(const ui::Rect& frame)
    : ui::CollectionReusableView(frame),
      moreLevelslabel_(makeMapFooterLabel(strings::General::moreLevels, 24, ui::FontWeight::medium,
                                          ui::Color::rgb255(255, 49, 125))),
      comingSoonlabel_(
          makeMapFooterLabel(strings::General::comingSoon, 36, ui::FontWeight::bold, palette::ink())),
      imageView_(std::make_shared<ui::ImageView>(ui::Image::named(asset::image::comingSoonImage))) {
    setBackgroundColor(ui::Color::clear());
    imageView_->setContentMode(ui::ContentMode::scaleAspectFill);
    pinEdges(*this, imageView_);

    auto container = std::make_shared<ui::View>();
    addSubview(container);
    container->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto box = container->anchors();
    const auto footer = anchors();
    // A footer 400 wide and 300 high gives a box of 320 × 195, centred across it with its lower
    // edge on the footer's.
    ui::LayoutConstraint::activate({
        box.height == footer.height * textBoxHeightRatio,
        box.width == footer.width * textBoxWidthRatio,
        box.bottom == footer.bottom,
        box.centerX == footer.centerX,
    });

    auto stack = std::make_shared<ui::StackView>(
        std::vector<std::shared_ptr<ui::View>>{moreLevelslabel_, comingSoonlabel_});
    stack->setAxis(ui::LayoutAxis::vertical);
    stack->setSpacing(lineSpacing);
    container->addSubview(stack);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto lines = stack->anchors();
    // The width is fixed but the height is only capped, so the two lines keep their own height and
    // sit in the middle of the box instead of stretching over it.
    ui::LayoutConstraint::activate({
        lines.centerX == box.centerX,
        lines.centerY == box.centerY,
        lines.width == box.width,
        lines.height <= box.height,
    });
}

} // namespace pellwyn
