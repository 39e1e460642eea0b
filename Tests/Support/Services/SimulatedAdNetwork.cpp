#include "Tests/Support/Services/SimulatedAdNetwork.hpp"

#include <algorithm>

namespace pellwyn::testing {

void SimulatedAdNetwork::deliver() {
    for (;;) {
        network->waitUntilDelivered();
        if (!loop->hasPostedWork()) {
            return;
        }
        loop->runUntilIdle();
    }
}

void SimulatedAdNetwork::advance(double seconds) {
    const double end = loop->now() + seconds;
    deliver();
    for (auto next = loop->nextDeadline(); next && *next <= end; next = loop->nextDeadline()) {
        loop->advance(std::max(0.0, *next - loop->now()));
        deliver();
    }
    loop->advance(std::max(0.0, end - loop->now()));
    deliver();
}

} // namespace pellwyn::testing
