// A list of tapped cells in tap order: a board file's solution, or the taps played since the last restart.
#pragma once

#include "Sources/Common/Model/Board/Point.hpp"

#include <vector>

namespace pellwyn {

struct BoardHistory {
    std::vector<Point> pellwyn;

    bool operator==(const BoardHistory&) const = default;
};

} // namespace pellwyn
