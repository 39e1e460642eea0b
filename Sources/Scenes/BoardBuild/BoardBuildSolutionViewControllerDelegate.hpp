// Hears the builder's solution screen: back to the editor, or the taps that solved the new board.
#pragma once

#include "Sources/Common/Model/Board/BoardHistory.hpp"

namespace pellwyn {

class BoardBuildSolutionViewController;

class BoardBuildSolutionViewControllerDelegate {
public:
    virtual ~BoardBuildSolutionViewControllerDelegate() = default;
    virtual void boardBuildSolutionViewControllerDidCancel(BoardBuildSolutionViewController& controller) = 0;
    // The taps made since the last restart, once the solved board has been celebrated.
    virtual void boardBuildSolutionViewControllerDidSolve(BoardBuildSolutionViewController& controller,
                                                          const BoardHistory& solution) = 0;
};

} // namespace pellwyn
