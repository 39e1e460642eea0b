// Makes the game's buttons: library buttons that keep their look while pressed, styled buttons on a
// stretchable rounded fill, and the shared size of the popups' action buttons.
#pragma once

#include "Platform/Geometry/EdgeInsets.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/Font.hpp"
#include "Sources/Common/View/Button/ButtonStyle.hpp"
#include "Utils/UtilsCore/Sources/ExtendedButton.hpp"

#include <memory>
#include <optional>
#include <string>

namespace pellwyn::button {

// The size of the popups' action buttons.
inline constexpr ui::Size defaultSize{210, 60};

// A library button that does not dim while pressed, with the title and colour for the normal state; its
// title shrinks to fit the width and stays centred.
std::shared_ptr<ExtendedButton> makeExtended(std::optional<std::string> title,
                                             std::optional<ui::Color> titleColor, const ui::Font& font,
                                             const ui::EdgeInsets& tapAreaInsets);

// Gives any button the style's look: the rounded fill as a (2r + 1)-point image stretched from its middle
// point, the title colour and tint, content insets of r/2 at the sides, the title's font and lines, and a
// shadow in the style's colour 5 points below.
void applyStyle(ui::Button& button, const ButtonStyle& style);

// A styled library button with the title, held to the size by constraints.
std::shared_ptr<ExtendedButton> titled(const std::string& title, const ButtonStyle& style,
                                       ui::Size size = defaultSize);

// The fills of the popups' buttons: green asks for a video, orange moves on.
inline const ui::Color videoFill = ui::Color::rgb255(7, 167, 110);
inline const ui::Color nextFill = ui::Color::rgb255(234, 102, 63);

// The look of the popups' buttons: the fill under a white heavy Montserrat title of 20 points, on one line,
// corners of 20 points and no shadow.
ButtonStyle popupStyle(ui::Color fill);

// A library button showing the image for the normal state, as large as the image. The tint colours a
// template image; with none the button takes its superview's.
std::shared_ptr<ExtendedButton> imageButton(std::shared_ptr<const ui::Image> image,
                                            std::optional<ui::Color> tint = std::nullopt);

} // namespace pellwyn::button
