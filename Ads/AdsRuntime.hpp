// What the advertising layer needs from its surroundings: the main run loop for its timers and callbacks,
// whether the application is active, and where its verbose lines go.
#pragma once

#include "Platform/Core/RunLoop.hpp"

#include <functional>
#include <memory>
#include <string>

namespace pellwyn {

struct AdsRuntime {
    // Timers and hopped callbacks run here; the main loop installed at the time of use when empty.
    std::shared_ptr<platform::RunLoop> loop;
    // Videos are presented only while this answers true; an empty reader counts as active.
    std::function<bool()> isApplicationActive;
    // One verbose line; standard output when empty.
    std::function<void(const std::string&)> printLine;

    std::shared_ptr<platform::RunLoop> runLoop() const { return loop ? loop : platform::RunLoop::main(); }
    bool applicationIsActive() const { return !isApplicationActive || isApplicationActive(); }
    void print(const std::string& line) const;
};

} // namespace pellwyn
