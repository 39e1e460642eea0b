// Hears the taps on a board view's figures and cells, as board points.
#pragma once

#include "Sources/Common/Model/Board/Point.hpp"

namespace pellwyn {

class BoardView;

class BoardViewDelegate {
public:
    virtual ~BoardViewDelegate() = default;
    virtual void boardViewDidTap(BoardView& boardView, const Point& point) = 0;
};

} // namespace pellwyn
