/*
 * Layers the cell at construction: the emitter is started in the content view first, then the
 * picture is set and raised over it. The skin picks both the picture and the particles' colour.
 */
#include "Sources/Scenes/Game/Board/Items/BoardFinishCell.hpp"

#include "Sources/Common/View/EmitterCellRecipes.hpp"

#include <string>

namespace pellwyn {

BoardFinishCell::BoardFinishCell(FigureSkin skin, std::shared_ptr<platform::RandomSource> random)
    : BoardCell(0.8), skin_(skin), random_(std::move(random)) {
    particleEmitter().start(contentView());
    imageView().setImage(ui::Image::named(std::string(finishImageName(skin_))));
    // The glow rises from behind the finish picture.
    contentView().bringSubviewToFront(&imageView());
}

ParticleEmitter& BoardFinishCell::particleEmitter() {
    // Built on the first call, which the constructor makes once skin_ and random_ are set; later
    // calls return that same emitter.
    if (!particleEmitter_) {
        ParticleEmitterConfig config;
        config.mode = ui::EmitterMode::volume;
        config.shape = ui::EmitterShape::circle;
        config.anchor = {0.5, 0.5};
        config.lifetime = EmitterLifetime::infinite();
        particleEmitter_ = std::make_unique<ParticleEmitter>(
            std::vector<Particle>{Particle{emitterCell::finish(color(skin_))}}, config, random_);
    }
    return *particleEmitter_;
}

} // namespace pellwyn
