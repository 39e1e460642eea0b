// Counts the constraints that place a view tree, to see that re-made layout replaces what it made before.
#pragma once

#include "Platform/UI/View.hpp"

#include <cstddef>

namespace ui::testing {

// The active constraints that name any view of the tree, each counted once.
std::size_t activeConstraintCount(const View& root);

} // namespace ui::testing
