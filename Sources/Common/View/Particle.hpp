// One kind of particle a particle emitter gives off.
#pragma once

#include "Platform/UI/EmitterCell.hpp"

#include <memory>

namespace pellwyn {

struct Particle {
    std::shared_ptr<ui::EmitterCell> cell;

    bool operator==(const Particle&) const = default;
};

} // namespace pellwyn
