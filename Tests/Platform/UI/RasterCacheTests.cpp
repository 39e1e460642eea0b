/*
 * Checks RasterCache at three levels: the encoded entry bytes, the folder of files the cache
 * writes, and SVG images that draw through it. Each folder test works in a fresh CacheFolder,
 * stores known pixels from sample(), then alters, replaces or deletes the files behind the cache's
 * back and asks again. A wrong, damaged or absent entry must read as a miss, and storing must make
 * it good. Image tests also install the cache through KeptRasters, declared after the folder so
 * that images let go of the cache before its files are removed. Two tests measure resident memory,
 * so what they read before measuring matters.
 */
#include "Platform/Render/RasterCache.hpp"
#include "Platform/UI/Image.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/ResidentMemory.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace ui {
namespace {

// A cache folder of its own per test, removed afterwards.
struct CacheFolder {
    // The test's name and the process id keep tests that run at the same time out of each other's
    // files.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("pellwyn-raster-cache-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(::getpid()));
    // Clears what a run that ended early may have left under the same name. The folder is not
    // created here, so a test starts without one and creates it when it needs files in place
    // first.
    CacheFolder() { std::filesystem::remove_all(root); }
    ~CacheFolder() { std::filesystem::remove_all(root); }
};

// SVG art keeps its rasters in the cache while the test runs, and nowhere after it.
struct KeptRasters {
    // The setting belongs to Image as a whole, not to one image, so it must be undone before the
    // next test.
    explicit KeptRasters(std::shared_ptr<RasterCache> cache) { Image::keepRastersIn(std::move(cache)); }
    ~KeptRasters() { Image::keepRastersIn(nullptr); }
};

Bitmap sample(int width, int height) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Position decides the value, so a swapped or shifted pixel shows: (2, 1) gives
            // 0x80000051. Even at 512 × 2048 the sum stays at 22487, far below the alpha byte.
            bitmap.setArgb(x, y, 0x80000000u | static_cast<std::uint32_t>(x * 40 + y));
        }
    }
    return bitmap;
}

bool samePixels(const Bitmap& a, const Bitmap& b) {
    // The sizes are compared first, so memcmp never runs over two buffers of different length.
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), a.byteSize()) == 0;
}

// Lists the folder itself, hidden files included, in no particular order. It throws if the folder
// is missing. Since the paths are gathered first, callers may delete files while looping over the
// result.
std::vector<std::filesystem::path> entries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        found.push_back(entry.path());
    }
    return found;
}

TEST(RasterCacheTest, AnEntryReadsBackOnlyWhenWholeAndForItsOwnKey) {
    const std::uint64_t source = 0x1234;
    const Bitmap bitmap = sample(3, 2);
    const std::string entry = RasterCache::encodeBitmap(source, bitmap);
    const auto decoded = RasterCache::decodeBitmap(entry, source, 3, 2);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(samePixels(*decoded, bitmap));

    // The defaults are the request that matches the entry, so a case changes either the bytes or
    // the request and fails for that one reason.
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        std::uint64_t source = 0x1234;
        int width = 3;
        int height = 2;
    };
    // Builds a damage step that inverts the lowest bit of one byte. The length stays the same, so
    // a length check alone cannot catch it.
    const auto flip = [](std::size_t at) { return [at](std::string& e) { e[at] ^= 0x01; }; };
    // The 2 × 3 request has as many pixels as the stored 3 × 2, so it must be refused by its sides
    // and not by its byte count.
    const Case cases[] = {
        {"cut short", [](std::string& e) { e.pop_back(); }},
        {"a byte too many", [](std::string& e) { e.push_back('\0'); }},
        {"empty", [](std::string& e) { e.clear(); }},
        {"another magic", flip(0)},
        {"another version", flip(4)},
        {"a size record", flip(8)},
        {"a changed header size", flip(12)},
        {"a reserved field set", flip(20)},
        {"a changed pixel", flip(40 + 9)},
        {"a changed checksum", flip(32)},
        {"asked for another source", [](std::string&) {}, 0x1235},
        {"asked for another size", [](std::string&) {}, 0x1234, 2, 3},
        {"asked for no size", [](std::string&) {}, 0x1234, 0, 2},
        {"asked for too large a size", [](std::string&) {}, 0x1234, RasterCache::maximumSide + 1, 2},
    };
    for (const auto& c : cases) {
        // Damage works in place, so each case starts from its own copy of the sound entry.
        std::string damaged = entry;
        c.damage(damaged);
        EXPECT_FALSE(RasterCache::decodeBitmap(damaged, c.source, c.width, c.height)) << c.what;
    }
}

