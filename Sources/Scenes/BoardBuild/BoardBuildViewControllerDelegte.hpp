// Hears the builder's editor: the menu button (leave the builder) and the done button (check the design).
#pragma once

#include "Sources/Common/Model/Board/Board.hpp"

namespace pellwyn {

class BoardBuildViewController;

class BoardBuildViewControllerDelegte {
public:
    virtual ~BoardBuildViewControllerDelegte() = default;
    virtual void boardBuildViewControllerDidPressMenu(BoardBuildViewController& controller) = 0;
    // The design as it stands, without a solution.
    virtual void boardBuildViewControllerDidFinish(BoardBuildViewController& controller,
                                                   const Board& board) = 0;
};

} // namespace pellwyn
