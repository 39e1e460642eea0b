// The art drawer helper's answer to an `ArtRequest`. Read by the game as untrusted input: it must answer the
// request asked, with sizes in bounds, exactly the pixels asked for and a bounded text.
#pragma once

#include "Platform/Geometry/Size.hpp"
#include "Platform/Render/ArtRequest.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ui {

struct ArtAnswer {
    // The longest error text carried; longer ones are cut when written.
    static constexpr std::size_t longestText = 4096;

    // To measure: the document's natural size, nothing when it has none.
    struct NaturalSize {
        std::optional<Size> size;
        bool operator==(const NaturalSize&) const = default;
    };
    // To draw: straight-alpha ARGB pixels row by row, and the fault met while drawing, if any.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> argb;
        std::string fault;
        bool operator==(const Pixels&) const = default;
    };
    // Either: the document could not be read or drawn.
    struct Refusal {
        std::string error;
        bool operator==(const Refusal&) const = default;
    };

    std::variant<NaturalSize, Pixels, Refusal> value;

    bool operator==(const ArtAnswer&) const = default;

    std::string encode() const;
    // The same bytes in two parts, so that a screenful of pixels is written without a copy: everything
    // before the pixels, then the pixels as they lie in memory (empty for other answers).
    std::string encodeHead() const;
    std::string_view pixelBytes() const;
    // The answer to `asked`, or nothing with `problem` set when the stream ends early or holds anything but
    // a sound answer to it.
    static std::optional<ArtAnswer> read(const ArtReader& read, const ArtRequest& asked,
                                         std::string& problem);
};

} // namespace ui
