/*
 * Each edit takes a copy of the board out of its relay, changes the copy with the functions of
 * BoardEdits and publishes it whole. The selection relay names the cell to edit, so rotating and
 * removing do nothing while it is empty. Where an edit also clears the selection, the board goes
 * out first, so whoever hears the selection change already finds the edited board.
 */
#include "Sources/Scenes/BoardBuild/BoardBuildViewModel.hpp"

#include "Sources/Scenes/BoardBuild/BoardEdits.hpp"

#include <algorithm>

namespace pellwyn {

namespace {

bool isFree(const Board& board, const Point& point) {
    const auto free = board.positions();
    return std::find(free.begin(), free.end(), point) != free.end();
}

} // namespace

BoardBuildViewModel::BoardBuildViewModel() : selectedPositionRelay(std::nullopt), boardRelay(Board{}) {}

void BoardBuildViewModel::select(const Point& point) {
    const auto selected = selectedPositionRelay.value();
    if (!selected) {
        selectedPositionRelay.accept(point);
        return;
    }
    if (*selected == point) {
        selectedPositionRelay.accept(std::nullopt);
        return;
    }
    Board board = boardRelay.value();
    // Only an occupied selection and a free target fall through to the move. With a tile on the
    // selected (0, 0), tapping free (1, 0) moves it; tapping another tile just selects that one.
    if (isFree(board, *selected) || !isFree(board, point)) {
        selectedPositionRelay.accept(point);
        return;
    }
    moveTile(board, *selected, point);
    boardRelay.accept(board);
    selectedPositionRelay.accept(std::nullopt);
}

void BoardBuildViewModel::rotate() {
    const auto selected = selectedPositionRelay.value();
    if (!selected) {
        return;
    }
    Board board = boardRelay.value();
    rotateTile(board, *selected);
    boardRelay.accept(board);
}

void BoardBuildViewModel::remove() {
    const auto selected = selectedPositionRelay.value();
    if (!selected) {
        return;
    }
    Board board = boardRelay.value();
    removeTile(board, *selected);
    boardRelay.accept(board);
    selectedPositionRelay.accept(std::nullopt);
}

} // namespace pellwyn
