// Size measures and proportional fitting: aspect fit and fill, scaling for rotation, insets.
#pragma once

#include "Platform/Geometry/EdgeInsets.hpp"
#include "Platform/Geometry/Size.hpp"

#include <optional>

namespace pellwyn {

// How content is scaled against a frame: cover it (fill) or stay inside it (fit).
enum class ScaleMode { fill, fit };

// Below this a side counts as empty: 2⁻⁵², the spacing of doubles at 1.
inline constexpr double geometryEpsilon = 2.220446049250313e-16;

// A side below ε, so any negative side counts as empty.
bool isEmpty(const ui::Size& size);
ui::Size half(const ui::Size& size);
// width / height, or nothing for an empty size.
std::optional<double> aspectRatio(const ui::Size& size);
double minSide(const ui::Size& size);
double maxSide(const ui::Size& size);
ui::Size scaled(const ui::Size& size, double factor);
// Each side to the nearest whole number, halves away from zero.
ui::Size rounded(const ui::Size& size);

// The factor that makes the size fit inside the bound, touching it on one axis; 1 when any side of
// either is below ε.
double aspectFitScale(const ui::Size& size, const ui::Size& bound);
ui::Size aspectFit(const ui::Size& size, const ui::Size& bound);
// The factor that makes the size cover the bound, overflowing on one axis; 1 when any side is below ε.
double aspectFillScale(const ui::Size& size, const ui::Size& bound);
ui::Size aspectFill(const ui::Size& size, const ui::Size& bound);

// How much content turned by the angle must grow to still cover its former frame: √2 for a square at
// 45°, 1 unturned; a zero side gives an unbounded factor.
double rotationScale(const ui::Size& size, double radians);
// Grown by rotationScale for fill, shrunk by its reciprocal for fit.
ui::Size scaledForRotation(const ui::Size& size, double radians, ScaleMode mode);
ui::Size insetBy(const ui::Size& size, const ui::EdgeInsets& insets);

} // namespace pellwyn
