// A canvas that draws nothing, at one pixel a point: the base of canvases that only watch what is drawn.
#pragma once

#include "Platform/Render/Canvas.hpp"

namespace ui {

// Accepts the canvas calls and keeps no state from them: transforms, clips and opacity are
// dropped, and the queries answer with fixed values. A subclass overrides the calls it wants to
// observe, and must track the transform or clip itself if it needs them. Since pixelAligned is
// inherited, it returns nothing here.
class NullCanvas : public Canvas {
public:
    double scale() const override { return 1; }
    Size pixelsPerPoint() const override { return {1, 1}; }
    void save() override {}
    void restore() override {}
    void concatenate(const AffineTransform&) override {}
    void clip(const Rect&) override {}
    void multiplyAlpha(double) override {}
    double alpha() const override { return 1; }
    // Answering false means callers that skip hidden content still issue their drawing calls, so a
    // subclass gets to see them.
    bool isClippedOut(const Rect&) const override { return false; }
    void beginGroup(const Rect&, double) override {}
    void endGroup() override {}
    void fillRect(const Rect&, const Color&) override {}
    void fillRoundedRect(const Rect&, double, const Color&) override {}
    void strokeRoundedRect(const Rect&, double, double, const Color&) override {}
    void fillBlurredRoundedRect(const Rect&, double, double, const Color&) override {}
    void drawRaster(const RasterSource&, const Rect&, std::optional<Size>, const ImageDrawOptions&) override {
    }
    void drawNineSlice(const RasterSource&, Size, const EdgeInsets&, const Rect&,
                       const ImageDrawOptions&) override {}
    void drawRasterShadow(const RasterSource&, const Rect&, double, const Color&) override {}
    void drawScaled(const ScaledRasterSource&, const Point&, const Color&) override {}
};

} // namespace ui
