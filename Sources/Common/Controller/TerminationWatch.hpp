// What the player is owed if the program ends now: once watching, the program's termination runs the
// action owed at that moment, once, so a fact earned during an animation is never lost with it.
#pragma once

#include "Platform/Core/NotificationCenter.hpp"

#include <functional>
#include <memory>

namespace pellwyn {

class TerminationWatch {
public:
    using Action = std::function<void()>;

    TerminationWatch();
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

    // From now on the termination that `events` tells of runs what is owed then; without events nothing
    // is watched.
    void watch(const std::shared_ptr<platform::NotificationCenter>& events);
    // What a termination runs from now on, instead of what was owed before; an empty action owes nothing.
    void owe(Action action);
    // Whether the watched termination has come.
    bool hasTerminated() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace pellwyn
