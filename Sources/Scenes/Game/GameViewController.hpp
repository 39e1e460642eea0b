// The screen of one level while it is played: the board full size, a bar with the menu and restart items,
// a skip button (a rewarded video skips the level) and a hints button with the keys badge. A hint costs a
// key and shows a hand on the cell to tap next, or on the restart item off the solution's path. What
// happens is reported to the owner; the level's state is never changed here.
#pragma once

#include "Platform/Rx/DisposeBag.hpp"
#include "Sources/Common/Controller/Bar/BarViewController.hpp"
#include "Sources/Common/ScreenServices.hpp"
#include "Sources/Scenes/Game/Animations/GameHintAnimator.hpp"
#include "Sources/Scenes/Game/Board/BoardViewController.hpp"
#include "Sources/Scenes/Game/GameHintsController.hpp"
#include "Sources/Scenes/Game/GameViewControllerDelegate.hpp"
#include "Sources/Scenes/Game/View/GameHintsButton.hpp"
#include "Utils/UtilsCore/Sources/ExtendedButton.hpp"

#include <memory>

namespace pellwyn {

class GameViewController final : public BarViewController,
                                 public BoardViewControllerDelegate,
                                 public GameHintsControllerDelegate {
public:
    static constexpr double gameBarHeight = 84;
    // The skip and hints buttons stand this far either side of the middle, above the safe area's bottom.
    static constexpr double buttonsCenterOffset = 40;
    static constexpr double buttonsBottomInset = 10;

    // The video that skips a level.
    static RewardedVideoPlacement levelSkipPlacement() { return {"level_skip", 15}; }

    // `board` as loaded, with its stored solution; `background` is the board's. Refuses services without a
    // run loop (std::invalid_argument).
    GameViewController(const Board& board, Background background,
                       ScreenServices services = ScreenServices::fromWorld());

    std::shared_ptr<GameViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GameViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<ExtendedButton>& skipButton() const { return skipButton_; }
    const std::shared_ptr<GameHintsButton>& hintsButton() const { return hintsButton_; }
    const GameHintAnimator& hintsAnimator() const { return hintsAnimator_; }
    const std::shared_ptr<GameHintsController>& hintsController() const { return hintsController_; }
    const std::shared_ptr<BoardViewController>& boardViewController() const { return boardViewController_; }

    // The menu item: the player leaves the level.
    void cancel();
    // The restart item: the board starts again and a shown hint goes.
    void restart();
    // The skip button: a rewarded video skips the level.
    void skip();
    // The hints button: a hint for a key, or the keys popup without one.
    void showHint();
    // Shows the hint of the moment and takes the key it costs; with no hint to show (the taps played
    // already solve the board) no key is taken.
    void showPaidHint();
    // The level's own first hint, free and unreported.
    void showStartHint(const Point& point);
    // From the tap that solves the board the level is over: the board takes no more taps and the controls
    // do nothing, so the win popup always comes.
    bool isOver() const;

    void boardViewControllerDidSolve(BoardViewController& controller, const BoardHistory& solution) override;
    void boardViewControllerDidTap(BoardViewController& controller, const Point& point) override;
    void gameHintsControllerPresentHint(const Board::Hint& hint) override;
    void gameHintsControllerDismissHint() override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<GameViewController> self();
    // The view a hint points at, if there is one on screen.
    std::shared_ptr<ui::View> hintTarget(const Board::Hint& hint) const;

    std::weak_ptr<GameViewControllerDelegate> delegate_;
    rx::DisposeBag disposeBag_;
    const std::shared_ptr<ExtendedButton> skipButton_;
    const std::shared_ptr<GameHintsButton> hintsButton_ = std::make_shared<GameHintsButton>();
    const GameHintAnimator hintsAnimator_;
    const std::shared_ptr<GameHintsController> hintsController_;
    const std::shared_ptr<BoardViewController> boardViewController_;
    const ScreenServices services_;
};

} // namespace pellwyn
