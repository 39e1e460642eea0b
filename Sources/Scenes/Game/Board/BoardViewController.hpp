// Plays one board: turns the taps its board view reports into moves of the rules engine, keeps the taps
// played since the last restart, has the animator show each result, and celebrates and reports a solved
// board.
#pragma once

#include "Platform/Core/RandomSource.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Model/Board/Board.hpp"
#include "Sources/Common/ScreenServices.hpp"
#include "Sources/Scenes/Game/Animations/BoardAnimator.hpp"
#include "Sources/Scenes/Game/Board/BoardCreatureView.hpp"
#include "Sources/Scenes/Game/Board/BoardView.hpp"
#include "Sources/Scenes/Game/Board/BoardViewControllerDelegate.hpp"
#include "Sources/Scenes/Game/Board/BoardViewDelegate.hpp"
#include "Sources/Services/Sound/SoundService.hpp"
#include "Utils/UtilsCore/Sources/Percent.hpp"

#include <memory>
#include <optional>

namespace pellwyn {

class BoardViewController : public BaseViewController, public BoardViewDelegate {
public:
    // What the controller takes from the world: where sounds go, how far the creature blooms and where
    // the board's decorations draw their chances.
    struct Services {
        std::shared_ptr<SoundService> sounds;
        Percent progress;
        // The system's randomness when none is given.
        std::shared_ptr<platform::RandomSource> random;

        // The world's sound service and the level progress as it stands now.
        static Services fromWorld();
        // The screens' sounds and randomness, and their level progress as it stands now.
        static Services forScreens(const ScreenServices& services);
    };

    // The board view area ends this far above the bottom of the creature's body.
    static constexpr double padBottomInset = 100;
    static constexpr double phoneBottomInset = 75;

    BoardViewController(const Board& board, Background background, Services services = Services::fromWorld());

    std::shared_ptr<BoardViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BoardViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // The board as played; its solution holds the taps that changed something since the last restart.
    const Board& board() const { return board_; }
    // The board it was made with.
    const Board& originalBoard() const { return originalBoard_; }
    const std::shared_ptr<BoardCreatureView>& creatureView() const { return creatureView_; }
    const std::shared_ptr<BoardView>& boardView() const { return boardView_; }
    const std::shared_ptr<BoardAnimator>& boardAnimator() const { return boardAnimator_; }

    // Back to the starting board with no taps played, drawn anew; nothing animated, played or reported.
    void restart();

    void boardViewDidTap(BoardView& boardView, const Point& point) override;

    // Tells the delegate, applies the tap and, when it changed something, records and animates it.
    void handleTap(const Point& point);
    // The end of every tap's animation: a newly solved board is celebrated.
    void checkSolved();

protected:
    void viewDidLoad() override;

private:
    // Haptic and win sound, then the fireworks; their end reports the taps that solved the board.
    void celebrate(const BoardHistory& solution);

    std::weak_ptr<BoardViewControllerDelegate> delegate_;
    Board board_;
    const Board originalBoard_;
    const Services services_;
    const std::shared_ptr<BoardCreatureView> creatureView_;
    const std::shared_ptr<BoardView> boardView_;
    const std::shared_ptr<BoardAnimator> boardAnimator_;
    // Set once the board has been celebrated since the last restart: later animations that end on the
    // same solved board (taps during the fireworks) neither celebrate nor report again.
    bool celebrated_ = false;
};

} // namespace pellwyn
