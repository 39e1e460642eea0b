// Keeps which hint is on screen for one level, over the level's board as loaded with its stored solution.
#pragma once

#include "Sources/Common/Model/Board/Board.hpp"
#include "Sources/Scenes/Game/GameHintsControllerDelegate.hpp"

#include <memory>
#include <optional>

namespace pellwyn {

class GameHintsController {
public:
    explicit GameHintsController(Board board) : board_(std::move(board)) {}

    std::shared_ptr<GameHintsControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GameHintsControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // None while no hint is shown.
    const std::optional<Board::Hint>& presentedHint() const { return presentedHint_; }
    const Board& board() const { return board_; }

    // Replaces a shown hint with this one.
    void present(const Board::Hint& hint);
    // Removes the shown hint, if any.
    void dismiss();

private:
    std::weak_ptr<GameHintsControllerDelegate> delegate_;
    std::optional<Board::Hint> presentedHint_;
    const Board board_;
};

} // namespace pellwyn
