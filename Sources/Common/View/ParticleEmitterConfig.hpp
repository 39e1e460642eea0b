// Where and for how long a particle emitter gives off its particles.
#pragma once

#include "Platform/Geometry/Point.hpp"
#include "Platform/UI/EmitterLayer.hpp"
#include "Sources/Common/View/EmitterLifetime.hpp"

namespace pellwyn {

struct ParticleEmitterConfig {
    ui::EmitterMode mode = ui::EmitterMode::volume;
    ui::EmitterShape shape = ui::EmitterShape::rectangle;
    // The emitter's centre as fractions of its node's width and height.
    ui::Point anchor{0.5, 0.5};
    EmitterLifetime lifetime = EmitterLifetime::infinite();

    bool operator==(const ParticleEmitterConfig&) const = default;
};

} // namespace pellwyn
