// The game's two kinds of particle: the glow rising from a finish cell and the dust floating over the map.
// Both are soft dots flying off in every direction.
#pragma once

#include "Platform/Core/Bundle.hpp"
#include "Platform/Geometry/Color.hpp"
#include "Platform/UI/EmitterCell.hpp"

#include <memory>

namespace pellwyn::emitterCell {

// Half a particle a second, each living 20 s and fading out from the colour's alpha (± 0.5).
std::shared_ptr<ui::EmitterCell> finish(const ui::Color& color,
                                        const platform::Bundle& bundle = platform::Bundle::main());
// One particle a second, each living a minute and fading in from nothing (full after 12 s).
std::shared_ptr<ui::EmitterCell> dust(const ui::Color& color,
                                      const platform::Bundle& bundle = platform::Bundle::main());

} // namespace pellwyn::emitterCell
