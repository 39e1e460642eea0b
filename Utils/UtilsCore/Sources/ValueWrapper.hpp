// A value boxed in a shared object, so a cache of objects can hold values of any type.
#pragma once

#include <utility>

namespace pellwyn {

template <typename T>
struct ValueWrapper {
    explicit ValueWrapper(T wrapped) : value(std::move(wrapped)) {}

    const T value;
};

} // namespace pellwyn
