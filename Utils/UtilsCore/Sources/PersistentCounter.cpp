/*
 * Counts by reading the stored integer, adding to it and writing it back, with no copy kept in
 * memory.
 */
#include "Utils/UtilsCore/Sources/PersistentCounter.hpp"

#include "Utils/UtilsCore/Sources/FatalError.hpp"

#include <limits>

namespace pellwyn {

namespace {

constexpr auto largestStored = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

} // namespace

PersistentCounter::PersistentCounter(std::string domain, std::shared_ptr<Storage> storage)
    : domain_(std::move(domain)), storage_(std::move(storage)) {
    precondition(storage_ != nullptr, "a counter needs a storage");
}

std::uint64_t PersistentCounter::count() const {
    const auto stored = storage_->intForKey(domain_).value_or(0);
    return stored < 0 ? 0 : static_cast<std::uint64_t>(stored);
}

void PersistentCounter::increment(std::uint64_t amount) {
    const std::uint64_t current = count();
    // count() never exceeds largestStored, so the subtraction cannot wrap, and comparing before
    // adding avoids overflow: 5 below the limit, an amount of 10 stores the limit.
    const std::uint64_t sum = amount > largestStored - current ? largestStored : current + amount;
    std::optional<platform::Value> stored(std::in_place, static_cast<std::int64_t>(sum));
    storage_->setValueForKey(std::move(stored), domain_);
}

} // namespace pellwyn
