// Things that can be once-only: whether this one is, and the key its once-only mark is stored under.
#pragma once

#include <concepts>
#include <string>

namespace pellwyn {

template <typename T>
concept OneShotable = requires(const T& value) {
    { value.isUnique() } -> std::convertible_to<bool>;
    { value.oneShotKey() } -> std::convertible_to<std::string>;
};

} // namespace pellwyn
