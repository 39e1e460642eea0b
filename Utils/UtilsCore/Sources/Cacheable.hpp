// Keys a value can be cached under: text is its own key; other types declare `cacheKey()`.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>

namespace pellwyn {

inline const std::string& cacheKey(const std::string& text) {
    return text;
}

template <typename T>
requires requires(const T& value) {
    value.cacheKey();
}
auto cacheKey(const T& value) {
    return value.cacheKey();
}

template <typename T>
using CacheKeyOf = std::decay_t<decltype(cacheKey(std::declval<const T&>()))>;

// Equal keys share one cache entry, so the key type compares and hashes by value.
template <typename T>
concept Cacheable = requires(const T& value) {
    cacheKey(value);
}
&&std::equality_comparable<CacheKeyOf<T>>&& requires(const CacheKeyOf<T>& key) {
    std::hash<CacheKeyOf<T>>{}(key);
};

} // namespace pellwyn
