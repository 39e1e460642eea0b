// A software render target in memory: the headless window draws here through the same canvas as on screen,
// and so does a window on a machine without a GPU, straight into the window's framebuffer.
#pragma once

#include "Platform/Render/Bitmap.hpp"
#include "Platform/Render/SdlCanvas.hpp"

#include <memory>

struct SDL_Surface;
struct SDL_Renderer;

namespace ui {

class OffscreenTarget {
public:
    // A target for a logical screen of `pointSize` at `scale` pixels per point.
    OffscreenTarget(Size pointSize, double scale);
    // A target over pixels someone else owns (a window's framebuffer): the logical screen starts at
    // `origin` (pixels) in it. The surface must outlive the target.
    OffscreenTarget(SDL_Surface* borrowed, Size pointSize, double scale, Point origin);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool isValid() const { return canvas_ != nullptr; }
    int pixelWidth() const;
    int pixelHeight() const;
    double scale() const { return scale_; }
    SdlCanvas& canvas() { return *canvas_; }

    // Finishes the drawing queued so far.
    void flush();
    // The pixels drawn (ARGB, `pitch` bytes a row), valid until the next drawing.
    const void* pixels() const;
    int pitch() const;
    // Copies the pixels drawn so far.
    Bitmap read() const;

private:
    void makeCanvas(Size pointSize, Point origin);

    SDL_Surface* surface_ = nullptr;
    bool ownsSurface_ = true;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    double scale_;
};

} // namespace ui
