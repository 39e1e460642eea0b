// Tolerant lookup, cutting into equal pieces, editing in place and removing duplicates.
#pragma once

#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace pellwyn {

// The element at the index, or nothing for any index outside the collection (negative ones included).
template <std::ranges::random_access_range R>
requires std::ranges::sized_range<R>
auto elementAt(const R& collection, std::int64_t index) -> std::optional<std::ranges::range_value_t<R>> {
    if (index < 0 || static_cast<std::uint64_t>(index) >= std::ranges::size(collection)) {
        return std::nullopt;
    }
    return *(std::ranges::begin(collection) + static_cast<std::ranges::range_difference_t<R>>(index));
}

// A piece as it is handed to the transform of `chunked`.
template <typename R>
using Chunk = std::vector<std::ranges::range_value_t<R>>;

// The consecutive pieces of `length` elements, each passed through the transform, in order. A count that
// is not a multiple of the length gives no pieces at all and is reported as the soft assertion "mod
// should be zero"; so does a length of 0 or below, except for an empty collection, which gives none.
template <std::ranges::random_access_range R, typename Transform>
requires std::ranges::sized_range<R> && std::invocable<Transform&, Chunk<R>>
auto chunked(const R& collection, std::int64_t length, Transform transform)
    -> std::vector<std::invoke_result_t<Transform&, Chunk<R>>> {
    using Result = std::vector<std::invoke_result_t<Transform&, Chunk<R>>>;
    const auto count = static_cast<std::int64_t>(std::ranges::size(collection));
    if (count == 0) {
        return Result();
    }
    // Only 0 is a multiple of 0, so a length of 0 cannot cut anything else.
    if (length == 0 || count % length != 0) {
        softAssertionFailure("mod should be zero");
        return Result();
    }
    if (length < 0) {
        return Result();
    }
    Result pieces;
    pieces.reserve(static_cast<std::size_t>(count / length));
    auto start = std::ranges::begin(collection);
    for (std::int64_t offset = 0; offset < count; offset += length) {
        Chunk<R> piece(start + offset, start + offset + length);
        pieces.push_back(std::invoke(transform, std::move(piece)));
    }
    return pieces;
}

template <std::ranges::random_access_range R>
requires std::ranges::sized_range<R> std::vector<Chunk<R>> chunked(const R& collection, std::int64_t length) {
    return chunked(collection, length, [](Chunk<R> piece) { return piece; });
}

// Lets the closure change every element in place, in index order; a failure of the closure ends the walk
// and is passed on.
template <typename T, std::invocable<T&> F>
void mutateEach(std::vector<T>& values, F&& change) {
    for (auto& value : values) {
        change(value);
    }
}

// The first occurrence of every element, in the order of the list.
template <typename T>
requires requires(const T& value) {
    std::hash<T>{}(value);
}
std::vector<T> unique(const std::vector<T>& values) {
    std::unordered_set<T> seen;
    std::vector<T> result;
    for (const auto& value : values) {
        if (seen.insert(value).second) {
            result.push_back(value);
        }
    }
    return result;
}

} // namespace pellwyn
