// A picture: a bundle SVG rasterised at the size it is drawn, a PNG, or a shape drawn in code; optionally
// stretchable (nine slices) or a template tinted by the view's tint colour.
#pragma once

#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/BundleResource.hpp"
#include "Platform/Geometry/Color.hpp"
#include "Platform/Geometry/EdgeInsets.hpp"
#include "Platform/Render/Canvas.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class RasterCache;

enum class ImageRenderingMode { automatic, alwaysOriginal, alwaysTemplate };

// Which corners of a rectangle are rounded.
enum RectCorner : unsigned {
    topLeftCorner = 1,
    topRightCorner = 2,
    bottomLeftCorner = 4,
    bottomRightCorner = 8,
    allCorners = 15
};

class Image {
public:
    // Pixels behind an image, shared by its variants.
    class Source;

    // "<name>.svg" (else "<name>.png") from the bundle, loaded once; null with a soft report when missing.
    static std::shared_ptr<const Image> named(const std::string& name,
                                              const platform::Bundle& bundle = platform::Bundle::main());
    // The same for a generated accessor: `Image::named(asset::image::portal)`.
    static std::shared_ptr<const Image> named(const platform::ImageResource& resource,
                                              const platform::Bundle& bundle = platform::Bundle::main());
    // An SVG or PNG file; a PNG named "x@2x.png" has two pixels per point.
    static std::shared_ptr<const Image> fromFile(const std::filesystem::path& path);
    // SVG text (for tests and code-made art).
    static std::shared_ptr<const Image> fromSvg(const std::string& svg);
    // A filled rectangle of `size` points whose chosen corners are rounded by `radii`.
    static std::shared_ptr<const Image> rounded(const Color& color, Size size, Size radii,
                                                unsigned corners = allCorners);
    // An image of no size that draws nothing: what drawing gives when it cannot produce pixels.
    static std::shared_ptr<const Image> empty();
    // SVG art loaded from then on keeps its rasters (and natural size) in `cache` across runs, and parses
    // its document only for what the cache lacks; null keeps nothing.
    static void keepRastersIn(std::shared_ptr<RasterCache> cache);

    // In points.
    Size size() const { return size_; }
    EdgeInsets capInsets() const { return capInsets_; }
    bool isResizable() const { return capInsets_ != EdgeInsets{}; }
    ImageRenderingMode renderingMode() const { return renderingMode_; }
    bool isTemplate() const { return renderingMode_ == ImageRenderingMode::alwaysTemplate; }
    const RasterSource& raster() const;

    // A copy whose middle stretches and whose edges (cap insets, in points) keep their size.
    std::shared_ptr<const Image> resizable(const EdgeInsets& capInsets) const;
    std::shared_ptr<const Image> withRenderingMode(ImageRenderingMode mode) const;

    // Draws into `dest` (points); a template image takes the tint colour.
    void draw(Canvas& canvas, const Rect& dest, std::optional<Color> tint = std::nullopt) const;
    void drawShadow(Canvas& canvas, const Rect& dest, double blur, const Color& color) const;

    Image(std::shared_ptr<const Source> source, Size size);

private:
    std::shared_ptr<const Source> source_;
    Size size_;
    EdgeInsets capInsets_;
    ImageRenderingMode renderingMode_ = ImageRenderingMode::automatic;
};

} // namespace ui
