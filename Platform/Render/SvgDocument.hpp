// A parsed SVG document drawn by librsvg. The library (with cairo, glib and the rest under it) is loaded
// with the first document rather than with the program, so a launch whose art is all cached never maps it.
#pragma once

#include "Platform/Geometry/Size.hpp"
#include "Platform/Render/Bitmap.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class SvgDocument {
public:
    // The parsed document, or null with `error` set (also when librsvg cannot be loaded).
    static std::unique_ptr<SvgDocument> parse(std::string_view svg, std::string& error);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // Its natural size in pixels (its width and height, else its view box); nothing when it has none.
    std::optional<Size> naturalSize() const;
    // The document stretched from `viewport` to `width` × `height` pixels, straight alpha; nothing with
    // `error` set when cairo cannot make the surface.
    std::optional<Bitmap> render(int width, int height, Size viewport, std::string& error) const;

private:
    explicit SvgDocument(void* handle) : handle_(handle) {}

    void* handle_; // RsvgHandle
};

} // namespace ui
