// What the advertising layer needs from its surroundings: the main run loop for its timers and callbacks,
// whether the application is active, and where its verbose lines go.
#pragma once

#include "Platform/Core/RunLoop.hpp"

#include <functional>
#include <memory>
#include <string>

namespace pellwyn {

struct AdsRuntime {
    // Timers, hopped callbacks and the application's notifications: the main loop, as the world hands it
    // in. Without one nothing is timed and the background goes unheard.
    std::shared_ptr<platform::RunLoop> loop;
    // Videos are presented only while this answers true; an empty reader counts as active.
    std::function<bool()> isApplicationActive;
    // One verbose line; standard output when empty.
    std::function<void(const std::string&)> printLine;

    bool applicationIsActive() const { return !isApplicationActive || isApplicationActive(); }
    void print(const std::string& line) const;
};

} // namespace pellwyn
