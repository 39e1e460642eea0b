// A picture as rows of 0xAARRGGBB pixels: what the screenshot tools take from a window or a file.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellwyn::tools {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The image file's pixels; nothing, with the reason in `problem`, when it cannot be read.
inline std::optional<Picture> loadPicture(const std::string& path, std::string& problem) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        problem = IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        problem = SDL_GetError();
        return std::nullopt;
    }
    Picture picture{argb->w, argb->h, {}};
    picture.pixels.reserve(static_cast<std::size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(argb->pixels) +
                                                                 static_cast<std::size_t>(y) * argb->pitch);
        picture.pixels.insert(picture.pixels.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return picture;
}

} // namespace pellwyn::tools
