// Near-equality checks for geometry values in tests.
#pragma once

#include "Platform/Geometry/Point.hpp"
#include "Platform/Geometry/Rect.hpp"
#include "Platform/Geometry/Size.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace ui {

// GoogleTest finds PrintTo through the argument's namespace, so these overloads have to stay in ui
// to give readable values in failure messages.
inline void PrintTo(const Point& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Size& s, std::ostream* out) {
    *out << "(" << s.width << " × " << s.height << ")";
}
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << ")";
}

} // namespace ui

// Compares each coordinate within 1e-9, for results that pass through sines or divisions. A macro
// rather than a function, so a failure names the line of the calling test. Each argument is
// evaluated once, into a local. A braced value such as ui::Point{1, 2} needs parentheses around
// it, or the preprocessor splits it at the comma.
#define EXPECT_POINT_NEAR(actual, expected)                                                                  \
    do {                                                                                                     \
        const ui::Point a_ = (actual), e_ = (expected);                                                      \
        EXPECT_NEAR(a_.x, e_.x, 1e-9);                                                                       \
        EXPECT_NEAR(a_.y, e_.y, 1e-9);                                                                       \
    } while (false)

// Works like EXPECT_POINT_NEAR; the do-while makes it a single statement that is usable in an
// unbraced if.
#define EXPECT_SIZE_NEAR(actual, expected)                                                                   \
    do {                                                                                                     \
        const ui::Size a_ = (actual), e_ = (expected);                                                       \
        EXPECT_NEAR(a_.width, e_.width, 1e-9);                                                               \
        EXPECT_NEAR(a_.height, e_.height, 1e-9);                                                             \
    } while (false)