TEST(RasterCacheTest, ASizeRecordHoldsOnlyAPlausibleSize) {
    EXPECT_EQ(RasterCache::decodeSize(RasterCache::encodeSize(7, {24.5, 12}), 7), (Size{24.5, 12}));
    EXPECT_FALSE(RasterCache::decodeSize(RasterCache::encodeSize(7, {24.5, 12}), 8));
    // Four pixels take 16 bytes, as many as two doubles, so length is a poor way to tell a bitmap
    // from a size record.
    EXPECT_FALSE(RasterCache::decodeSize(RasterCache::encodeBitmap(7, sample(1, 4)), 7));
    // Encoding accepts these values, and decoding must refuse them. NaN needs care because every
    // ordered comparison with it is false, and 1e9 is finite but still too large.
    for (const Size bad : {Size{0, 12}, Size{-3, 12}, Size{12, std::numeric_limits<double>::quiet_NaN()},
                           Size{std::numeric_limits<double>::infinity(), 1}, Size{1e9, 1}}) {
        EXPECT_FALSE(RasterCache::decodeSize(RasterCache::encodeSize(7, bad), 7)) << bad.width;
    }
}

TEST(RasterCacheTest, HoldsNothingUntilAnEntryIsStored) {
    CacheFolder folder;
    const auto art = folder.root / "art";
    RasterCache cache(art);
    EXPECT_TRUE(cache.holdsNothing()) << "no folder yet";
    std::filesystem::create_directories(art);
    // The stream is a temporary, closed at the end of the statement, so the partial file is on
    // disk before the next check.
    std::ofstream(art / ".0000000000000001.size.tmp-12-34") << "cut short";
    EXPECT_TRUE(cache.holdsNothing()) << "a write cut short stores nothing";
    cache.storeSize(1, {6, 4});
    EXPECT_FALSE(cache.holdsNothing());
    // Removes the size record and the partial file, so that a bitmap is the only entry behind the
    // last check.
    for (const auto& path : entries(art)) {
        std::filesystem::remove(path);
    }
    cache.storeBitmap(1, sample(3, 2));
    EXPECT_FALSE(cache.holdsNothing());
}

TEST(RasterCacheTest, ADamagedFileIsMissingUntilStoredAgain) {
    CacheFolder folder;
    RasterCache cache(folder.root / "art");
    EXPECT_FALSE(cache.bitmap(1, 3, 2));
    EXPECT_FALSE(cache.holdsBitmap(1, 3, 2));
    cache.storeBitmap(1, sample(3, 2));
    cache.storeSize(1, {6, 4});
    // An assertion, because the next line dereferences the result.
    ASSERT_TRUE(cache.bitmap(1, 3, 2));
    EXPECT_TRUE(samePixels(*cache.bitmap(1, 3, 2), sample(3, 2)));
    EXPECT_TRUE(cache.holdsBitmap(1, 3, 2));
    EXPECT_EQ(cache.size(1), (Size{6, 4}));
    // Same source and same number of pixels, but the sides swapped: still a miss.
    EXPECT_FALSE(cache.bitmap(1, 2, 3));
    EXPECT_FALSE(cache.bitmap(2, 3, 2));

    // Every file spoilt in place: same length with a changed byte, or torn.
    for (const auto& path : entries(folder.root / "art")) {
        // Opening for both reading and writing keeps the contents, where writing alone would empty
        // the file. Only the last byte is then overwritten, so the length does not change.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(-1, std::ios::end);
        file.put('\x7f');
    }
    EXPECT_FALSE(cache.bitmap(1, 3, 2));
    EXPECT_FALSE(cache.size(1));
    // Which of the two files comes first is not fixed. Both are already spoilt, so both lookups
    // must miss whichever one is cut to 10 bytes.
    std::filesystem::resize_file(entries(folder.root / "art").front(), 10);
    EXPECT_FALSE(cache.bitmap(1, 3, 2));
    EXPECT_FALSE(cache.size(1));

    cache.storeBitmap(1, sample(3, 2));
    cache.storeSize(1, {6, 4});
    EXPECT_TRUE(cache.bitmap(1, 3, 2));
    EXPECT_EQ(cache.size(1), (Size{6, 4}));
    // One file for the pixels and one for the size. Storing again replaced the spoilt files and
    // added none beside them.
    EXPECT_EQ(entries(folder.root / "art").size(), 2u) << "no temporary file is left behind";
}

