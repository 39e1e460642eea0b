// The look of a figure's colour: its picture, the picture of its finish and the colour of its glow.
#pragma once

#include "Platform/Geometry/Color.hpp"
#include "Sources/Common/Model/Board/Figure.hpp"

#include <optional>
#include <string_view>

namespace pellwyn {

enum class FigureSkin { orange, blue, violet };

// The skin with the figure's colour: orange, blue, violet.
FigureSkin skin(Figure::ID id);
// "orange", "blue", "violet".
std::string_view rawValue(FigureSkin skin);
// Exact match against the raw values; anything else gives nothing.
std::optional<FigureSkin> figureSkinFromRawValue(std::string_view raw);
// "orange_figure", "blue_figure", "violet_figure".
std::string_view imageName(FigureSkin skin);
// "orange_finish", "blue_finish", "violet_finish".
std::string_view finishImageName(FigureSkin skin);
// Opaque: orange (242, 106, 69), blue (12, 118, 116), violet (131, 114, 191).
ui::Color color(FigureSkin skin);

} // namespace pellwyn
