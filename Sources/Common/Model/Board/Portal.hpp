// A tool with two ends: a figure arriving on either end is carried to the other when it is free.
#pragma once

#include "Sources/Common/Model/Board/Point.hpp"

namespace pellwyn {

struct Portal {
    Point from;
    Point to;

    // Ends are ordered: a portal with its ends swapped is a different portal.
    bool operator==(const Portal&) const = default;
};

} // namespace pellwyn
