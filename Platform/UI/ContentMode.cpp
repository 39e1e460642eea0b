#include "Platform/UI/ContentMode.hpp"

#include <algorithm>

namespace ui {

Rect contentRect(ContentMode mode, Size size, const Rect& bounds) {
    const Rect b = bounds.standardized();
    if (size.width <= 0 || size.height <= 0) {
        return b;
    }
    switch (mode) {
    case ContentMode::scaleToFill:
    case ContentMode::redraw:
        return b;
    case ContentMode::scaleAspectFit:
    case ContentMode::scaleAspectFill: {
        const double sx = b.width() / size.width, sy = b.height() / size.height;
        const double s = mode == ContentMode::scaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        const double w = size.width * s, h = size.height * s;
        return Rect::make(b.midX() - w / 2, b.midY() - h / 2, w, h);
    }
    default:
        break;
    }
    double x = b.midX() - size.width / 2, y = b.midY() - size.height / 2;
    switch (mode) {
    case ContentMode::top:
    case ContentMode::topLeft:
    case ContentMode::topRight:
        y = b.minY();
        break;
    case ContentMode::bottom:
    case ContentMode::bottomLeft:
    case ContentMode::bottomRight:
        y = b.maxY() - size.height;
        break;
    default:
        break;
    }
    switch (mode) {
    case ContentMode::left:
    case ContentMode::topLeft:
    case ContentMode::bottomLeft:
        x = b.minX();
        break;
    case ContentMode::right:
    case ContentMode::topRight:
    case ContentMode::bottomRight:
        x = b.maxX() - size.width;
        break;
    default:
        break;
    }
    return Rect::make(x, y, size.width, size.height);
}

} // namespace ui
