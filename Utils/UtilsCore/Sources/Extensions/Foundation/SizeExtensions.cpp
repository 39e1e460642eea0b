/*
 * Measures a size and scales it, either against a bound or for a rotation. Fit and fill share one
 * pair of per-axis ratios, the smaller taken for fit and the larger for fill, and the one factor
 * multiplies both sides so the proportions hold. When a side is below ε there are no ratios and
 * the factor is 1, which leaves the size unchanged.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/SizeExtensions.hpp"

#include <cmath>

namespace pellwyn {

namespace {

// The two ratios bound / size, or nothing when a side of either is below ε.
std::optional<std::pair<double, double>> ratios(const ui::Size& size, const ui::Size& bound) {
    if (size.width < geometryEpsilon || size.height < geometryEpsilon || bound.width < geometryEpsilon ||
        bound.height < geometryEpsilon) {
        return std::nullopt;
    }
    return std::pair{bound.width / size.width, bound.height / size.height};
}

} // namespace

bool isEmpty(const ui::Size& size) {
    return size.width < geometryEpsilon || size.height < geometryEpsilon;
}

ui::Size half(const ui::Size& size) {
    return {size.width * 0.5, size.height * 0.5};
}

std::optional<double> aspectRatio(const ui::Size& size) {
    if (isEmpty(size)) {
        return std::nullopt;
    }
    return size.width / size.height;
}

double minSide(const ui::Size& size) {
    return size.height < size.width ? size.height : size.width;
}

double maxSide(const ui::Size& size) {
    return size.width <= size.height ? size.height : size.width;
}

ui::Size scaled(const ui::Size& size, double factor) {
    return size * factor;
}

ui::Size rounded(const ui::Size& size) {
    return {std::round(size.width), std::round(size.height)};
}

double aspectFitScale(const ui::Size& size, const ui::Size& bound) {
    const auto r = ratios(size, bound);
    if (!r) {
        return 1;
    }
    // 200×100 in a bound of 100×100 has ratios 0.5 and 1; taking 0.5 gives 100×50.
    return r->second < r->first ? r->second : r->first;
}

ui::Size aspectFit(const ui::Size& size, const ui::Size& bound) {
    return size * aspectFitScale(size, bound);
}

double aspectFillScale(const ui::Size& size, const ui::Size& bound) {
    const auto r = ratios(size, bound);
    if (!r) {
        return 1;
    }
    // The same sizes take 1 here, so 200×100 stays and overflows the width.
    return r->first <= r->second ? r->second : r->first;
}

ui::Size aspectFill(const ui::Size& size, const ui::Size& bound) {
    return size * aspectFillScale(size, bound);
}

double rotationScale(const ui::Size& size, double radians) {
    // The short side is the harder one to cover, as the turned long side falls across it. 200×100
    // at 90° gives 200 / 100 = 2.
    return (std::abs(std::sin(radians)) * maxSide(size) + std::abs(std::cos(radians)) * minSide(size)) /
           minSide(size);
}

ui::Size scaledForRotation(const ui::Size& size, double radians, ScaleMode mode) {
    const double factor = rotationScale(size, radians);
    return size * (mode == ScaleMode::fill ? factor : 1 / factor);
}

ui::Size insetBy(const ui::Size& size, const ui::EdgeInsets& insets) {
    // Not floored at zero: a width of 10 with insets of 8 and 8 gives −6, which isEmpty counts as
    // empty.
    return {size.width - (insets.left + insets.right), size.height - (insets.top + insets.bottom)};
}

} // namespace pellwyn
