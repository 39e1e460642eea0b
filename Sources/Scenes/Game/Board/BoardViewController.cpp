/*
 * Carries a tap from the board view to the rules, the animation and the final report. handleTap()
 * changes board_ at once and starts an animation, whose completion returns to checkSolved() with
 * the number of its tap; only the solving tap's number leads on to celebrate(). The model
 * therefore runs ahead of what the screen shows.
 */
#include "Sources/Scenes/Game/Board/BoardViewController.hpp"

#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Sources/Scenes/Game/Animations/BoardSounds.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Utils/UtilsCore/Sources/Environment.hpp"

namespace pellwyn {

BoardViewController::Services BoardViewController::Services::fromWorld() {
    auto& shared = world();
    return {
        shared.sounds, shared.levels->progress(), {nullptr, shared.appPlatform().loop->notificationCenter()}};
}

BoardViewController::Services BoardViewController::Services::forScreens(const ScreenServices& services) {
    return {services.sounds,
            services.levels ? services.levels->progress() : Percent(0),
            {services.random, services.applicationEvents}};
}

// The creature view, board view and animator are built from services_, so it must stay declared
// before them.
BoardViewController::BoardViewController(const Board& board, Background background, Services services)
    : BaseViewController(std::move(background)), board_(board), originalBoard_(board),
      services_(std::move(services)), creatureView_(std::make_shared<BoardCreatureView>(services_.progress)),
      boardView_(BoardView::make(board, services_.cells)),
      boardAnimator_(BoardAnimator::make(services_.sounds)) {}

void BoardViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::clear());
    auto insets = creatureView_->contentInsets();
    insets.bottom = Environment::isPad() ? padBottomInset : phoneBottomInset;
    creatureView_->setContentInsets(insets);
    creatureView_->makeContentConstraints();
    pinEdges(*view(), creatureView_);
    // shared_from_this() needs a controller already owned by a shared pointer, so this is done
    // here and not in the constructor.
    boardView_->setDelegate(std::static_pointer_cast<BoardViewController>(shared_from_this()));
    pinEdges(*creatureView_->contentView(), boardView_);
    restart();
}

void BoardViewController::restart() {
    board_ = originalBoard_;
    board_.solution.pellwyn.clear();
    // appliedTaps_ is deliberately left alone: if tap 5 was the last before the restart, the next
    // is 6, and a late completion of 5 matches nothing.
    solvingTap_.reset();
    boardView_->update(board_);
}

void BoardViewController::boardViewDidTap(BoardView& /*boardView*/, const Point& point) {
    handleTap(point);
}

void BoardViewController::handleTap(const Point& point) {
    if (auto delegate = delegate_.lock()) {
        delegate->boardViewControllerDidTap(*this, point);
    }
    if (isSolved()) {
        return;
    }
    const auto result = board_.tap(point);
    // A tap that changes nothing is neither recorded nor numbered.
    if (!result) {
        return;
    }
    board_.solution.pellwyn.push_back(point);
    const auto tap = ++appliedTaps_;
    // Decided before the animation starts, so taps made while it runs are already refused and
    // cannot lengthen the solution.
    if (board_.isSolved()) {
        solvingTap_ = tap;
    }
    const auto self = std::static_pointer_cast<BoardViewController>(shared_from_this());
    auto completion = [self, tap](bool) { self->checkSolved(tap); };
    if (const auto* move = result->figure()) {
        boardAnimator_->animateMove(*move, boardView_, completion);
    } else if (const auto* turn = result->rotator()) {
        boardAnimator_->animateRotatorTurn(*turn, boardView_, completion);
    }
}

void BoardViewController::checkSolved(std::uint64_t tap) {
    // If taps 3 and 4 are animated together and 4 solves the board, the end of 3 stops here.
    if (solvingTap_ != tap) {
        return;
    }
    celebrate(board_.solution);
}

void BoardViewController::celebrate(const BoardHistory& solution) {
    if (services_.sounds) {
        services_.sounds->play(
            Sound::haptic(HapticEvent::notification(sdk::NotificationFeedbackType::success)));
        services_.sounds->play(sounds::effect("win", "mp3", 0.5f));
    }
    const std::weak_ptr<BoardViewController> weak =
        std::static_pointer_cast<BoardViewController>(shared_from_this());
    // The closure holds its own copy of the solution, so a restart during the fireworks cannot
    // empty it. The weak pointer means a controller that is gone by then reports nothing.
    boardAnimator_->finish(*view(), [weak, solution](bool) {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        if (auto delegate = self->delegate_.lock()) {
            delegate->boardViewControllerDidSolve(*self, solution);
        }
    });
}

} // namespace pellwyn
