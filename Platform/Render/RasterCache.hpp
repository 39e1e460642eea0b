// Rasterised art kept on disk between runs, keyed by the source's content hash and the pixel size, so a
// later launch draws its first screen without loading the vector renderer. The files are untrusted input:
// an entry that is short, long, damaged or made for another key reads as missing and is made again.
#pragma once

#include "Platform/Geometry/Size.hpp"
#include "Platform/Render/Bitmap.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class RasterCache {
public:
    // The largest side an entry may have; larger rasters are neither stored nor read.
    static constexpr int maximumSide = 8192;
    // The largest natural size (in points) an entry may give either side.
    static constexpr double largestNaturalSide = 1e6;

    // Entries live in `directory` (made when first needed); once they take more than `capacityBytes`, the
    // oldest are removed.
    explicit RasterCache(std::filesystem::path directory, std::uintmax_t capacityBytes = 64u << 20);
    // The program's own: "art" in its caches folder.
    static std::shared_ptr<RasterCache> inCachesDirectory();

    // A 64-bit content hash (FNV-1a), the key of a source.
    static std::uint64_t hashOf(std::string_view bytes);

    // The pixels stored for that source at exactly that size, if a sound entry holds them.
    std::optional<Bitmap> bitmap(std::uint64_t source, int width, int height) const;
    // False when the entry could not be written.
    bool storeBitmap(std::uint64_t source, const Bitmap& bitmap);
    // Stores the pixels and gives them back held from the file written: memory only for the rows read.
    std::optional<Bitmap> keep(std::uint64_t source, const Bitmap& bitmap);
    // Whether an entry of the right length is there (read and checked only when asked for).
    bool holdsBitmap(std::uint64_t source, int width, int height) const;
    // The natural size (in points) stored for that source.
    std::optional<Size> size(std::uint64_t source) const;
    void storeSize(std::uint64_t source, Size size);

    // Whether no entry is kept at all (a first launch, or the folder cleared): whatever art is shown must be
    // drawn.
    bool holdsNothing() const;

    // The entry format, apart from the files (for tests and the fuzzer).
    static std::string encodeBitmap(std::uint64_t source, const Bitmap& bitmap);
    static std::optional<Bitmap> decodeBitmap(std::string_view entry, std::uint64_t source, int width,
                                              int height);
    static std::string encodeSize(std::uint64_t source, Size size);
    static std::optional<Size> decodeSize(std::string_view entry, std::uint64_t source);

    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path bitmapPath(std::uint64_t source, int width, int height) const;
    // The entry's pixels held from its file; `check` reads them all through against the checksum.
    std::optional<Bitmap> mapped(std::uint64_t source, int width, int height, bool check) const;
    std::optional<std::string> read(const std::filesystem::path& path, std::uintmax_t exactBytes) const;
    // An entry made of a header and a payload, written one after the other; false when it was not.
    bool write(const std::filesystem::path& path, std::string_view header, std::string_view payload);
    void trim();

    std::filesystem::path directory_;
    std::uintmax_t capacity_;
    std::mutex mutex_;
    // Bytes written since the folder was last measured; it is measured on the first write of a run.
    std::uintmax_t writtenSinceTrim_ = 0;
    bool trimmed_ = false;
};

} // namespace ui
