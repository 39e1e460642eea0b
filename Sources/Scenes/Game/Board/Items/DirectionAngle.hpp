// The turn, in radians clockwise on screen, that makes a picture drawn facing up face a direction.
#pragma once

#include "Sources/Common/Model/Board/Direction.hpp"

namespace pellwyn {

// up 0, left 3π/2, down π, right π/2.
double angle(Direction direction);

} // namespace pellwyn
