/*
 * Turns a request into one block of bytes and rebuilds it from a stream: a fixed header, then the
 * raw SVG text. The reading side runs isSendable on the header's numbers before it asks for the
 * document. Encoding checks nothing, so test a request with isSendable before encoding it.
 */
#include "Platform/Render/ArtRequest.hpp"

#include "Platform/Render/RasterCache.hpp"

#include <cmath>
#include <cstring>

namespace ui {

namespace {

constexpr std::uint32_t artRequestMagic = 0x71445750; // "PWDq"

struct ArtRequestHeader {
    std::uint32_t magic = artRequestMagic;
    std::uint32_t kind = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    double viewportWidth = 0;
    double viewportHeight = 0;
    std::uint64_t svgBytes = 0;
};
// Four 4-byte fields and three 8-byte ones, 16 + 24 = 40, leave no padding, so the struct can be
// copied as raw bytes; a new field must keep that.
static_assert(sizeof(ArtRequestHeader) == 40);

bool drawableSide(int side) {
    return side > 0 && side <= RasterCache::maximumSide;
}

bool drawableViewport(Size viewport) {
    return std::isfinite(viewport.width) && std::isfinite(viewport.height) && viewport.width > 0 &&
           viewport.height > 0;
}

} // namespace

bool ArtRequest::isSendable() const {
    if (svg.size() > largestSvg) {
        return false;
    }
    if (kind == Kind::measure) {
        return width == 0 && height == 0 && viewport == Size{};
    }
    // A kind cast from an unknown number, such as 3, matches neither branch and is refused here.
    return kind == Kind::draw && drawableSide(width) && drawableSide(height) && drawableViewport(viewport);
}

std::string ArtRequest::encode() const {
    ArtRequestHeader header;
    header.kind = static_cast<std::uint32_t>(kind);
    header.width = width;
    header.height = height;
    header.viewportWidth = viewport.width;
    header.viewportHeight = viewport.height;
    header.svgBytes = svg.size();
    std::string bytes(sizeof header + svg.size(), '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, svg.data(), svg.size());
    return bytes;
}

std::optional<ArtRequest> ArtRequest::read(const ArtReader& read, std::string& problem) {
    ArtRequestHeader header;
    if (!read(&header, sizeof header)) {
        return std::nullopt;
    }
    if (header.magic != artRequestMagic) {
        problem = "not a request";
        return std::nullopt;
    }
    // Must come before the resize below, so that a bad length cannot make it allocate more than
    // largestSvg.
    if (header.svgBytes > largestSvg) {
        problem = "a document of " + std::to_string(header.svgBytes) + " bytes";
        return std::nullopt;
    }
    ArtRequest request;
    request.kind = static_cast<Kind>(header.kind);
    request.width = header.width;
    request.height = header.height;
    request.viewport = {header.viewportWidth, header.viewportHeight};
    request.svg.resize(header.svgBytes);
    // The svg already has its final length, though still zero-filled, so its size is checked here
    // without waiting for its bytes.
    if (!request.isSendable()) {
        problem = "a request out of bounds";
        return std::nullopt;
    }
    if (!read(request.svg.data(), request.svg.size())) {
        problem = "the request ended early";
        return std::nullopt;
    }
    return request;
}

} // namespace ui
