// A parsed SVG document: its natural size and its pixels at any size. Drawn by the art drawer helper when
// one is set, so that the vector renderer's libraries stay out of this process; else by librsvg here.
#pragma once

#include "Platform/Geometry/Size.hpp"
#include "Platform/Render/Bitmap.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class ArtDrawer;
class RsvgDocument;

class SvgDocument {
public:
    // The parsed document, or null with `error` set (also when librsvg cannot be loaded).
    static std::unique_ptr<SvgDocument> parse(std::string_view svg, std::string& error);
    // Documents parsed from now on are drawn by this helper; by this process when it is null (the default).
    // A document whose root states its size plainly (`statedSize`) is then not read until it is drawn.
    static void drawWith(std::shared_ptr<ArtDrawer> drawer);
    // The natural size the root element states as plain numbers of pixels (`width="48" height="48"`, or
    // "48px"), read without the vector renderer; nothing when the document says it any other way (units,
    // percentages, a view box alone), which only the renderer can tell. Only the document's first
    // `statedSizeSearch` bytes are looked at.
    static constexpr std::size_t statedSizeSearch = 4096;
    static std::optional<Size> statedSize(std::string_view svg);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // Its natural size in pixels (its width and height, else its view box); nothing when it has none.
    std::optional<Size> naturalSize() const { return naturalSize_; }
    // The document stretched from `viewport` to `width` × `height` pixels, straight alpha; nothing with
    // `error` set when the surface cannot be made. A fault while drawing sets `error` and still gives what
    // was drawn before it.
    std::optional<Bitmap> render(int width, int height, Size viewport, std::string& error) const;

private:
    SvgDocument(std::optional<Size> naturalSize, std::string svg, std::shared_ptr<ArtDrawer> drawer,
                std::unique_ptr<RsvgDocument> local);

    std::optional<Size> naturalSize_;
    // Kept while the helper draws it: each request carries the document.
    mutable std::string svg_;
    std::shared_ptr<ArtDrawer> drawer_;
    // Drawn here: with no helper, or once the helper has failed.
    mutable std::unique_ptr<RsvgDocument> local_;
};

} // namespace ui
