// Particles that a screen can place like any view: an emitter layer hosted in a view (the node) that
// keeps the emitter's shape on the node's bounds, with a lifetime after which the node goes away.
#pragma once

#include "Platform/Core/RandomSource.hpp"
#include "Platform/Geometry/Color.hpp"
#include "Platform/UI/EmitterLayer.hpp"
#include "Platform/UI/View.hpp"
#include "Sources/Common/View/Particle.hpp"
#include "Sources/Common/View/ParticleEmitterConfig.hpp"
#include "Utils/UtilsCore/Sources/LayerWrapperView.hpp"

#include <memory>
#include <vector>

namespace pellwyn {

class ParticleEmitter {
public:
    using Node = LayerWrapperView<ui::EmitterLayer>;

    // The cell's begin time lies this far after the start, so the first particles are born on a frame.
    static constexpr double beginDelay = 0.01;

    // The particles scatter with `random` (the system's when none is given).
    ParticleEmitter(std::vector<Particle> particles, ParticleEmitterConfig config,
                    std::shared_ptr<platform::RandomSource> random = nullptr);
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    // Dust floating over a whole area, for ever.
    static std::shared_ptr<ParticleEmitter> dust(const ui::Color& color,
                                                 std::shared_ptr<platform::RandomSource> random = nullptr);

    const std::shared_ptr<Node>& node() const { return node_; }
    const std::shared_ptr<ui::EmitterLayer>& emitterLayer() const { return node_->wrapped(); }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleEmitterConfig& config() const { return config_; }

    // Puts the node in the view, filling it, and starts the lifetime: a finite emitter's cells begin a
    // moment later, and its node leaves the view when the lifetime is over.
    void start(ui::View& view);
    // Takes the node out of its superview.
    void removeNode();

private:
    std::shared_ptr<Node> node_;
    std::vector<Particle> particles_;
    ParticleEmitterConfig config_;
};

} // namespace pellwyn
