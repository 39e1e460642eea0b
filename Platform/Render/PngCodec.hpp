// Reads and writes PNG files through SDL_image, which (with the image libraries under it) is loaded with the
// first PNG rather than with the program: the game's art is SVG, PNGs are rare.
#pragma once

#include <string>

struct SDL_Surface;

namespace ui::png {

// The picture in the file, or null with `error` set.
SDL_Surface* load(const std::string& path, std::string& error);
// False with `error` set when it cannot be written.
bool save(SDL_Surface* surface, const std::string& path, std::string& error);

} // namespace ui::png
