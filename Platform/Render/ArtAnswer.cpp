/*
 * Turns an answer into bytes and back: a fixed header, then the text, then the pixels of a drawn
 * answer. Writing goes through encodeHead and pixelBytes, which encode joins into one string.
 * Reading takes the parts in the same order and checks the header against the request before it
 * allocates or reads by the header's sizes. Numbers travel as they lie in memory, so both ends
 * must share byte order and type layout.
 */
#include "Platform/Render/ArtAnswer.hpp"

#include "Platform/Core/PagePopulation.hpp"
#include "Platform/Render/RasterCache.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace ui {

namespace {

constexpr std::uint32_t artAnswerMagic = 0x61445750; // "PWDa"
enum : std::uint32_t { naturalSizeAnswer = 1, pixelsAnswer = 2, refusalAnswer = 3 };

struct ArtAnswerHeader {
    std::uint32_t magic = artAnswerMagic;
    std::uint32_t kind = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // A natural size; none is 0 × 0.
    double sizeWidth = 0;
    double sizeHeight = 0;
    std::uint32_t textBytes = 0;
    std::uint32_t reserved = 0;
};
// Four 4-byte fields, two doubles and two more 4-byte fields make 16 + 16 + 8 = 40, so there is no
// padding and the bytes copied out are all set fields.
static_assert(sizeof(ArtAnswerHeader) == 40);

// Positive zero alone: every answer has one encoding.
bool noNaturalSide(double side) {
    // Comparing bits turns away negative zero, which `side == 0` would accept.
    return std::bit_cast<std::uint64_t>(side) == 0;
}

bool naturalSide(double side) {
    return std::isfinite(side) && side > 0 && side <= RasterCache::largestNaturalSide;
}

// The header's fields that the kind leaves unused are zero, so every answer has one encoding.
std::optional<std::string> artAnswerHeaderProblem(const ArtAnswerHeader& header, const ArtRequest& asked) {
    if (header.magic != artAnswerMagic || header.reserved != 0) {
        return "not an answer";
    }
    // Checked before the text is read, because the reader allocates this many bytes.
    if (header.textBytes > ArtAnswer::longestText) {
        return "a text of " + std::to_string(header.textBytes) + " bytes";
    }
    const bool noPixels = header.width == 0 && header.height == 0;
    const bool noSize = noNaturalSide(header.sizeWidth) && noNaturalSide(header.sizeHeight);
    switch (header.kind) {
    case naturalSizeAnswer:
        // Both sides must be zero or both in bounds: 0 × 10 fails, since it is neither no size nor
        // two natural sides.
        if (asked.kind != ArtRequest::Kind::measure || !noPixels || header.textBytes != 0 ||
            !(noSize || (naturalSide(header.sizeWidth) && naturalSide(header.sizeHeight)))) {
            return "a natural size out of turn or bounds";
        }
        return std::nullopt;
    case pixelsAnswer:
        // Since the sides must equal the request's, the pixel buffer allocated later is sized by
        // what was asked, not by what the stream claims.
        if (asked.kind != ArtRequest::Kind::draw || header.width != asked.width ||
            header.height != asked.height || !noSize) {
            return "pixels not of the size asked for";
        }
        return std::nullopt;
    case refusalAnswer:
        // A refusal fits a measure or a draw request, so the asked kind is not checked here.
        if (!noPixels || !noSize) {
            return "a refusal with a payload";
        }
        return std::nullopt;
    default:
        return "an answer of unknown kind " + std::to_string(header.kind);
    }
}

} // namespace

std::string ArtAnswer::encodeHead() const {
    ArtAnswerHeader header;
    std::string_view text;
    if (const auto* natural = std::get_if<NaturalSize>(&value)) {
        header.kind = naturalSizeAnswer;
        // Without a size the header keeps its zeroes, which the reader turns back into nothing.
        if (natural->size) {
            header.sizeWidth = natural->size->width;
            header.sizeHeight = natural->size->height;
        }
    } else if (const auto* drawn = std::get_if<Pixels>(&value)) {
        header.kind = pixelsAnswer;
        header.width = drawn->width;
        header.height = drawn->height;
        text = drawn->fault;
    } else {
        header.kind = refusalAnswer;
        text = std::get<Refusal>(value).error;
    }
    // The cut counts bytes, not characters: a text of 5000 bytes becomes 4096, the most the reader
    // accepts.
    text = text.substr(0, longestText);
    header.textBytes = static_cast<std::uint32_t>(text.size());
    std::string bytes(sizeof header + text.size(), '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    // Not memcpy: an empty view may point nowhere.
    std::copy(text.begin(), text.end(), bytes.begin() + sizeof header);
    return bytes;
}

// The view points into the answer's own pixels, so it holds only while the answer lives and its
// pixels stay unchanged.
std::string_view ArtAnswer::pixelBytes() const {
    if (const auto* drawn = std::get_if<Pixels>(&value)) {
        return {reinterpret_cast<const char*>(drawn->argb.data()), drawn->argb.size() * 4};
    }
    return {};
}

std::string ArtAnswer::encode() const {
    return encodeHead().append(pixelBytes());
}

// After a failure the stream may stand in the middle of an answer, so it cannot be used for
// another request.
std::optional<ArtAnswer> ArtAnswer::read(const ArtReader& read, const ArtRequest& asked,
                                         std::string& problem) {
    if (!asked.isSendable()) {
        problem = "an answer to a request never sent";
        return std::nullopt;
    }
    ArtAnswerHeader header;
    if (!read(&header, sizeof header)) {
        problem = "no answer";
        return std::nullopt;
    }
    if (auto headerProblem = artAnswerHeaderProblem(header, asked)) {
        problem = std::move(*headerProblem);
        return std::nullopt;
    }
    std::string text(header.textBytes, '\0');
    // With no text this asks for zero bytes, which the reader must report as success.
    if (!read(text.data(), text.size())) {
        problem = "the answer ended early";
        return std::nullopt;
    }
    ArtAnswer answer;
    if (header.kind == naturalSizeAnswer) {
        // The header check leaves both sides zero or both positive, so testing the width is
        // enough.
        answer.value = NaturalSize{
            header.sizeWidth > 0 ? std::optional(Size{header.sizeWidth, header.sizeHeight}) : std::nullopt};
    } else if (header.kind == refusalAnswer) {
        answer.value = Refusal{std::move(text)};
    } else {
        // The width is widened before multiplying, so the product is not worked out in int. A
        // drawing of 1920 × 1080 takes 2,073,600 pixels, read below as 8,294,400 bytes.
        Pixels drawn{
            header.width, header.height,
            platform::populatedZeroes<std::uint32_t>(static_cast<std::size_t>(header.width) * header.height),
            std::move(text)};
        if (!read(drawn.argb.data(), drawn.argb.size() * 4)) {
            problem = "the answer ended early";
            return std::nullopt;
        }
        answer.value = std::move(drawn);
    }
    return answer;
}

} // namespace ui
