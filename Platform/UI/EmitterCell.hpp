// One kind of particle an emitter layer gives off: its picture, how many a second, how long each lives, and
// how it moves, fades and is sized, each with a random spread.
#pragma once

#include "Platform/Geometry/Color.hpp"
#include "Platform/UI/Image.hpp"

#include <memory>
#include <optional>

namespace ui {

struct EmitterCell {
    // The picture of one particle, tinted by `color`; nothing is drawn without one.
    std::shared_ptr<const Image> contents;
    // Pixels per point the picture is made at when drawn, never coarser than the screen's. None: the scale
    // of the screen it is drawn on, following it as the window moves or is resized.
    std::optional<double> contentsScale;
    // Particles a second.
    double birthRate = 0;
    // Seconds each particle lives.
    double lifetime = 0;
    // Points a second, ± the range.
    double velocity = 0;
    double velocityRange = 0;
    // Direction: the longitude turns within the screen plane (0: right, π/2: down), the latitude tilts out
    // of it (what moves towards the viewer moves less across the screen); directions spread over a cone
    // around it whose full opening is the emission range (2π: every direction).
    double emissionLongitude = 0;
    double emissionLatitude = 0;
    double emissionRange = 0;
    // Opacity change a second; the starting opacity is the colour's ± the alpha range.
    double alphaSpeed = 0;
    double alphaRange = 0;
    // Size relative to the picture, ± the range.
    double scale = 1;
    double scaleRange = 0;
    Color color = Color::whiteColor();
    // When the cell starts emitting, on the window's clock; it never starts before its layer shows.
    double beginTime = 0;

    bool operator==(const EmitterCell&) const = default;

    static std::shared_ptr<EmitterCell> make() { return std::make_shared<EmitterCell>(); }
};

} // namespace ui
