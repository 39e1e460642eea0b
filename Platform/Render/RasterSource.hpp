// Something a canvas can draw as pixels: it rasterises itself at the pixel size it is drawn at.
#pragma once

#include "Platform/Render/Bitmap.hpp"

#include <cstdint>
#include <memory>

namespace ui {

class RasterSource {
public:
    virtual ~RasterSource() = default;
    // Equal keys mean equal pixels at equal sizes, so canvases can share cached textures.
    virtual std::uint64_t rasterKey() const = 0;
    // The pixels at that size, or null when nothing can be drawn (the canvas then draws nothing).
    virtual std::shared_ptr<const Bitmap> rasterize(int pixelWidth, int pixelHeight) const = 0;
    // Makes the raster at that size cheap to have in later runs (kept on disk) without keeping it now;
    // sources with nothing to keep ignore it.
    virtual void prepare(int /*pixelWidth*/, int /*pixelHeight*/) const {}
};

// Text (or anything sized by a scale rather than a box) rasterised for a number of pixels per point.
struct ScaledRaster {
    std::shared_ptr<const Bitmap> bitmap;
    // Where the source's origin lies inside the bitmap, in pixels.
    double originX = 0;
    double originY = 0;
};

class ScaledRasterSource {
public:
    virtual ~ScaledRasterSource() = default;
    virtual std::uint64_t rasterKey() const = 0;
    virtual ScaledRaster rasterize(double pixelsPerPoint) const = 0;
};

} // namespace ui
