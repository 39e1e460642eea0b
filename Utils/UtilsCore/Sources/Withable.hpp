// Copy-and-change by a closure that edits the copy in place:
//
//     Board replayed = with(board, [&](Board& copy) { copy.figures = moved; });  // `board` is unchanged
//
// Shared objects are not copied: the closure edits the object itself, which is handed back.
#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace pellwyn {

template <typename T, std::invocable<T&> Change>
[[nodiscard]] T with(T value, Change&& change) {
    std::forward<Change>(change)(value);
    return value;
}

template <typename T, std::invocable<T&> Change>
std::shared_ptr<T> with(std::shared_ptr<T> object, Change&& change) {
    std::forward<Change>(change)(*object);
    return object;
}

} // namespace pellwyn
