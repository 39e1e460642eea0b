// Colour helpers: hexadecimal and decimal text forms, components, brightness, similarity, blending, and
// plain or rounded images filled with a colour.
//
//     color::initHex("#FF8000")                  // opaque orange
//     color::hexString(c)                        // "FF7F00", or "FF7F007F" when translucent
//     color::roundedImage(c, {40, 20}, 10)       // a pill-shaped fill
#pragma once

#include "Platform/Geometry/Color.hpp"
#include "Platform/Geometry/Size.hpp"
#include "Platform/UI/Image.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pellwyn::color {

struct Hsba {
    double hue = 0;
    double saturation = 0;
    double brightness = 0;
    double alpha = 0;

    bool operator==(const Hsba&) const = default;
};

// Perceived brightness, (299 red + 587 green + 114 blue) / 1000; alpha plays no part.
double brightness(const ui::Color& color);
// Brighter than one half (exactly 0.5 is not light).
bool isLight(const ui::Color& color);
// Red, green, blue and alpha, in that order.
std::array<double, 4> rgba(const ui::Color& color);
// Hue (0…1 around the wheel), saturation, brightness (the largest component) and alpha.
Hsba hsba(const ui::Color& color);

// "RRGGBB" for an opaque colour, "RRGGBBAA" for a translucent one: each component × 255 cut toward zero,
// two upper-case digits, no "#". Components outside 0…1 are held to it.
std::string hexString(const ui::Color& color);
// Red, green, blue and alpha as the shortest decimals that read back exactly ("1.0 0.5 0.0 1.0").
std::string componentsText(const ui::Color& color);
// Whether the other colour lies closer than twice the tolerance in (red, green, blue, alpha) space; never
// for a missing colour, and never for a tolerance of 0.
bool isSimilar(const ui::Color& color, const std::optional<ui::Color>& other, double tolerance);

// The colour "RRGGBB" or "RRGGBBAA" spells, after trimming blanks, an optional "#" and an optional "0x".
// Any other length is reported as the soft assertion "incorrect hex format" and gives nothing; text of the
// right length that is not hexadecimal reads as far as its digits go (six non-digits give opaque black).
std::optional<ui::Color> initHex(std::string_view text);
// Three or four decimals (red, green, blue, optional alpha, each within 0…1) between separators, blanks
// and tabs around them allowed; anything else gives nothing.
std::optional<ui::Color> initComponents(std::string_view text, std::string_view separator);

// Each component, alpha included, is own × t + other × (1 − t); t is not clamped, so it can extrapolate.
ui::Color blended(const ui::Color& color, const ui::Color& other, double t);
// Blended with white.
ui::Color lighter(const ui::Color& color, double t);
// Blended with opaque black.
ui::Color darker(const ui::Color& color, double t);

// One point filled with the colour.
std::shared_ptr<const ui::Image> image(const ui::Color& color);
// A filled rectangle of that size with all four corners rounded by the radius.
std::shared_ptr<const ui::Image> roundedImage(const ui::Color& color, ui::Size size, double cornerRadius);
// A filled rectangle of that size whose chosen corners (ui::RectCorner bits) are rounded by the radii.
// An empty size gives an empty image, never null.
std::shared_ptr<const ui::Image> imageRounding(const ui::Color& color, ui::Size size, unsigned corners,
                                               ui::Size cornerRadii);

} // namespace pellwyn::color
