// Reuse identifiers of cell types: a type's own declaration, else its unqualified name.
//
//     reuseIdentifier<MapPointCollectionViewCell>()   // "MapPointCollectionViewCell"
//     reuseIdentifier(*cell)                          // the name of the cell's dynamic type
#pragma once

#include <concepts>
#include <string>
#include <typeinfo>

namespace pellwyn {

// A type that declares its own identifier: `static std::string reuseIdentifier();`.
template <typename T>
concept DeclaresReuseIdentifier = requires {
    { T::reuseIdentifier() } -> std::convertible_to<std::string>;
};

// The type's name without namespaces, as written in code: "MapPointCollectionViewCell".
std::string unqualifiedTypeName(const std::type_info& type);

template <typename T>
std::string reuseIdentifier() {
    if constexpr (DeclaresReuseIdentifier<T>) {
        return T::reuseIdentifier();
    } else {
        return unqualifiedTypeName(typeid(T));
    }
}

// The identifier of the object's dynamic type.
template <typename T>
std::string reuseIdentifier(const T& object) {
    return unqualifiedTypeName(typeid(object));
}

} // namespace pellwyn
