// Turning a missing optional value into a skipped closure, an error or a program stop.
#pragma once

#include "Utils/UtilsCore/Sources/FatalError.hpp"
#include "Utils/UtilsCore/Sources/OptionalTypeError.hpp"

#include "Utils/UtilsCore/Sources/SourceLocation.hpp"
#include <concepts>
#include <optional>
#include <string_view>
#include <utility>

namespace pellwyn {

// Runs the closure with the value when there is one; a failure of the closure is passed on.
template <typename T, std::invocable<const T&> F>
void ifSome(const std::optional<T>& optional, F&& body) {
    if (optional) {
        body(*optional);
    }
}

// The value; fails with OptionalTypeError::unexpectedNil() when there is none.
template <typename T>
T unwrap(std::optional<T> optional) {
    if (!optional) {
        throw OptionalTypeError::unexpectedNil();
    }
    return std::move(*optional);
}

// The value; fails with the given error when there is none.
template <typename T, typename Error>
T unwrapOrThrow(std::optional<T> optional, Error&& error) {
    if (!optional) {
        throw std::forward<Error>(error);
    }
    return std::move(*optional);
}

// The value; stops the program with the message when there is none (the caller promised one).
template <typename T>
T forceUnwrap(std::optional<T> optional, std::string_view message,
              SourceLocation where = SourceLocation::current()) {
    if (!optional) {
        fatalError(message, where);
    }
    return std::move(*optional);
}

} // namespace pellwyn
