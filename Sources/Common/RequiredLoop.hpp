// The run loop a screen's services bundle names, taken once as the screen is made. A bundle without one is
// refused there, naming it, instead of failing at the first value the screen would deliver on the loop.
#pragma once

#include "Platform/Core/RunLoop.hpp"

#include <memory>
#include <string>

namespace pellwyn {

// The bundle's loop; throws std::invalid_argument when it has none.
std::shared_ptr<platform::RunLoop> requiredLoop(std::shared_ptr<platform::RunLoop> loop,
                                                const std::string& bundle);

} // namespace pellwyn
