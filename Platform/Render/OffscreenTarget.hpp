// A software render target in memory: the headless window draws here through the same canvas as on screen.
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
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCanvas> canvas_;
    double scale_;
};

} // namespace ui
