// A request to the art drawer helper: the natural size of an SVG document, or its pixels at a size. Both
// ends are the same build on one machine, so numbers travel in native byte order.
#pragma once

#include "Platform/Geometry/Size.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace ui {

// Reads exactly `size` bytes into `into`; false when the stream ends, fails or runs out of time first.
using ArtReader = std::function<bool(void* into, std::size_t size)>;

struct ArtRequest {
    enum class Kind : std::uint32_t { measure = 1, draw = 2 };

    // Art is a few kilobytes; anything near this is not art.
    static constexpr std::size_t largestSvg = 16u << 20;

    Kind kind = Kind::measure;
    std::string svg;
    // To draw: the pixel size, and the box of the document stretched onto it.
    int width = 0;
    int height = 0;
    Size viewport;

    bool operator==(const ArtRequest&) const = default;

    static ArtRequest measuring(std::string svg) {
        ArtRequest request;
        request.svg = std::move(svg);
        return request;
    }
    static ArtRequest drawing(std::string svg, int width, int height, Size viewport) {
        ArtRequest request{Kind::draw, std::move(svg), width, height, viewport};
        return request;
    }

    // Whether the helper takes it: a document within the limit and, to draw, sides the raster cache takes
    // and a finite, positive viewport.
    bool isSendable() const;
    std::string encode() const;
    // The next request of the stream, or nothing with `problem` set; `problem` stays empty when the stream
    // ended before a request began.
    static std::optional<ArtRequest> read(const ArtReader& read, std::string& problem);
};

} // namespace ui