TEST(RasterCacheTest, PixelsReadBackStayThoseReadWhateverHappensToTheEntryOrTheirCopies) {
    CacheFolder folder;
    RasterCache cache(folder.root / "art");
    cache.storeBitmap(1, sample(3, 2));
    auto held = cache.bitmap(1, 3, 2);
    ASSERT_TRUE(held);

    // Writing into the pixels read changes neither the entry nor a copy made before.
    const Bitmap copy = *held;
    // The copy was taken before this write, so pixels shared between the two would show the green
    // here as well.
    held->setArgb(0, 0, 0xFF00FF00u);
    EXPECT_EQ(held->argb(0, 0), 0xFF00FF00u);
    EXPECT_TRUE(samePixels(copy, sample(3, 2)));
    EXPECT_TRUE(samePixels(*cache.bitmap(1, 3, 2), sample(3, 2)));

    // Moved or assigned, the pixels go along and the source is left empty.
    Bitmap moved = std::move(*held);
    EXPECT_EQ(moved.argb(0, 0), 0xFF00FF00u);
    EXPECT_TRUE(held->isEmpty());
    // Starts with a pixel of its own, so the assignment has to replace both size and contents.
    Bitmap assigned(1, 1);
    assigned = moved;
    // Written after the assignment: `assigned` must keep the sample's value at (1, 1), 0x80000029.
    moved.setArgb(1, 1, 0u);
    EXPECT_EQ(assigned.argb(0, 0), 0xFF00FF00u);
    EXPECT_EQ(assigned.argb(1, 1), sample(3, 2).argb(1, 1));

    // The entry replaced or trimmed away while its pixels are drawn: they stay as they were read.
    auto drawn = cache.bitmap(1, 3, 2);
    ASSERT_TRUE(drawn);
    // Differs from the stored picture in its last pixel only and has the same source and size, so
    // storing it replaces that entry.
    Bitmap other = sample(3, 2);
    other.setArgb(2, 1, 0x12345678u);
    cache.storeBitmap(1, other);
    EXPECT_TRUE(samePixels(*drawn, sample(3, 2)));
    EXPECT_TRUE(samePixels(*cache.bitmap(1, 3, 2), other));
    // On POSIX systems a deleted file's data lasts while it is open or mapped, so pixels held from
    // it can outlive its name. A new lookup goes by the name and misses.
    for (const auto& path : entries(folder.root / "art")) {
        std::filesystem::remove(path);
    }
    EXPECT_TRUE(samePixels(*drawn, sample(3, 2)));
    EXPECT_FALSE(cache.bitmap(1, 3, 2));
}

TEST(RasterCacheTest, PixelsReadBackOrKeptHoldMemoryOnlyForTheRowsRead) {
    // A tall picture of which a screenful is drawn, as the map's art is: found in the cache on a later
    // launch, or stored and kept from its file on the first.
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept" : "read back");
        CacheFolder folder;
        RasterCache cache(folder.root / "art");
        // 4 bytes a pixel makes 4096 kB in all, so the limit of an eighth below is 512 kB, while
        // one row takes 2 kB.
        constexpr int width = 512, height = 2048;
        std::optional<Bitmap> held;
        if (kept) {
            held = cache.keep(1, sample(width, height));
        } else {
            ASSERT_TRUE(cache.storeBitmap(1, sample(width, height)));
            held = cache.bitmap(1, width, height);
        }
        ASSERT_TRUE(held);
        const long whole = static_cast<long>(held->byteSize() / 1024);

        // Reads the middle row and nothing else before memory is measured. Comparing the whole
        // picture here would bring all of it in and defeat the limit below.
        int wrong = 0;
        for (int x = 0; x < width; ++x) {
            wrong +=
                held->argb(x, height / 2) != (0x80000000u | static_cast<std::uint32_t>(x * 40 + height / 2));
        }
        EXPECT_EQ(wrong, 0);
        const long resident = platform::testing::residentKilobytesOf(held->data());
        // A negative figure would slip under the upper limit, so it is ruled out first.
        EXPECT_GE(resident, 0);
        EXPECT_LE(resident, whole / 8) << "of " << whole << " kB";
        // And a later launch finds the entry sound.
        EXPECT_TRUE(cache.bitmap(1, width, height));
    }
}

