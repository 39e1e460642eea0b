// Combines the hashes of a value's fields, in order, into one hash for std::hash specialisations.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

inline void hashCombine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <typename... Values>
std::size_t hashValues(const Values&... values) {
    std::size_t seed = 0;
    (hashCombine(seed, std::hash<Values>{}(values)), ...);
    return seed;
}

} // namespace platform
