/*
 * Holds one action and runs it when the program's termination is announced. The callback
 * registered by watch and the object itself share one state block, so owe can swap the action at
 * any time without registering again. The callback keeps that block only weakly: once the watch is
 * gone, a late notification finds nothing and returns.
 */
#include "Sources/Common/Controller/TerminationWatch.hpp"

#include <utility>

namespace pellwyn {

struct TerminationWatch::State {
    Action owed;
    bool terminated = false;
    platform::ObserverToken termination;
};

TerminationWatch::TerminationWatch() : state_(std::make_shared<State>()) {}

void TerminationWatch::watch(const std::shared_ptr<platform::NotificationCenter>& events) {
    if (!events) {
        return;
    }
    state_->termination = events->observe(platform::AppNotification::willTerminate,
                                          [weak = std::weak_ptr<State>(state_)](const auto&) {
                                              auto state = weak.lock();
                                              // A repeated notification stops here, so no action
                                              // runs a second time.
                                              if (!state || state->terminated) {
                                                  return;
                                              }
                                              // Set before the action runs, so code inside it
                                              // already sees hasTerminated() as true.
                                              state->terminated = true;
                                              // Taken first: what it runs may owe something new.
                                              if (auto action = std::exchange(state->owed, {})) {
                                                  action();
                                              }
                                          });
}

void TerminationWatch::owe(Action action) {
    state_->owed = std::move(action);
}

bool TerminationWatch::hasTerminated() const {
    return state_->terminated;
}

} // namespace pellwyn
