#include "Platform/Render/RasterCache.hpp"

#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/MappedFile.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace ui {

namespace {

// Native byte order: an entry from a machine of the other order fails the magic and is made again.
constexpr std::uint32_t rasterCacheMagic = 0x43525750; // "PWRC"
constexpr std::uint32_t rasterCacheVersion = 1;
enum : std::uint32_t { pixelsEntry = 1, sizeEntry = 2 };

struct RasterCacheHeader {
    std::uint32_t magic = rasterCacheMagic;
    std::uint32_t version = rasterCacheVersion;
    std::uint32_t kind = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t reserved = 0;
    std::uint64_t source = 0;
    std::uint64_t checksum = 0;
};
static_assert(sizeof(RasterCacheHeader) == 40);

// Beyond this many files the folder is not ours to keep tidy; nothing is removed then.
constexpr std::size_t rasterCacheMostFiles = 20000;

bool validSide(int side) {
    return side > 0 && side <= RasterCache::maximumSide;
}

RasterCacheHeader headerFor(std::uint32_t kind, int width, int height, std::uint64_t source,
                            std::string_view payload) {
    RasterCacheHeader header;
    header.kind = kind;
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.source = source;
    header.checksum = RasterCache::hashOf(payload);
    return header;
}

std::string_view bytesOf(const RasterCacheHeader& header) {
    return {reinterpret_cast<const char*>(&header), sizeof header};
}

std::string_view bytesOf(const Bitmap& bitmap) {
    return {reinterpret_cast<const char*>(bitmap.data()), bitmap.byteSize()};
}

std::string encodeEntry(std::uint32_t kind, int width, int height, std::uint64_t source,
                        std::string_view payload) {
    const RasterCacheHeader header = headerFor(kind, width, height, source, payload);
    std::string entry(bytesOf(header));
    entry.append(payload);
    return entry;
}

// Writes the parts one after another, in pieces of at most `piece` bytes counted from the file's start;
// false on any failure.
bool writeInPieces(int descriptor, std::string_view first, std::string_view second, std::size_t piece) {
    const std::size_t total = first.size() + second.size();
    std::size_t at = 0;
    while (at < total) {
        const std::size_t end = std::min(total, (at / piece + 1) * piece);
        iovec parts[2];
        int count = 0;
        for (const auto& [part, offset] :
             {std::pair{first, std::size_t{0}}, std::pair{second, first.size()}}) {
            const std::size_t from = std::max(at, offset), to = std::min(end, offset + part.size());
            if (from < to) {
                parts[count++] = {const_cast<char*>(part.data() + (from - offset)), to - from};
            }
        }
        const ssize_t written = ::writev(descriptor, parts, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        at += static_cast<std::size_t>(written);
    }
    return true;
}

// Whether a header read from an entry is that of the entry wanted.
bool headerMatches(const RasterCacheHeader& header, std::uint32_t kind, int width, int height,
                   std::uint64_t source) {
    return header.magic == rasterCacheMagic && header.version == rasterCacheVersion && header.kind == kind &&
           header.width == static_cast<std::uint32_t>(width) &&
           header.height == static_cast<std::uint32_t>(height) && header.reserved == 0 &&
           header.source == source;
}

// The payload of a sound entry of that kind and key, or nothing.
std::optional<std::string_view> decodeEntry(std::string_view entry, std::uint32_t kind, int width, int height,
                                            std::uint64_t source, std::size_t payloadBytes) {
    RasterCacheHeader header;
    if (entry.size() != sizeof header + payloadBytes) {
        return std::nullopt;
    }
    std::memcpy(&header, entry.data(), sizeof header);
    const auto payload = entry.substr(sizeof header);
    if (!headerMatches(header, kind, width, height, source) ||
        RasterCache::hashOf(payload) != header.checksum) {
        return std::nullopt;
    }
    return payload;
}

// Reads exactly `bytes` bytes, or fails.
bool readExactly(std::FILE* file, void* into, std::size_t bytes) {
    return std::fread(into, 1, bytes, file) == bytes;
}

std::string hexKey(std::uint64_t source) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(source));
    return text;
}

std::size_t pixelBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

} // namespace

RasterCache::RasterCache(std::filesystem::path directory, std::uintmax_t capacityBytes)
    : directory_(std::move(directory)), capacity_(capacityBytes) {}

