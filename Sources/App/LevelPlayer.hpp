// Plays the levels one after another on the board screen, with a restart button in the bar; what the
// program shows until the map and the game screens take over. A level whose board cannot be played is
// explained to the player, who goes on with the next one.
#pragma once

#include "Platform/Core/RandomSource.hpp"
#include "Sources/Common/Controller/Bar/BarViewController.hpp"
#include "Sources/Common/Model/Board/Board.hpp"
#include "Sources/Scenes/Game/Board/BoardViewController.hpp"
#include "Sources/Scenes/Game/Board/BoardViewControllerDelegate.hpp"
#include "Sources/Services/Levels/Level.hpp"
#include "Sources/Services/Levels/LevelsService.hpp"
#include "Sources/Services/Sound/SoundService.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Bundle;
}

namespace pellwyn {

class LevelPlayer final : public BarViewController, public BoardViewControllerDelegate {
public:
    // A level's board when it can be played; nothing (reported by the loader) when it cannot.
    using BoardLoader = std::function<std::optional<Board>(const Level&)>;

    // The board of the level's file in the bundle (BoardAsset::board), when the bundle also holds every
    // image that shows its pieces.
    static std::optional<Board> bundledBoard(const Level& level, const platform::Bundle& bundle);

    // Without a loader, boards come from the application's bundle.
    LevelPlayer(std::shared_ptr<LevelsService> levels, std::shared_ptr<SoundService> sounds,
                std::shared_ptr<platform::RandomSource> random = nullptr, BoardLoader loader = nullptr);

    // The catalogue index of the level on screen; nothing while no board is shown.
    std::optional<std::size_t> currentIndex() const;
    const std::shared_ptr<BoardViewController>& boardController() const { return board_; }

    void boardViewControllerDidSolve(BoardViewController&, const BoardHistory&) override;
    void boardViewControllerDidTap(BoardViewController&, const Point&) override {}

protected:
    void viewDidLoad() override;

private:
    void restart();
    // Where the player left off: the first level not yet solved, or the first one when all are.
    std::size_t firstUnsolved() const;
    // Shows the level's board, or tells the player it cannot be played and goes on from there.
    void show(std::size_t index);
    void display(std::size_t index, const Board& board);
    void removeBoard();
    // The first level after `index`, in turn, whose board can be played; the player is told when none can.
    void showPlayableAfter(std::size_t index);

    const std::shared_ptr<LevelsService> levels_;
    const std::shared_ptr<SoundService> sounds_;
    const std::shared_ptr<platform::RandomSource> random_;
    const BoardLoader loader_;
    const std::vector<Level> catalogue_ = Level::all();
    std::size_t index_ = 0;
    std::shared_ptr<BoardViewController> board_;
};

} // namespace pellwyn