TEST(RasterCacheTest, PixelsThatCannotBeStoredAreNotKept) {
    CacheFolder folder;
    // A file where the cache's folder should be.
    std::filesystem::create_directories(folder.root);
    // With a plain file at this path, no folder can be made there and no entry written.
    std::ofstream(folder.root / "art") << "not a folder";
    RasterCache cache(folder.root / "art");
    EXPECT_FALSE(cache.storeBitmap(1, sample(3, 2)));
    // Nothing comes back even though the pixels handed over were good, so a caller has to allow
    // for an empty result.
    EXPECT_FALSE(cache.keep(1, sample(3, 2)));
}

TEST(RasterCacheTest, TheOldestEntriesGoOnceTheCacheIsFull) {
    CacheFolder folder;
    const auto art = folder.root / "art";
    std::filesystem::create_directories(art);
    std::ofstream(art / "notes.txt") << "not ours";
    // Each entry of 16 × 16 pixels takes a little over 1 KiB; room for about four.
    RasterCache cache(art, 4500);
    const auto now = std::filesystem::file_time_type::clock::now();
    // Four entries hold 4096 bytes of pixels and fit in 4500. A fifth brings the pixels alone to
    // 5120, so storing it must push something out.
    for (std::uint64_t source = 1; source <= 4; ++source) {
        cache.storeBitmap(source, sample(16, 16));
    }
    // Written a minute apart, the first oldest.
    for (const auto& path : entries(art)) {
        const auto name = path.filename().string();
        if (path.extension() == ".px") {
            // A name begins with the source as 16 hex digits, so name[15] is the last of them:
            // source 1 becomes 9 minutes old and source 4 becomes 6. Files written in quick
            // succession could otherwise share a time and leave the oldest undecided.
            std::filesystem::last_write_time(path, now - std::chrono::minutes(10 - (name[15] - '0')));
        }
    }
    cache.storeBitmap(5, sample(16, 16));
    EXPECT_FALSE(cache.holdsBitmap(1, 16, 16));
    EXPECT_TRUE(cache.holdsBitmap(5, 16, 16));
    // Trimming leaves a file that is not an entry alone, though it lies in the same folder.
    EXPECT_TRUE(std::filesystem::exists(art / "notes.txt"));
    std::uintmax_t total = 0;
    for (const auto& path : entries(art)) {
        total += path.extension() == ".px" ? std::filesystem::file_size(path) : 0;
    }
    EXPECT_LE(total, 4500u);
}

