// Hears from a board view controller: every tap before it is applied, and the taps that solved the board
// once the solution has been celebrated.
#pragma once

#include "Sources/Common/Model/Board/BoardHistory.hpp"
#include "Sources/Common/Model/Board/Point.hpp"

namespace pellwyn {

class BoardViewController;

class BoardViewControllerDelegate {
public:
    virtual ~BoardViewControllerDelegate() = default;
    virtual void boardViewControllerDidSolve(BoardViewController& controller,
                                             const BoardHistory& solution) = 0;
    virtual void boardViewControllerDidTap(BoardViewController& controller, const Point& point) = 0;
};

} // namespace pellwyn
