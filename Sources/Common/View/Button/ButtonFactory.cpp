/*
 * Builds buttons in two steps: one makes a library button with a shrinking title, the other puts a
 * style on any button. The titled maker runs both and then fixes the size, so the style's font and
 * colours replace those the button was made with. The popup style is only a value, to be handed to
 * the styling step.
 */
#include "Sources/Common/View/Button/ButtonFactory.hpp"

#include "Platform/UI/Label.hpp"
#include "Platform/UI/LayoutConstraint.hpp"
#include "Sources/Common/Appearance/FontFactory.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ColorExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/FontExtensions.hpp"

namespace pellwyn::button {
namespace {

void fitTitle(ui::Label& label) {
    label.setAdjustsFontSizeToFitWidth(true);
    label.setBaselineAdjustment(ui::BaselineAdjustment::alignCenters);
}

} // namespace

std::shared_ptr<ExtendedButton> makeExtended(std::optional<std::string> title,
                                             std::optional<ui::Color> titleColor, const ui::Font& font,
                                             const ui::EdgeInsets& tapAreaInsets) {
    auto button = std::make_shared<ExtendedButton>();
    button->setHightlightAlpha(1.0);
    button->setTapAreaInsets(tapAreaInsets);
    button->setTitle(std::move(title));
    button->setTitleColor(titleColor);
    auto& label = *button->titleLabel();
    label.setFont(font);
    fitTitle(label);
    return button;
}

void applyStyle(ui::Button& button, const ButtonStyle& style) {
    const double r = style.cornerRadius;
    // Radius 20 gives a 41 by 41 image with caps of 20 on each side, which leaves one point to
    // stretch and keeps the corners round.
    const auto fill = color::roundedImage(style.color, {2 * r + 1, 2 * r + 1}, r);
    button.setBackgroundImage(fill->resizable({r, r, r, r}));
    button.setTitleColor(style.titleColor);
    button.setTintColor(style.titleColor);
    // Radius 20 gives 10 points at each side. A caller that wants other insets must set them after
    // the style.
    button.setContentEdgeInsets({0, r / 2, 0, r / 2});
    if (const auto& label = button.titleLabel()) {
        label->setNumberOfLines(style.numberOfLines);
        label->setFont(style.font);
        // Repeated here because the button may not come from `makeExtended`.
        fitTitle(*label);
    }
    // A library button keeps the colour across appearance changes; any other gets it on its layer.
    if (auto* extended = dynamic_cast<ExtendedButton*>(&button)) {
        extended->setShadowColor(style.shadowColor);
    }
    auto& layer = button.layer();
    layer.setShadowColor(style.shadowColor);
    // Set for every style; a clear shadow colour is what leaves a popup button without a visible
    // shadow.
    layer.setShadowOffset({0, 5});
    layer.setShadowRadius(7.5);
    layer.setShadowOpacity(1.0);
}

std::shared_ptr<ExtendedButton> titled(const std::string& title, const ButtonStyle& style, ui::Size size) {
    // The 18-point font does not last: `applyStyle` below puts the style's own in its place.
    auto button = makeExtended(std::nullopt, std::nullopt, font::semibold(18), {});
    button->setTitle(title);
    button->setImage(nullptr, ui::ControlStates::normal);
    button->setImage(nullptr, ui::ControlStates::highlighted);
    applyStyle(*button, style);
    // Otherwise constraints made from the mask could conflict with the width and height below.
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({
        button->anchors().width == size.width,
        button->anchors().height == size.height,
    });
    return button;
}

ButtonStyle popupStyle(ui::Color fill) {
    return {
        .color = fill,
        .titleColor = ui::Color::whiteColor(),
        .shadowColor = ui::Color::clear(),
        .cornerRadius = 20,
        .font = font::montserrat(20, ui::FontWeight::heavy),
        .numberOfLines = 1,
    };
}

std::shared_ptr<ExtendedButton> imageButton(std::shared_ptr<const ui::Image> image,
                                            std::optional<ui::Color> tint) {
    auto button = std::make_shared<ExtendedButton>();
    button->setImage(std::move(image), ui::ControlStates::normal);
    button->setTintColor(tint);
    // Comes after the image is set, since the size is taken from it.
    button->sizeToFit();
    return button;
}

} // namespace pellwyn::button
