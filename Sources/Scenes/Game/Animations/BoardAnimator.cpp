/*
 * Turns the outcome of a tap into timed view animations with their sounds. A move runs as a chain:
 * the end of the slide switches the gates, starts the carries and the turn, and the end of the
 * turn reports to the caller. Each figure view holds its own figure, and every stage reads that
 * figure, changes one field and writes it back, so later stages build on what earlier ones left
 * there.
 */
#include "Sources/Scenes/Game/Animations/BoardAnimator.hpp"

#include "Platform/Core/Bundle.hpp"
#include "Sources/Common/Extensions/External/VectorAnimationViewFactory.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Sources/Scenes/Game/Animations/BoardSounds.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardBarrierCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardRotatorCell.hpp"

#include <numbers>

namespace pellwyn {

namespace {

// Puts the figure view on the cell of a point, when the board has one there.
void place(FigureView& figureView, const BoardDrawing& drawing, const Point& point) {
    // Centre and bounds keep their meaning while a carry has the view scaled and turned, which a
    // frame would not. A point off the board leaves the view where it was.
    if (const auto cell = drawing.cellAt(point)) {
        figureView.setCenter(cell->center());
        figureView.setBounds(cell->bounds());
    }
}

} // namespace

// The constructor is protected, so make_shared cannot reach it. Shared ownership is required:
// without it weak_from_this in animateMove would be empty and a move would end after its slide.
std::shared_ptr<BoardAnimator> BoardAnimator::make(std::shared_ptr<SoundService> sounds) {
    return std::shared_ptr<BoardAnimator>(new BoardAnimator(std::move(sounds)));
}

BoardAnimator::BoardAnimator(std::shared_ptr<SoundService> sounds) : sounds_(std::move(sounds)) {}

std::vector<Sound> BoardAnimator::portalSounds() {
    return {sounds::effect("portal", "wav", 1.0f), sounds::lightImpact()};
}

std::vector<Sound> BoardAnimator::rotateSounds() {
    return {sounds::effect("rotate", "wav", 0.5f), sounds::lightImpact()};
}

Sound BoardAnimator::rotatorTurnSound() {
    return sounds::effect("rotate", "wav", 0.5f);
}

void BoardAnimator::play(const std::vector<Sound>& sounds) const {
    // Without a sound service the animations still run, only silently.
    if (!sounds_) {
        return;
    }
    for (const auto& sound : sounds) {
        sounds_->play(sound);
    }
}

void BoardAnimator::animateMove(const Board::FigureTapResult& result,
                                const std::shared_ptr<BoardView>& boardView, Completion completion) {
    // With no position updates the drop is not heard, but the chain below still runs, so gates,
    // carries and turns are applied all the same.
    if (!result.figureMove.positionUpdates.empty()) {
        play({sounds::drop()});
    }
    const std::weak_ptr<BoardAnimator> weak = weak_from_this();
    // A restart replaces the board view's drawing; the later stages must not apply this move to the new one.
    BoardDrawing drawing = boardView->drawing();
    // The animations block borrows the locals by reference, so it must run before this method
    // returns. The completion may run long after that and therefore owns copies of the result and
    // the drawing.
    ui::View::animate(
        slideDuration, [&] { applyPositions(result.figureMove.positionUpdates, drawing); },
        [weak, result, drawing, completion = std::move(completion)](bool) {
            // With the animator gone the chain ends here: gates, carries and turns are skipped and
            // the caller's completion is not called.
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            self->applyGateStates(result.gateStatesUpdate, drawing);
            if (!result.toolsUse.portations.empty()) {
                self->play(portalSounds());
            }
            if (!result.toolsUse.rotations.empty()) {
                self->play(rotateSounds());
            }
            // The carries start alongside the turn and nothing waits for them: a carry takes 2 x
            // 0.25 s, the turn 0.2 s, so the completion can be called while a figure is still on
            // its way.
            for (const auto& portation : result.toolsUse.portations) {
                carry(portation, drawing);
            }
            ui::View::animate(
                turnDuration, [&] { applyRotations(result.toolsUse.rotations, drawing); },
                [completion](bool finished) {
                    if (completion) {
                        completion(finished);
                    }
                });
        });
}

void BoardAnimator::applyPositions(const std::vector<Figure::PositionUpdate>& updates,
                                   const BoardDrawing& drawing) {
    for (const auto& update : updates) {
        const auto figureView = drawing.figureView(update.figureId);
        if (!figureView) {
            continue;
        }
        // The position is stored in the view's figure as well as shown, because carry later reads
        // it from there as the portal's entry.
        Figure figure = figureView->figure();
        figure.position = update.position;
        figureView->setFigure(figure);
        figureView->update();
        place(*figureView, drawing, update.position);
    }
}

void BoardAnimator::applyGateStates(const std::vector<Board::GateState>& changes,
                                    const BoardDrawing& drawing) const {
    // One sound serves the whole batch, however many gates change.
    if (!changes.empty()) {
        play(rotateSounds());
    }
    for (const auto& change : changes) {
        // The cast gives null both for a point without a cell and for a cell that is no barrier;
        // either change is passed over.
        if (auto cell = std::dynamic_pointer_cast<BoardBarrierCell>(drawing.cellAt(change.gate.barrier))) {
            cell->setState(change.state == Gate::State::opened ? BoardBarrierCell::State::opened
                                                               : BoardBarrierCell::State::closed);
        }
    }
}

void BoardAnimator::carry(const Figure::PositionUpdate& portation, const BoardDrawing& drawing) {
    const auto figureView = drawing.figureView(portation.figureId);
    if (!figureView) {
        return;
    }
    // Where the figure stood when the carry began: the portal's entry.
    const Point entry = figureView->figure().position;
    // The completion owns the figure view and the drawing and needs no animator, so a carry that
    // has begun still brings its figure out at the far end after the animator is gone.
    ui::View::animate(
        carryHalfDuration,
        [&] {
            figureView->setTransform(ui::AffineTransform::scale(carryScale)
                                         .concatenating(ui::AffineTransform::rotation(std::numbers::pi)));
            figureView->setAlpha(carryAlpha);
        },
        [figureView, drawing, entry, farEnd = portation.position](bool) {
            // A figure tapped on from the far end meanwhile has already slid to its next cell; taking it
            // back to the far end would show it where it no longer stands.
            if (figureView->figure().position == entry) {
                // The figure is read afresh here: the turn that started with this carry has
                // already stored a new direction, and a copy taken at the start would undo it.
                Figure figure = figureView->figure();
                figure.position = farEnd;
                figureView->setFigure(figure);
                figureView->update();
                place(*figureView, drawing, farEnd);
            }
            // This half runs even when the figure has moved on; otherwise it would stay shrunk,
            // turned and faded on its new cell.
            ui::View::animate(carryHalfDuration, [&] {
                figureView->setTransform(ui::AffineTransform::identity());
                figureView->setAlpha(1.0);
            });
        });
}

void BoardAnimator::applyRotations(const std::vector<Figure::DirectionUpdate>& rotations,
                                   const BoardDrawing& drawing) {
    for (const auto& rotation : rotations) {
        const auto figureView = drawing.figureView(rotation.figureId);
        if (!figureView) {
            continue;
        }
        // Starting from the view's present figure keeps the position that the slide stored.
        Figure figure = figureView->figure();
        figure.direction = rotation.direction;
        figureView->setFigure(figure);
        figureView->update();
    }
}

void BoardAnimator::animateRotatorTurn(const Board::RotatorTurn& turn,
                                       const std::shared_ptr<BoardView>& boardView, Completion completion) {
    const auto cell = std::dynamic_pointer_cast<BoardRotatorCell>(boardView->cellAt(turn.rotator.position));
    if (!cell) {
        if (completion) {
            completion(false);
        }
        return;
    }
    play({rotatorTurnSound()});
    ui::View::animate(
        turnDuration,
        [&] {
            // The new direction has to be stored in the cell first, since updateIcon is given no
            // direction of its own.
            Rotator rotator = cell->rotator();
            rotator.direction = turn.direction;
            cell->setRotator(rotator);
            cell->updateIcon();
        },
        [completion = std::move(completion)](bool finished) {
            if (completion) {
                completion(finished);
            }
        });
}

void BoardAnimator::finish(ui::View& view, Completion completion) {
    auto fireworks = makeVectorAnimationView(platform::Bundle::main().path("fireworks", "json", "Animations"),
                                             ui::VectorAnimationLoopMode::playOnce);
    fireworks->setContentMode(ui::ContentMode::scaleAspectFit);
    // Touches pass through the fireworks to the view beneath while they play.
    fireworks->setUserInteractionEnabled(false);
    pinEdges(view, fireworks);
    fireworks->play(std::move(completion));
}

} // namespace pellwyn
