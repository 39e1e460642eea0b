// What the art drawer helper sends back, as a broken or hostile helper may send it. The first byte picks
// the request it answers: measuring, or drawing at a small size. The same bytes are also read as a request,
// as the helper reads what the game sends, and as a document whose root states its size.
#include "Fuzz/FuzzCheck.hpp"
#include "Platform/Render/ArtAnswer.hpp"
#include "Platform/Render/ArtRequest.hpp"
#include "Platform/Render/RasterCache.hpp"
#include "Platform/Render/SvgDocument.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace pellwyn;

namespace {

ui::ArtReader readerOver(std::string_view bytes, std::size_t& offset) {
    return [bytes, &offset](void* into, std::size_t size) {
        if (bytes.size() - offset < size) {
            return false;
        }
        std::memcpy(into, bytes.data() + offset, size);
        offset += size;
        return true;
    };
}

bool naturalSideInBounds(double side) {
    return side > 0 && side <= ui::RasterCache::largestNaturalSide;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto asked = (data[0] & 0x80) != 0 ? ui::ArtRequest::drawing("<svg/>", 1 + (data[0] & 7),
                                                                       1 + ((data[0] >> 3) & 7), {1, 1})
                                             : ui::ArtRequest::measuring("<svg/>");
    const auto stream = fuzz::text(data + 1, size - 1);
    std::size_t offset = 0;
    std::string problem;
    if (const auto answer = ui::ArtAnswer::read(readerOver(stream, offset), asked, problem)) {
        fuzz::check(answer->encode() == stream.substr(0, offset), "a read answer writes back as it was read");
        if (const auto* natural = std::get_if<ui::ArtAnswer::NaturalSize>(&answer->value)) {
            fuzz::check(asked.kind == ui::ArtRequest::Kind::measure, "a natural size answers measuring");
            fuzz::check(!natural->size || (naturalSideInBounds(natural->size->width) &&
                                           naturalSideInBounds(natural->size->height)),
                        "a natural size is within bounds");
        } else if (const auto* pixels = std::get_if<ui::ArtAnswer::Pixels>(&answer->value)) {
            fuzz::check(asked.kind == ui::ArtRequest::Kind::draw && pixels->width == asked.width &&
                            pixels->height == asked.height &&
                            pixels->argb.size() == static_cast<std::size_t>(asked.width) * asked.height,
                        "pixels are exactly those asked for");
            fuzz::check(pixels->fault.size() <= ui::ArtAnswer::longestText, "a fault is bounded");
        } else {
            fuzz::check(std::get<ui::ArtAnswer::Refusal>(answer->value).error.size() <=
                            ui::ArtAnswer::longestText,
                        "a refusal is bounded");
        }
    } else {
        fuzz::check(!problem.empty(), "a refused answer says why");
    }

    const auto whole = fuzz::text(data, size);
    offset = 0;
    problem.clear();
    if (const auto request = ui::ArtRequest::read(readerOver(whole, offset), problem)) {
        fuzz::check(request->isSendable(), "a request read is one the game may send");
        fuzz::check(request->encode() == whole.substr(0, offset),
                    "a read request writes back as it was read");
    }

    // The same bytes as a document whose root may state its size.
    if (const auto stated = ui::SvgDocument::statedSize(whole)) {
        fuzz::check(naturalSideInBounds(stated->width) && naturalSideInBounds(stated->height),
                    "a stated size is within bounds");
    }
    return 0;
}
