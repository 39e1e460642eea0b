// The game's typeface, Montserrat, by size and weight: `font::montserrat(20, ui::FontWeight::heavy)`.
#pragma once

#include "Platform/UI/Font.hpp"
#include "Platform/UI/FontLibrary.hpp"

#include <string>

namespace pellwyn::font {

// The face's part of the name: "Semibold" for semibold, "ExtraBold" for heavy...
std::string montserratFaceName(ui::FontWeight weight);

// "Montserrat-" + the face name at that size. A face that cannot be had is reported as a soft assertion
// naming the weight, and the system font of that size and weight stands in.
ui::Font montserrat(double size, ui::FontWeight weight, ui::FontLibrary& library = ui::FontLibrary::shared());

} // namespace pellwyn::font
