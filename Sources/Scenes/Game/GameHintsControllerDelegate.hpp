// Shows and removes the hint the hints controller decided on.
#pragma once

#include "Sources/Common/Model/Board/Board.hpp"

namespace pellwyn {

class GameHintsControllerDelegate {
public:
    virtual ~GameHintsControllerDelegate() = default;
    virtual void gameHintsControllerPresentHint(const Board::Hint& hint) = 0;
    virtual void gameHintsControllerDismissHint() = 0;
};

} // namespace pellwyn
