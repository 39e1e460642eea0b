// An sRGB colour with alpha, each component in 0…1.
#pragma once

#include <cstdint>

namespace ui {

struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const Color&) const = default;

    // Components from 0…255 bytes, as palettes give them.
    static Color rgb255(int red, int green, int blue, double alpha = 1.0) {
        return {red / 255.0, green / 255.0, blue / 255.0, alpha};
    }
    static Color white(double white, double alpha = 1.0) { return {white, white, white, alpha}; }

    static Color clear() { return {0, 0, 0, 0}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color whiteColor() { return {1, 1, 1, 1}; }
    // A third of white: the platform's grey for disabled text.
    static Color darkGray() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }

    Color withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
};

} // namespace ui
