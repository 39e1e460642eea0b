// Filling in a range's pages ahead of a write that covers all of it.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// Makes every page of the range present and writable in one call, instead of a fault on each first write
// (a fresh page's fault is dear under virtualisation). The contents do not change. False when the kernel
// cannot (too old, or part of the range not mapped); the pages then come in as they are written.
bool populatePagesForWriting(void* address, std::size_t bytes);

// `count` zeroed values whose pages came in by one call rather than a fault each: for a screenful of pixels
// about to be written whole.
template <class T>
std::vector<T> populatedZeroes(std::size_t count) {
    std::vector<T> values;
    values.reserve(count);
    populatePagesForWriting(values.data(), count * sizeof(T));
    values.resize(count);
    return values;
}

} // namespace platform
