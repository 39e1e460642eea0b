/*
 * Picks a level's backdrop from the player's progress.
 */
#include "Sources/Common/Controller/Background.hpp"

#include "Assets.hpp"
#include "Sources/Common/Appearance/Palette.hpp"

namespace pellwyn {

Background Background::forProgress(Percent progress) {
    const double value = progress.value();
    if (value >= 0.2 && value <= 0.6) {
        return image(ui::Image::named(asset::image::blueBackground));
    }
    // The branch above has taken 0.6 itself, so 0.61 gets orange; anything outside both bands
    // falls to the plain colour.
    if (value > 0.6 && value <= 1.0) {
        return image(ui::Image::named(asset::image::orangeBackground));
    }
    return color(palette::ground());
}

} // namespace pellwyn
