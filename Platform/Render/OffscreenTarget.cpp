/*
 * Sets up a surface, a software renderer over it and a canvas over that, in this order. The
 * surface is either made here or borrowed, and only one made here is freed. If a step fails,
 * canvas_ stays null and isValid reports it, so check that before calling canvas().
 */
#include "Platform/Render/OffscreenTarget.hpp"

#include "Platform/Core/Diagnostics.hpp"

#include <SDL.h>

#include <cmath>

namespace ui {

OffscreenTarget::OffscreenTarget(Size pointSize, double scale) : scale_(scale) {
    // Rounds to whole pixels, so 100.4 points at scale 1.5 give 151, and keeps at least one pixel
    // for an empty size.
    const int width = std::max(1, static_cast<int>(std::lround(pointSize.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(pointSize.height * scale)));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        platform::Diagnostics::report("cannot make an offscreen surface", SDL_GetError());
        return;
    }
    makeCanvas(pointSize, Point{0, 0});
}

OffscreenTarget::OffscreenTarget(SDL_Surface* borrowed, Size pointSize, double scale, Point origin)
    : surface_(borrowed), ownsSurface_(false), scale_(scale) {
    if (surface_) {
        makeCanvas(pointSize, origin);
    }
}

void OffscreenTarget::makeCanvas(Size pointSize, Point origin) {
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        platform::Diagnostics::report("cannot make a software renderer", SDL_GetError());
        return;
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_, scale_, origin, pointSize);
    canvas_->setDirectTarget(surface_);
}

OffscreenTarget::~OffscreenTarget() {
    // Teardown runs in reverse: the canvas was given the renderer, and the renderer draws into the
    // surface.
    canvas_.reset();
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ && ownsSurface_) {
        SDL_FreeSurface(surface_);
    }
}

int OffscreenTarget::pixelWidth() const {
    return surface_ ? surface_->w : 0;
}

int OffscreenTarget::pixelHeight() const {
    return surface_ ? surface_->h : 0;
}

// Does not flush, so call flush() first to see drawing that is still queued.
const void* OffscreenTarget::pixels() const {
    return surface_ ? surface_->pixels : nullptr;
}

int OffscreenTarget::pitch() const {
    return surface_ ? surface_->pitch : 0;
}

void OffscreenTarget::flush() {
    if (renderer_) {
        SDL_RenderFlush(renderer_);
    }
}

Bitmap OffscreenTarget::read() const {
    if (!surface_) {
        return {};
    }
    if (renderer_) {
        // SDL may batch render commands; without the flush the copy could miss the latest drawing.
        SDL_RenderFlush(renderer_);
    }
    return Bitmap::copyOf(*surface_);
}

} // namespace ui
