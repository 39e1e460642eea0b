// Where views draw themselves: a transform and clip stack over fills, images, text and shadows.
#pragma once

#include "Platform/Geometry/AffineTransform.hpp"
#include "Platform/Geometry/Color.hpp"
#include "Platform/Geometry/EdgeInsets.hpp"
#include "Platform/Geometry/Rect.hpp"
#include "Platform/Render/RasterSource.hpp"

#include <optional>

namespace ui {

struct ImageDrawOptions {
    // Multiplies the pixels; a white mask becomes this colour (template images, text).
    std::optional<Color> tint;
    // The part of the raster to draw, in raster pixels; the whole raster when empty.
    std::optional<Rect> sourcePixels;
    // Multiplies the pixels as they are (no whitening first); ignored when `tint` is set.
    std::optional<Color> modulate;
    // Content that changes from frame to frame (a playing animation): its pixels are not kept once a frame
    // goes by without them.
    bool transient = false;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // Device pixels per point before any transform.
    virtual double scale() const = 0;
    // Device pixels per point along x and y under the current transform.
    virtual Size pixelsPerPoint() const = 0;

    virtual void save() = 0;
    virtual void restore() = 0;
    // Applies `transform` to what is drawn next, before the current transform.
    virtual void concatenate(const AffineTransform& transform) = 0;
    // Narrows drawing to the rectangle (its upright bounding box when the transform rotates).
    virtual void clip(const Rect& rect) = 0;
    // Multiplies the opacity of what is drawn next.
    virtual void multiplyAlpha(double alpha) = 0;
    virtual double alpha() const = 0;
    // Whether nothing of the rectangle would show, so callers can skip work.
    virtual bool isClippedOut(const Rect& rect) const = 0;
    // The rectangle grown to whole device pixels, in current coordinates: what fills of it and of the
    // rectangles beside it cover without overlap. None when the transform turns or skews, or the canvas has
    // no pixels.
    virtual std::optional<Rect> pixelAligned(const Rect& /*rect*/) const { return std::nullopt; }

    // Draws what follows into a separate picture covering `bounds`, composited with `alpha` by endGroup, so
    // a translucent group shows as one picture (overlapping parts do not show through each other).
    virtual void beginGroup(const Rect& bounds, double alpha) = 0;
    virtual void endGroup() = 0;

    virtual void fillRect(const Rect& rect, const Color& color) = 0;
    virtual void fillRoundedRect(const Rect& rect, double radius, const Color& color) = 0;
    virtual void strokeRoundedRect(const Rect& rect, double radius, double width, const Color& color) = 0;
    // A soft shadow of a rounded rectangle; `blur` is the shadow radius in points.
    virtual void fillBlurredRoundedRect(const Rect& rect, double radius, double blur, const Color& color) = 0;

    // Draws the source into `dest`, rasterised at `rasterPixels` (or at the drawn pixel size when empty).
    virtual void drawRaster(const RasterSource& source, const Rect& dest,
                            std::optional<Size> rasterPixels = {}, const ImageDrawOptions& options = {}) = 0;
    // A stretchable raster: rasterised at `rasterPixels`, its edges (`capPixels`, in raster pixels) keep
    // their size in points while the middle stretches to fill `dest`.
    virtual void drawNineSlice(const RasterSource& source, Size rasterPixels, const EdgeInsets& capPixels,
                               const Rect& dest, const ImageDrawOptions& options) = 0;
    // The source's alpha, blurred by `blur` points and filled with the colour (image-shaped shadows).
    virtual void drawRasterShadow(const RasterSource& source, const Rect& dest, double blur,
                                  const Color& color) = 0;
    // Text and other scale-sized content with its origin at `origin`, tinted by the colour.
    virtual void drawScaled(const ScaledRasterSource& source, const Point& origin, const Color& color) = 0;
};

// Saves the canvas state for a scope.
class CanvasStateSaver {
public:
    explicit CanvasStateSaver(Canvas& canvas) : canvas_(canvas) { canvas_.save(); }
    ~CanvasStateSaver() { canvas_.restore(); }
    CanvasStateSaver(const CanvasStateSaver&) = delete;
    CanvasStateSaver& operator=(const CanvasStateSaver&) = delete;

private:
    Canvas& canvas_;
};

} // namespace ui
