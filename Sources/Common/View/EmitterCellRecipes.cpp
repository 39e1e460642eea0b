/*
 * Both recipes start from the same dot and add their own rates, motion, scale and colour. Each
 * derives its fade speed from its lifetime, so the lifetime has to be set first.
 */
#include "Sources/Common/View/EmitterCellRecipes.hpp"

#include "Platform/UI/Image.hpp"

#include <numbers>

namespace pellwyn::emitterCell {
namespace {

// A dot flying off in any direction. Its contents scale is left to follow the screen's.
std::shared_ptr<ui::EmitterCell> dot(const platform::Bundle& bundle) {
    auto cell = ui::EmitterCell::make();
    cell->contents = ui::Image::named("dust_particle", bundle);
    cell->emissionLatitude = std::numbers::pi;
    cell->emissionRange = 2 * std::numbers::pi;
    return cell;
}

} // namespace

std::shared_ptr<ui::EmitterCell> finish(const ui::Color& color, const platform::Bundle& bundle) {
    auto cell = dot(bundle);
    cell->birthRate = 0.5;
    cell->lifetime = 20;
    cell->velocity = 3;
    cell->velocityRange = 1;
    // -1/20 is -0.05 a second: a dot born fully opaque reaches zero just as its life ends.
    cell->alphaSpeed = -1.0 / cell->lifetime;
    cell->alphaRange = 0.5;
    cell->scale = 1.0;
    cell->scaleRange = 0.5;
    cell->color = color;
    return cell;
}

std::shared_ptr<ui::EmitterCell> dust(const ui::Color& color, const platform::Bundle& bundle) {
    auto cell = dot(bundle);
    cell->birthRate = 1;
    cell->lifetime = 60;
    cell->velocity = 10;
    cell->velocityRange = 5;
    cell->alphaSpeed = 5.0 / cell->lifetime;
    cell->scale = 1.5;
    cell->scaleRange = 1.0;
    // Drops the caller's alpha to zero, so the positive alpha speed fades the dot in.
    cell->color = color.withAlpha(0);
    return cell;
}

} // namespace pellwyn::emitterCell
