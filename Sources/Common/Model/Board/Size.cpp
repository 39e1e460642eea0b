/*
 * Lists the cells of a size, testing for sides of zero or less first, because a negative side cast
 * to std::size_t would become a huge reservation.
 */
#include "Sources/Common/Model/Board/Size.hpp"

namespace pellwyn {

std::vector<Point> Size::allPoints() const {
    std::vector<Point> points;
    if (width <= 0 || height <= 0) {
        return points;
    }
    points.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int64_t x = 0; x < width; ++x) {
        for (std::int64_t y = 0; y < height; ++y) {
            points.push_back({x, y});
        }
    }
    return points;
}

} // namespace pellwyn
