// A cell of a matrix by row and column; any numbers are legal, the matrix judges them.
#pragma once

#include "Platform/Core/Hashing.hpp"
#include "Utils/UtilsCore/Sources/JsonCoder.hpp"

#include <cstdint>
#include <functional>

namespace pellwyn {

struct MatrixPosition {
    std::int64_t row = 0;
    std::int64_t column = 0;

    bool operator==(const MatrixPosition&) const = default;

    // {"row": integer, "column": integer}
    Json encodeJSON() const;
    static MatrixPosition decodeJSON(const Json& json);
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::MatrixPosition> {
    std::size_t operator()(const pellwyn::MatrixPosition& position) const noexcept {
        return platform::hashValues(position.row, position.column);
    }
};
