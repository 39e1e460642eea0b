/*
 * Binds two SDL_image functions at run time on the first load or save, then calls them through
 * pointers. The outcome is kept for the rest of the run, so a failed binding is not tried again
 * and later calls return the same error.
 */
#include "Platform/Render/PngCodec.hpp"

#include "Platform/Core/SharedLibrary.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace ui::png {

namespace {

struct ImageLibrary {
    decltype(&IMG_Load) load = nullptr;
    decltype(&IMG_SavePNG) savePng = nullptr;
    std::string error;

    static const ImageLibrary& get() {
        static const ImageLibrary api = [] {
            ImageLibrary made;
            // Static, so the library object outlives this lambda and the pointers bound from it
            // stay usable.
            static platform::SharedLibrary library({"libSDL2_image-2.0.so.0"});
            if (!library.bind(made.load, "IMG_Load") || !library.bind(made.savePng, "IMG_SavePNG")) {
                made.error = "no image library (" + library.error() + ")";
                // Clears both pointers even if one was found, so loading and saving are either
                // both available or both refused.
                made.load = nullptr;
                made.savePng = nullptr;
            }
            return made;
        }();
        return api;
    }
};

} // namespace

SDL_Surface* load(const std::string& path, std::string& error) {
    const auto& api = ImageLibrary::get();
    if (!api.load) {
        error = api.error;
        return nullptr;
    }
    // The caller owns the returned surface and must free it with SDL_FreeSurface.
    SDL_Surface* surface = api.load(path.c_str());
    if (!surface) {
        error = SDL_GetError();
    }
    return surface;
}

bool save(SDL_Surface* surface, const std::string& path, std::string& error) {
    const auto& api = ImageLibrary::get();
    if (!api.savePng) {
        error = api.error;
        return false;
    }
    if (api.savePng(surface, path.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

} // namespace ui::png
