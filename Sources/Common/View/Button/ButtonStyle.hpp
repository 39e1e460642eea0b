// The look of a styled button: a rounded fill that stretches to any size, its title and its shadow.
#pragma once

#include "Platform/Geometry/Color.hpp"
#include "Platform/UI/Font.hpp"

namespace pellwyn {

struct ButtonStyle {
    // The rounded background's fill.
    ui::Color color;
    // The normal title's colour, also the button's tint.
    ui::Color titleColor;
    ui::Color shadowColor = ui::Color::clear();
    // Of the background; half of it is also the content's inset on each side.
    double cornerRadius = 0;
    ui::Font font;
    int numberOfLines = 1;

    bool operator==(const ButtonStyle&) const = default;
};

} // namespace pellwyn
