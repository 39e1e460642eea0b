// An SVG document parsed and drawn by librsvg in this process. The library (with cairo, glib and the rest
// under it) is loaded with the first document rather than with the program; both the game and the art
// drawer helper draw through this, so their pixels are the same.
#pragma once

#include "Platform/Geometry/Size.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class RsvgDocument {
public:
    // The parsed document, or null with `error` set (also when librsvg cannot be loaded).
    static std::unique_ptr<RsvgDocument> parse(std::string_view svg, std::string& error);
    ~RsvgDocument();
    RsvgDocument(const RsvgDocument&) = delete;
    RsvgDocument& operator=(const RsvgDocument&) = delete;

    // Its natural size in pixels (its width and height, else its view box); nothing when it has none.
    std::optional<Size> naturalSize() const;
    // The document stretched from `viewport` to `width` × `height` pixels as straight-alpha ARGB, row by
    // row; nothing with `error` set when cairo cannot make the surface. A fault while drawing sets `error`
    // and still gives what was drawn before it.
    std::optional<std::vector<std::uint32_t>> render(int width, int height, Size viewport,
                                                     std::string& error) const;

private:
    explicit RsvgDocument(void* handle) : handle_(handle) {}

    void* handle_; // RsvgHandle
};

} // namespace ui
