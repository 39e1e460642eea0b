#include "Platform/Core/RandomSource.hpp"

#include <cstdlib>

namespace platform {

double RandomSource::unit() {
    // 53 random bits make every double in [0, 1) on the 2^-53 grid equally likely.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

double RandomSource::uniform(double low, double high) {
    if (!(high > low)) {
        return low;
    }
    return low + (high - low) * unit();
}

std::int64_t RandomSource::uniformInt(std::int64_t low, std::int64_t high) {
    if (high <= low) {
        return low;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    if (span == UINT64_MAX) {
        return static_cast<std::int64_t>(next());
    }
    const std::uint64_t range = span + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t value;
    do {
        value = next();
    } while (value >= limit);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + value % range);
}

SystemRandom::SystemRandom() {
    // Screenshot tests of the real program need the same decorations and particles on every run.
    if (const char* fixed = std::getenv("PELLWYN_RANDOM_SEED"); fixed && *fixed) {
        char* end = nullptr;
        const unsigned long long value = std::strtoull(fixed, &end, 10);
        if (end && *end == '\0') {
            engine_.seed(value);
            return;
        }
    }
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    engine_.seed(seed);
}

} // namespace platform
