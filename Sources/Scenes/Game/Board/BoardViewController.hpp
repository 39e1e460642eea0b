// Plays one board: turns the taps its board view reports into moves of the rules engine, keeps the taps
// played since the last restart, has the animator show each result, and celebrates and reports a solved
// board.
#pragma once

#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Model/Board/Board.hpp"
#include "Sources/Common/ScreenServices.hpp"
#include "Sources/Scenes/Game/Animations/BoardAnimator.hpp"
#include "Sources/Scenes/Game/Board/BoardCellServices.hpp"
#include "Sources/Scenes/Game/Board/BoardCreatureView.hpp"
#include "Sources/Scenes/Game/Board/BoardView.hpp"
#include "Sources/Scenes/Game/Board/BoardViewControllerDelegate.hpp"
#include "Sources/Scenes/Game/Board/BoardViewDelegate.hpp"
#include "Sources/Services/Sound/SoundService.hpp"
#include "Utils/UtilsCore/Sources/Percent.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace pellwyn {

class BoardViewController : public BaseViewController, public BoardViewDelegate {
public:
    // What the controller takes from the world: where sounds go, how far the creature blooms, where the
    // board's decorations draw their chances and where its portals hear the application's life.
    struct Services {
        std::shared_ptr<SoundService> sounds;
        Percent progress;
        BoardCellServices cells;

        // The world's sound service, the level progress as it stands now and the world loop's events.
        static Services fromWorld();
        // The screens' sounds, randomness and application events, and their level progress as it stands now.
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
    // Whether a tap since the last restart solved the board. From then on the board takes no more taps
    // until the next restart, so the board that is celebrated and reported is the one that was solved.
    bool isSolved() const { return solvingTap_.has_value(); }
    const std::shared_ptr<BoardCreatureView>& creatureView() const { return creatureView_; }
    const std::shared_ptr<BoardView>& boardView() const { return boardView_; }
    const std::shared_ptr<BoardAnimator>& boardAnimator() const { return boardAnimator_; }

    // Back to the starting board with no taps played, drawn anew; nothing animated, played or reported.
    void restart();

    void boardViewDidTap(BoardView& boardView, const Point& point) override;

    // Tells the delegate, applies the tap and, when it changed something, records and animates it. A
    // solved board takes no more taps.
    void handleTap(const Point& point);
    // The end of the animation of the applied tap numbered `tap`: when that tap solved the board, it is
    // celebrated.
    void checkSolved(std::uint64_t tap);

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
    // Every applied tap gets the next number, never reused, so an animation that ends late (after a
    // restart, or after a later tap solved the board) is told apart from the solving tap's.
    std::uint64_t appliedTaps_ = 0;
    // The number of the tap that solved the board since the last restart.
    std::optional<std::uint64_t> solvingTap_;
};

} // namespace pellwyn
