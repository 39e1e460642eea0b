// Premultiplied ARGB pixels (what renderers draw) turned back into straight alpha (what pictures keep).
#pragma once

#include <algorithm>
#include <cstdint>

namespace ui {

// One 0xAARRGGBB pixel, each colour divided by its alpha, rounded; opaque and fully transparent pixels are
// returned as they are.
inline std::uint32_t straightAlpha(std::uint32_t premultiplied) {
    const std::uint32_t a = premultiplied >> 24;
    if (a == 0 || a == 255) {
        return premultiplied;
    }
    const auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((premultiplied >> 16) & 0xFF) << 16) | (un((premultiplied >> 8) & 0xFF) << 8) |
           un(premultiplied & 0xFF);
}

} // namespace ui
