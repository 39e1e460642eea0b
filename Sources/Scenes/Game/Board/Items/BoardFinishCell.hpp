// The cell of a figure's finish: the finish picture in the figure's colour over a soft glow of particles
// of that colour, which rises for as long as the cell exists.
#pragma once

#include "Sources/Common/View/ParticleEmitter.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardCell.hpp"
#include "Sources/Scenes/Game/Board/Items/FigureSkin.hpp"

#include <memory>

namespace pellwyn {

class BoardFinishCell : public BoardCell {
public:
    // The glow scatters with `random` (the system's when none is given).
    explicit BoardFinishCell(FigureSkin skin, std::shared_ptr<platform::RandomSource> random = nullptr);

    FigureSkin skin() const { return skin_; }
    ParticleEmitter& particleEmitter();

private:
    std::unique_ptr<ParticleEmitter> particleEmitter_;
    const FigureSkin skin_;
    std::shared_ptr<platform::RandomSource> random_;
};

} // namespace pellwyn
