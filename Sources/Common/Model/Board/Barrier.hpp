// A tool on a cell that no figure may enter.
#pragma once

#include "Sources/Common/Model/Board/Point.hpp"

namespace pellwyn {

struct Barrier {
    Point position;

    bool operator==(const Barrier&) const = default;
};

} // namespace pellwyn
