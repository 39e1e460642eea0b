// Shows on a board view what one tap did: figures slide, gates switch, portals carry, figures and rotators
// turn, each with its sound; and the fireworks of a solved board. It keeps no state between calls and
// holds itself weakly across the stages of a move, so a move stops when its owner is gone.
#pragma once

#include "Platform/UI/View.hpp"
#include "Sources/Common/Model/Board/Board.hpp"
#include "Sources/Scenes/Game/Board/BoardView.hpp"
#include "Sources/Services/Sound/SoundService.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace pellwyn {

class BoardAnimator : public std::enable_shared_from_this<BoardAnimator> {
public:
    // Told whether the last animation ran to its end.
    using Completion = std::function<void(bool finished)>;

    static constexpr double slideDuration = 0.2;
    static constexpr double turnDuration = 0.2;
    // Each half of a carry: shrinking at the entry, then growing back at the far end.
    static constexpr double carryHalfDuration = 0.25;
    static constexpr double carryScale = 0.25;
    static constexpr double carryAlpha = 0.5;

    // Plays its sounds through `sounds`.
    static std::shared_ptr<BoardAnimator> make(std::shared_ptr<SoundService> sounds);

    // "portal" at full volume, then a light impact.
    static std::vector<Sound> portalSounds();
    // "rotate" at half volume, then a light impact.
    static std::vector<Sound> rotateSounds();
    // "rotate" at half volume alone: a tapped rotator.
    static Sound rotatorTurnSound();

    // The figures slide for 0.2 s; then the gates switch, the carries start (0.25 s to shrink, 0.25 s to
    // grow back at the far end) and the turned figures turn for 0.2 s, whose end calls the completion.
    // Every stage works on the cells and figure views the board view showed when the move began.
    void animateMove(const Board::FigureTapResult& result, const std::shared_ptr<BoardView>& boardView,
                     Completion completion = {});
    // Turns the rotator's icon for 0.2 s; without a rotator cell there, the completion hears false at once.
    void animateRotatorTurn(const Board::RotatorTurn& turn, const std::shared_ptr<BoardView>& boardView,
                            Completion completion = {});
    // Plays the fireworks once over the view (which keeps them); the completion hears whether they ran to
    // their end.
    void finish(ui::View& view, Completion completion = {});

protected:
    explicit BoardAnimator(std::shared_ptr<SoundService> sounds);

private:
    void play(const std::vector<Sound>& sounds) const;
    static void applyPositions(const std::vector<Figure::PositionUpdate>& updates,
                               const BoardDrawing& drawing);
    void applyGateStates(const std::vector<Board::GateState>& changes, const BoardDrawing& drawing) const;
    static void carry(const Figure::PositionUpdate& portation, const BoardDrawing& drawing);
    static void applyRotations(const std::vector<Figure::DirectionUpdate>& rotations,
                               const BoardDrawing& drawing);

    const std::shared_ptr<SoundService> sounds_;
};

} // namespace pellwyn
