// The system font by size and weight: `font::semibold(20)`.
#pragma once

#include "Platform/UI/Font.hpp"

namespace pellwyn::font {

// Each named helper passes its size and one fixed weight through `system`, which forwards both to
// `ui::Font::system`, so `font::semibold(20)` equals `system(20, ui::FontWeight::semibold)`. The
// size goes through unchecked and unrounded, and nothing is cached here between calls.
inline ui::Font system(double size, ui::FontWeight weight) {
    return ui::Font::system(size, weight);
}
inline ui::Font thin(double size) {
    return system(size, ui::FontWeight::thin);
}
inline ui::Font light(double size) {
    return system(size, ui::FontWeight::light);
}
inline ui::Font regular(double size) {
    return system(size, ui::FontWeight::regular);
}
inline ui::Font medium(double size) {
    return system(size, ui::FontWeight::medium);
}
inline ui::Font semibold(double size) {
    return system(size, ui::FontWeight::semibold);
}
inline ui::Font bold(double size) {
    return system(size, ui::FontWeight::bold);
}
inline ui::Font heavy(double size) {
    return system(size, ui::FontWeight::heavy);
}

} // namespace pellwyn::font
