// Deferring work to a queue (a run loop): after a delay, or computing on one queue and delivering on another.
#pragma once

#include "Platform/Core/RunLoop.hpp"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace pellwyn {

// Runs the work on the queue once the delay has passed, never inside this call.
void asyncAfterDelay(platform::RunLoop& queue, double delay, std::function<void()> work);

// asyncAfterDelay on the main queue. Without an installed main loop the work cannot run; that is
// reported as a soft assertion and the work is dropped.
void mainAsyncAfter(double delay, std::function<void()> work);

// Produces at once on the calling thread, then hands the product to `deliver` on a later turn of the
// delivery queue.
template <std::invocable Produce, typename Deliver>
requires std::invocable<Deliver&, std::invoke_result_t<Produce>>
void computeThenDeliver(Produce&& produce, platform::RunLoop& delivery, Deliver deliver) {
    // Shared, so products that cannot be copied still travel in a copyable task.
    auto product = std::make_shared<std::invoke_result_t<Produce>>(std::forward<Produce>(produce)());
    delivery.post([product, deliver = std::move(deliver)]() mutable { deliver(std::move(*product)); });
}

// computeThenDeliver on the work queue, later; the caller never waits.
template <std::invocable Produce, typename Deliver>
requires std::invocable<Deliver&, std::invoke_result_t<Produce>>
void computeAsync(Produce produce, std::shared_ptr<platform::RunLoop> work,
                  std::shared_ptr<platform::RunLoop> delivery, Deliver deliver) {
    work->post([produce = std::move(produce), delivery = std::move(delivery),
                deliver = std::move(deliver)]() mutable {
        computeThenDeliver(std::move(produce), *delivery, std::move(deliver));
    });
}

} // namespace pellwyn
