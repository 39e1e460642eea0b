/*
 * Turns the bounds and grid size into one tile side, then answers each tile's frame from it. The
 * side is kept between calls, so `prepare` has to run before `frame`, or the frames use an older
 * side.
 */
#include "Sources/Common/View/Matrix/SquaredMatrixViewLayout.hpp"

namespace pellwyn {

SquaredMatrixViewLayout::SquaredMatrixViewLayout(double horizontalSpacing, double verticalSpacing,
                                                 double side)
    : horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing), side_(side) {}

void SquaredMatrixViewLayout::prepare(const ui::Rect& bounds, std::int64_t rows, std::int64_t columns) {
    if (rows <= 0 || columns <= 0) {
        return;
    }
    // For 2 rows and 3 columns in 320 × 400 with gaps of 10, 0.8 is below 1.5, so the width
    // decides: (320 - 20) / 3 = 100.
    const double gridRatio = static_cast<double>(columns) / static_cast<double>(rows);
    const double boundsRatio = bounds.width() / bounds.height();
    // A grid relatively narrower than the bounds is bound by the height, a wider one by the width.
    if (boundsRatio >= gridRatio) {
        setSide((bounds.height() - static_cast<double>(rows - 1) * verticalSpacing()) /
                static_cast<double>(rows));
    } else {
        setSide((bounds.width() - static_cast<double>(columns - 1) * horizontalSpacing()) /
                static_cast<double>(columns));
    }
}

ui::Rect SquaredMatrixViewLayout::frame(std::int64_t row, std::int64_t column) const {
    // With a side of 100 and gaps of 10, row 1, column 2 starts at (220, 110).
    const double step = side();
    return ui::Rect::make(static_cast<double>(column) * (step + horizontalSpacing()),
                          static_cast<double>(row) * (step + verticalSpacing()), step, step);
}

} // namespace pellwyn
