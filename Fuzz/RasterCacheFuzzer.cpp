// An entry of the rasterised-art cache, as a damaged disk or another program may leave it. The key asked
// for is the one the entry's own header names, so the search reaches the checks past the header.
#include "Fuzz/FuzzCheck.hpp"
#include "Platform/Render/RasterCache.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace pellwyn;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto entry = fuzz::text(data, size);
    std::uint32_t width = 0, height = 0;
    std::uint64_t source = 0;
    if (size >= 40) {
        std::memcpy(&width, data + 12, 4);
        std::memcpy(&height, data + 16, 4);
        std::memcpy(&source, data + 24, 8);
    }
    const int w = static_cast<int>(width & 0x7fffffff), h = static_cast<int>(height & 0x7fffffff);
    if (const auto bitmap = ui::RasterCache::decodeBitmap(entry, source, w, h)) {
        fuzz::check(bitmap->width() == w && bitmap->height() == h, "a decoded raster has the size asked for");
        fuzz::check(ui::RasterCache::encodeBitmap(source, *bitmap) == entry, "a decoded raster encodes back");
    }
    if (const auto natural = ui::RasterCache::decodeSize(entry, source)) {
        fuzz::check(natural->width > 0 && natural->height > 0, "a decoded size is positive");
        fuzz::check(ui::RasterCache::encodeSize(source, *natural) == entry, "a decoded size encodes back");
    }
    return 0;
}
