/*
 * Sets up an emitter layer once, in the constructor, and lets the hosting node refit it on each
 * layout. `start` then pins the node into a view and, for a finite lifetime only, stamps the
 * cells' begin time and schedules the node's removal.
 */
#include "Sources/Common/View/ParticleEmitter.hpp"

#include "Platform/UI/MediaTime.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Sources/Common/View/EmitterCellRecipes.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/DispatchExtensions.hpp"

namespace pellwyn {

ParticleEmitter::ParticleEmitter(std::vector<Particle> particles, ParticleEmitterConfig config,
                                 std::shared_ptr<platform::RandomSource> random)
    : node_(std::make_shared<Node>(ui::EmitterLayer::make(std::move(random)), true, true)),
      particles_(std::move(particles)), config_(config) {
    auto& emitter = *node_->wrapped();
    std::vector<std::shared_ptr<ui::EmitterCell>> cells;
    cells.reserve(particles_.size());
    for (const auto& particle : particles_) {
        cells.push_back(particle.cell);
    }
    emitter.setEmitterCells(std::move(cells));
    emitter.setEmitterMode(config_.mode);
    emitter.setEmitterShape(config_.shape);
    // The anchor is copied, so the layout callback holds no reference to this emitter and can
    // outlive it.
    const ui::Point anchor = config_.anchor;
    node_->onLayout = [anchor](Node& node) {
        const ui::Size size = node.bounds().size;
        auto& layer = *node.wrapped();
        layer.setEmitterSize(size);
        // Fractions become lengths here: an anchor of (0.5, 0.5) on a 320 × 480 node gives (160,
        // 240).
        layer.setEmitterPosition({size.width * anchor.x, size.height * anchor.y});
    };
}

std::shared_ptr<ParticleEmitter> ParticleEmitter::dust(const ui::Color& color,
                                                       std::shared_ptr<platform::RandomSource> random) {
    return std::make_shared<ParticleEmitter>(
        std::vector<Particle>{{emitterCell::dust(color)}},
        ParticleEmitterConfig{
            ui::EmitterMode::volume, ui::EmitterShape::rectangle, {0.5, 0.5}, EmitterLifetime::infinite()},
        std::move(random));
}

void ParticleEmitter::start(ui::View& view) {
    pinEdges(view, node_);
    // An infinite emitter is done once pinned: its cells' begin times are left alone and no
    // removal is scheduled.
    const auto* finite = std::get_if<EmitterLifetime::Finite>(&config_.lifetime.value);
    if (!finite) {
        return;
    }
    const double begin = ui::currentMediaTime() + beginDelay;
    for (const auto& particle : particles_) {
        if (particle.cell) {
            particle.cell->beginTime = begin;
        }
    }
    // Counted from this call, not from the cells' begin time. The weak reference lets the node be
    // destroyed early, in which case the callback does nothing.
    mainAsyncAfter(finite->seconds, [node = std::weak_ptr<Node>(node_)] {
        if (auto alive = node.lock()) {
            alive->removeFromSuperview();
        }
    });
}

void ParticleEmitter::removeNode() {
    node_->removeFromSuperview();
}

} // namespace pellwyn
