// Hints: where the player's board stands on the path of the stored solution.
#include "Sources/Common/Model/Board/Board.hpp"

#include "Utils/UtilsCore/Sources/Withable.hpp"

namespace pellwyn {

std::optional<Board::Hint> Board::hint(const std::vector<Point>& played) const {
    const Board playedBoard = with(*this, [&](Board& copy) { copy.apply(played); });
    if (playedBoard.isSolved()) {
        return std::nullopt;
    }
    // The smallest number of stored taps that reaches the played board names the tap to make next.
    Board replay = *this;
    for (const Point& next : solution.pellwyn) {
        if (replay == playedBoard) {
            return Hint::position(next);
        }
        replay.tap(next);
    }
    return Hint::restart();
}

} // namespace pellwyn