std::shared_ptr<RasterCache> RasterCache::inCachesDirectory() {
    return std::make_shared<RasterCache>(platform::FileSystem::cachesDirectory() / "art");
}

std::uint64_t RasterCache::hashOf(std::string_view bytes) {
    // Eight bytes a step: a full-screen raster is checked in a fraction of a millisecond.
    std::uint64_t h = 0xcbf29ce484222325ull;
    constexpr std::uint64_t prime = 0x100000001b3ull;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        h = (h ^ word) * prime;
    }
    for (; at < bytes.size(); ++at) {
        h = (h ^ static_cast<unsigned char>(bytes[at])) * prime;
    }
    return h;
}

std::string RasterCache::encodeBitmap(std::uint64_t source, const Bitmap& bitmap) {
    return encodeEntry(pixelsEntry, bitmap.width(), bitmap.height(), source, bytesOf(bitmap));
}

std::optional<Bitmap> RasterCache::decodeBitmap(std::string_view entry, std::uint64_t source, int width,
                                                int height) {
    if (!validSide(width) || !validSide(height)) {
        return std::nullopt;
    }
    const auto payload = decodeEntry(entry, pixelsEntry, width, height, source, pixelBytes(width, height));
    if (!payload) {
        return std::nullopt;
    }
    Bitmap bitmap(width, height);
    std::memcpy(bitmap.data(), payload->data(), payload->size());
    return bitmap;
}

std::string RasterCache::encodeSize(std::uint64_t source, Size size) {
    const double values[2] = {size.width, size.height};
    return encodeEntry(sizeEntry, 0, 0, source, {reinterpret_cast<const char*>(values), sizeof values});
}

std::optional<Size> RasterCache::decodeSize(std::string_view entry, std::uint64_t source) {
    double values[2];
    const auto payload = decodeEntry(entry, sizeEntry, 0, 0, source, sizeof values);
    if (!payload) {
        return std::nullopt;
    }
    std::memcpy(values, payload->data(), sizeof values);
    for (const double value : values) {
        if (!std::isfinite(value) || value <= 0 || value > largestNaturalSide) {
            return std::nullopt;
        }
    }
    return Size{values[0], values[1]};
}

bool RasterCache::holdsNothing() const {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(directory_, error), end; !error && entry != end;
         entry.increment(error)) {
        // Temporary files left by a write cut short are no entries.
        if (entry->path().filename().string().front() != '.') {
            return false;
        }
    }
    return true;
}

std::filesystem::path RasterCache::bitmapPath(std::uint64_t source, int width, int height) const {
    return directory_ / (hexKey(source) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".px");
}

std::optional<Bitmap> RasterCache::bitmap(std::uint64_t source, int width, int height) const {
    return mapped(source, width, height, true);
}

std::optional<Bitmap> RasterCache::mapped(std::uint64_t source, int width, int height, bool check) const {
    if (!validSide(width) || !validSide(height)) {
        return std::nullopt;
    }
    // Checked as decodeBitmap checks, but the pixels stay in the file's mapping: read into fresh memory, a
    // full-screen picture cost the first frame about 3 ms a megabyte in page faults on this machine kind.
    // Entries are replaced by rename and trimmed by removal, both of which leave a mapped file whole.
    const std::size_t expected = sizeof(RasterCacheHeader) + pixelBytes(width, height);
    std::shared_ptr<platform::MappedFile> file =
        platform::MappedFile::open(bitmapPath(source, width, height), expected);
    if (!file || file->size() != expected) {
        return std::nullopt;
    }
    RasterCacheHeader header;
    std::memcpy(&header, file->data(), sizeof header);
    if (!headerMatches(header, pixelsEntry, width, height, source)) {
        return std::nullopt;
    }
    if (check) {
        if (hashOf({reinterpret_cast<const char*>(file->data() + sizeof header),
                    pixelBytes(width, height)}) != header.checksum) {
            return std::nullopt;
        }
        // The check read every row; only the rows drawn need to stay resident (a map's art is mostly off
        // screen).
        file->dropResidentPages();
    }
    return Bitmap::mapped(std::move(file), sizeof header, width, height);
}

bool RasterCache::holdsBitmap(std::uint64_t source, int width, int height) const {
    std::error_code error;
    return validSide(width) && validSide(height) &&
           std::filesystem::file_size(bitmapPath(source, width, height), error) ==
               sizeof(RasterCacheHeader) + pixelBytes(width, height) &&
           !error;
}