TEST(RasterCacheTest, ArtComesFromTheCacheAndADamagedEntryIsDrawnAgain) {
    CacheFolder folder;
    auto cache = std::make_shared<RasterCache>(folder.root / "art");
    KeptRasters kept(cache);
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="12">)"
                            R"(<rect width="12" height="12" fill="#ff0000"/></svg>)";
    // The key comes from the document's text, so separate images made from the same text share
    // their entries.
    const auto hash = RasterCache::hashOf(svg);

    auto drawn = Image::fromSvg(svg)->raster().rasterize(48, 24);
    ASSERT_NE(drawn, nullptr);
    ASSERT_TRUE(cache->bitmap(hash, 48, 24));
    EXPECT_TRUE(samePixels(*cache->bitmap(hash, 48, 24), *drawn));
    // The document's own size, not the 48 × 24 pixels it was drawn at.
    EXPECT_EQ(cache->size(hash), (Size{24, 12}));

    // What the cache holds is what a later image shows: a marked entry shows through.
    Bitmap marked = *drawn;
    // The art is red at this corner, so green there can only have come from the stored entry.
    marked.setArgb(0, 0, 0xFF00FF00u);
    cache->storeBitmap(hash, marked);
    auto later = Image::fromSvg(svg);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->size(), (Size{24, 12}));
    EXPECT_EQ(later->raster().rasterize(48, 24)->argb(0, 0), 0xFF00FF00u);

    // A damaged entry is drawn again from the document, and repaired.
    for (const auto& path : entries(folder.root / "art")) {
        // Only pixel files are cut, from over 4608 bytes to 100. The size record stays whole.
        if (path.extension() == ".px") {
            std::filesystem::resize_file(path, 100);
        }
    }
    auto again = Image::fromSvg(svg)->raster().rasterize(48, 24);
    ASSERT_NE(again, nullptr);
    // Compared with the first drawing and not the marked one: the green pixel is gone, so the
    // picture came from the document again.
    EXPECT_TRUE(samePixels(*again, *drawn));
    EXPECT_TRUE(samePixels(*cache->bitmap(hash, 48, 24), *drawn));

    // One image keeps the first two sizes it draws (those a next launch draws), not every size a
    // resize passes through; prepared sizes are drawn into the cache only, however many.
    const auto image = Image::fromSvg(svg);
    // Widths 20 and 22 use up this image's two kept sizes, so 24 is drawn but not stored. No
    // earlier step stored pixels at 24 × 12, so its absence means something.
    for (const int width : {20, 22, 24}) {
        ASSERT_NE(image->raster().rasterize(width, width / 2), nullptr);
    }
    EXPECT_TRUE(cache->holdsBitmap(hash, 20, 10));
    EXPECT_TRUE(cache->holdsBitmap(hash, 22, 11));
    EXPECT_FALSE(cache->holdsBitmap(hash, 24, 12));
    // The same image, with its two sizes already spent, so these entries show that preparing does
    // not count against them.
    for (const int width : {12, 14, 16}) {
        image->raster().prepare(width, width / 2);
        EXPECT_TRUE(cache->holdsBitmap(hash, width, width / 2)) << width;
    }
    // One pixel over the longest side the cache takes: preparing must pass over it without storing
    // anything.
    Image::fromSvg(svg)->raster().prepare(RasterCache::maximumSide + 1, 6);
    EXPECT_FALSE(cache->holdsBitmap(hash, RasterCache::maximumSide + 1, 6));
}

TEST(RasterCacheTest, ArtDrawnAndKeptIsHeldFromItsFileLikeArtFoundThere) {
    CacheFolder folder;
    auto cache = std::make_shared<RasterCache>(folder.root / "art");
    KeptRasters kept(cache);
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="64">)"
                            R"(<rect width="16" height="64" fill="#2040ff"/></svg>)";
    // The 16 × 64 art enlarged 32 times, 4096 kB of pixels. This is its first drawing, so no
    // earlier entry exists to be read back.
    constexpr int width = 512, height = 2048;
    const auto drawn = Image::fromSvg(svg)->raster().rasterize(width, height);
    ASSERT_NE(drawn, nullptr);
    // Reads a single pixel, which leaves nearly all of the picture untouched for the memory check
    // that follows.
    EXPECT_EQ(drawn->argb(width / 2, height / 2), 0xFF2040FFu);
    const long whole = static_cast<long>(drawn->byteSize() / 1024);
    EXPECT_LE(platform::testing::residentKilobytesOf(drawn->data()), whole / 8) << "of " << whole << " kB";
}

TEST(RasterCacheTest, BrokenArtIsNeitherCachedNorShown) {
    CacheFolder folder;
    auto cache = std::make_shared<RasterCache>(folder.root / "art");
    KeptRasters kept(cache);
    // Must exist before the first broken document is read, so that both reports are caught.
    platform::testing::CapturedReports reports;
    EXPECT_EQ(Image::fromSvg("<svg this is not"), nullptr);
    // Well-formed XML this time, but with no size and nothing to draw. It is refused like the
    // unreadable text above, with one report each.
    EXPECT_EQ(Image::fromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"), nullptr);
    EXPECT_EQ(reports.size(), 2u);
    // The folder may be absent or empty. Its existence is tested first because entries() throws on
    // a missing folder.
    EXPECT_FALSE(std::filesystem::exists(folder.root / "art") && !entries(folder.root / "art").empty());
}

} // namespace
} // namespace ui
