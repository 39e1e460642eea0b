/*
 * Builds the footer from a picture and a version label and pins both once, in the constructor. The
 * label sits on the bottom edge at full width, and the picture hangs centred from the top. The
 * text arrives later through setVersion, which the list's controller calls whenever it supplies a
 * footer.
 */
#include "Sources/Scenes/Settings/View/SettingsCollectionFooterView.hpp"

#include "Assets.hpp"
#include "Platform/UI/LayoutConstraint.hpp"
#include "Sources/Common/Appearance/FontFactory.hpp"
#include "Sources/Common/Appearance/Palette.hpp"

namespace pellwyn {

namespace {

// In the 75 point footer this leaves 55 points below the picture's top edge for picture and
// version together.
constexpr double zigzagTop = 20;
constexpr double versionAlpha = 0.5;

} // namespace

SettingsCollectionFooterView::SettingsCollectionFooterView(const ui::Rect& frame)
    : ui::CollectionReusableView(frame),
      zigzagView_(std::make_shared<ui::ImageView>(ui::Image::named(asset::image::settingsZigzag))) {
    versionLabel_->setTextAlignment(ui::TextAlignment::center);
    versionLabel_->setFont(font::montserrat(15, ui::FontWeight::light));
    // The alpha is part of the text colour, so the label view itself stays opaque and the picture
    // keeps its full strength.
    versionLabel_->setTextColor(palette::settingsTurquoise().withAlpha(versionAlpha));
    versionLabel_->setNumberOfLines(1);
    // With a single line, a version too long for the footer's width is shrunk instead of wrapped.
    versionLabel_->setAdjustsFontSizeToFitWidth(true);
    versionLabel_->setBaselineAdjustment(ui::BaselineAdjustment::alignCenters);

    addSubview(versionLabel_);
    addSubview(zigzagView_);
    versionLabel_->setTranslatesAutoresizingMaskIntoConstraints(false);
    zigzagView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto box = anchors();
    const auto label = versionLabel_->anchors();
    const auto zigzag = zigzagView_->anchors();
    // Neither view gets a height here: each takes it from its own content, the font or the
    // picture.
    ui::LayoutConstraint::activate({
        label.bottom == box.bottom,
        label.width == box.width,
        label.centerX == box.centerX,
        zigzag.centerX == box.centerX,
        zigzag.top == box.top + zigzagTop,
    });
}

void SettingsCollectionFooterView::setVersion(std::string version) {
    version_ = std::move(version);
    versionLabel_->setText(version_);
}

} // namespace pellwyn