bool RasterCache::storeBitmap(std::uint64_t source, const Bitmap& bitmap) {
    if (!validSide(bitmap.width()) || !validSide(bitmap.height())) {
        return false;
    }
    // Header and pixels go to the file as they are: no screenful copied into an entry first.
    const RasterCacheHeader header =
        headerFor(pixelsEntry, bitmap.width(), bitmap.height(), source, bytesOf(bitmap));
    return write(bitmapPath(source, bitmap.width(), bitmap.height()), bytesOf(header), bytesOf(bitmap));
}

std::optional<Bitmap> RasterCache::keep(std::uint64_t source, const Bitmap& bitmap) {
    // Just written whole, the file holds these very pixels: they are not read through to check them again.
    if (!storeBitmap(source, bitmap)) {
        return std::nullopt;
    }
    return mapped(source, bitmap.width(), bitmap.height(), false);
}

std::optional<Size> RasterCache::size(std::uint64_t source) const {
    const auto entry = read(directory_ / (hexKey(source) + ".size"), sizeof(RasterCacheHeader) + 16);
    return entry ? decodeSize(*entry, source) : std::nullopt;
}

void RasterCache::storeSize(std::uint64_t source, Size size) {
    write(directory_ / (hexKey(source) + ".size"), encodeSize(source, size), {});
}

std::optional<std::string> RasterCache::read(const std::filesystem::path& path,
                                             std::uintmax_t exactBytes) const {
    std::error_code error;
    if (std::filesystem::file_size(path, error) != exactBytes || error) {
        return std::nullopt;
    }
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) {
        return std::nullopt;
    }
    std::string entry(exactBytes, '\0');
    const bool whole = readExactly(file, entry.data(), entry.size()) && std::fgetc(file) == EOF;
    std::fclose(file);
    return whole ? std::optional(std::move(entry)) : std::nullopt;
}

bool RasterCache::write(const std::filesystem::path& path, std::string_view header,
                        std::string_view payload) {
    // A cache needs no flush to the disk: an entry torn by a crash fails its checksum and is made again.
    std::lock_guard lock(mutex_);
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error) {
        return false;
    }
    std::random_device random;
    const auto temporary = directory_ / ("." + path.filename().string() + ".tmp-" +
                                         std::to_string(::getpid()) + "-" + std::to_string(random()));
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return false;
    }
    // In pieces: the page cache keeps a file in blocks as large as the writes that made it, and a mapping
    // takes in a whole block when any byte of it is read, so art written at once would later count in full
    // against every process that draws a few of its rows.
    constexpr std::size_t piece = 64 * 1024;
    const bool written = writeInPieces(descriptor, header, payload, piece);
    if (::close(descriptor) != 0 || !written) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    writtenSinceTrim_ += header.size() + payload.size();
    if (!trimmed_ || writtenSinceTrim_ > capacity_ / 4) {
        trim();
    }
    return true;
}

void RasterCache::trim() {
    trimmed_ = true;
    writtenSinceTrim_ = 0;
    struct Found {
        std::filesystem::path path;
        std::filesystem::file_time_type written;
        std::uintmax_t bytes;
    };
    std::vector<Found> entries;
    std::uintmax_t total = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory_, error), end; !error && it != end;
         it.increment(error)) {
        if (entries.size() >= rasterCacheMostFiles) {
            return;
        }
        const auto extension = it->path().extension();
        if ((extension != ".px" && extension != ".size") || !it->is_regular_file(error)) {
            continue;
        }
        Found found{it->path(), it->last_write_time(error), it->file_size(error)};
        if (!error) {
            total += found.bytes;
            entries.push_back(std::move(found));
        }
        error.clear();
    }
    if (total <= capacity_) {
        return;
    }
    // Down to three quarters, so that the next few stores do not each measure the folder again.
    std::sort(entries.begin(), entries.end(),
              [](const Found& a, const Found& b) { return a.written < b.written; });
    for (const auto& entry : entries) {
        if (total <= capacity_ / 4 * 3) {
            break;
        }
        if (std::filesystem::remove(entry.path, error)) {
            total -= entry.bytes;
        }
    }
}

} // namespace ui
