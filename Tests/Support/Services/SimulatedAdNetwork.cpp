/*
 * Alternates between waiting for the network's thread and running the loop, because work run on
 * the loop can give the network more to deliver.
 */
#include "Tests/Support/Services/SimulatedAdNetwork.hpp"

#include "Tests/Support/Platform/SteppedClock.hpp"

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
    platform::testing::advanceInSteps(
        *loop, seconds, [this](double step) { loop->advance(step); }, [this] { deliver(); });
}

} // namespace pellwyn::testing
