// Copy-and-change of one field, so model values can be treated as immutable:
//
//     Rotator turned = with(rotator, &Rotator::direction, Direction::left);   // `rotator` is unchanged
//
// Shared objects are not copied: the object itself is changed and handed back, so calls can be chained.
//
//     with(view, &View::tag, 7);
#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace pellwyn {

template <typename T, typename Field, typename V>
requires std::assignable_from<Field&, V&&>
[[nodiscard]] T with(T value, Field T::*field, V&& newValue) {
    value.*field = std::forward<V>(newValue);
    return value;
}

template <typename T, typename Field, typename V>
requires std::assignable_from<Field&, V&&> std::shared_ptr<T> with(std::shared_ptr<T> object, Field T::*field,
                                                                   V&& newValue) {
    (*object).*field = std::forward<V>(newValue);
    return object;
}

} // namespace pellwyn
