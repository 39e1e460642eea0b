// A value boxed in a shared object, so a cache of objects can hold values of any type.
#pragma once

namespace pellwyn {

template <typename T>
struct ValueWrapper {
    const T value;
};

} // namespace pellwyn
