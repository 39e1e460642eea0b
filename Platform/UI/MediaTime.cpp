/*
 * Looks the main loop up on each call, caching neither loop nor time.
 */
#include "Platform/UI/MediaTime.hpp"

#include "Platform/Core/RunLoop.hpp"

namespace ui {

double currentMediaTime() {
    const auto loop = platform::RunLoop::main();
    return loop ? loop->now() : 0.0;
}

} // namespace ui
