// How a matrix view places its tiles: metrics worked out once per layout pass from the view's bounds and
// the size of its grid, then the frame of each tile.
#pragma once

#include "Platform/Geometry/Rect.hpp"

#include <cstdint>

namespace pellwyn {

class MatrixViewLayout {
public:
    virtual ~MatrixViewLayout() = default;

    // Works out the metrics for a grid of rows × columns shown in `bounds`.
    virtual void prepare(const ui::Rect& bounds, std::int64_t rows, std::int64_t columns) = 0;
    // The tile at a row and column, in the matrix view's bounds coordinates.
    virtual ui::Rect frame(std::int64_t row, std::int64_t column) const = 0;

protected:
    MatrixViewLayout() = default;
    MatrixViewLayout(const MatrixViewLayout&) = default;
    MatrixViewLayout& operator=(const MatrixViewLayout&) = default;
};

} // namespace pellwyn
