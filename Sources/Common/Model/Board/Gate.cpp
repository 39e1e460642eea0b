/*
 * Decides whether a gate is closed from the figures' current positions alone; an empty figure list
 * gives closed.
 */
#include "Sources/Common/Model/Board/Gate.hpp"

#include <algorithm>

namespace pellwyn {

bool Gate::isClosed(const Point& platform, const Point& barrier, const std::vector<Figure>& figures) {
    return std::none_of(figures.begin(), figures.end(), [&](const Figure& figure) {
        return figure.position == platform || figure.position == barrier;
    });
}

} // namespace pellwyn
