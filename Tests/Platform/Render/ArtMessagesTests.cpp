/*
 * Checks the bytes in which an art request goes out and its answer comes back, with no process
 * started: messages are encoded to a string and read back through a reader over that string. An
 * answer is read against the request it belongs to, so the same bytes can be sound for a drawing
 * and refused for a measuring. The tests cover the round trip, answers damaged by patching header
 * fields at fixed offsets, requests outside the bounds, and texts cut to the limit.
 */
#include "Platform/Render/ArtAnswer.hpp"
#include "Platform/Render/ArtRequest.hpp"
#include "Platform/Render/RasterCache.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace ui {
namespace {

// Reads from the bytes given, as the helper's output would be read.
ArtReader readerOf(const std::string& bytes, std::size_t& offset) {
    // Both are captured by reference, so the string and the offset must outlive the reader. A
    // short read returns false and leaves the offset where it was.
    return [&bytes, &offset](void* into, std::size_t size) {
        // The offset never passes the end of the bytes, so this unsigned subtraction cannot wrap.
        if (bytes.size() - offset < size) {
            return false;
        }
        std::memcpy(into, bytes.data() + offset, size);
        offset += size;
        return true;
    };
}

std::optional<ArtAnswer> readAnswer(const std::string& bytes, const ArtRequest& asked, std::string& problem) {
    std::size_t offset = 0;
    auto answer = ArtAnswer::read(readerOf(bytes, offset), asked, problem);
    // The offset is checked only on success, as the reading of a refused answer may stop at any
    // point.
    if (answer) {
        EXPECT_EQ(offset, bytes.size()) << "the whole answer is read, and no more";
    }
    return answer;
}

const auto measuring = ArtRequest::measuring("<svg/>");
// A drawing of 3 by 2 pixels, so the pixel answers below carry six values.
const auto drawing = ArtRequest::drawing("<svg/>", 3, 2, {1.5, 0.5});

TEST(ArtMessages, RequestsAndAnswersReadBackAsWritten) {
    for (const auto& request : {measuring, drawing}) {
        const auto bytes = request.encode();
        std::size_t offset = 0;
        std::string problem;
        EXPECT_EQ(ArtRequest::read(readerOf(bytes, offset), problem), request);
        EXPECT_EQ(offset, bytes.size());
    }
    const struct {
        ArtAnswer answer;
        const ArtRequest& asked;
    } cases[] = {
        {{ArtAnswer::NaturalSize{Size{24, 0.5}}}, measuring},
        {{ArtAnswer::NaturalSize{}}, measuring},
        {{ArtAnswer::Pixels{3, 2, {0xff000000, 0x80ff0000, 0, 1, 2, 0xffffffff}, ""}}, drawing},
        {{ArtAnswer::Pixels{3, 2, {0, 0, 0, 0, 0, 0xff00ff00}, "a fault half-way"}}, drawing},
        {{ArtAnswer::Refusal{"not an SVG document"}}, measuring},
        {{ArtAnswer::Refusal{"cannot make a surface"}}, drawing},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_EQ(readAnswer(c.answer.encode(), c.asked, problem), c.answer) << problem;
    }
}

TEST(ArtMessages, UnsoundAnswersAreRefused) {
    // Fields of the 40-byte header: magic 0, kind 4, width 8, height 12, natural size 16 and 24, text
    // length 32, reserved 36.
    const auto patched = [](std::string bytes, std::size_t at, auto value) {
        // The type of the value sets how many bytes are overwritten, so callers spell out a 32-bit
        // integer or a double to match the field. The string is taken by value, which leaves the
        // sound original as it was.
        std::memcpy(bytes.data() + at, &value, sizeof value);
        return bytes;
    };
    const auto size = ArtAnswer{ArtAnswer::NaturalSize{Size{10, 20}}}.encode();
    const auto pixels =
        ArtAnswer{ArtAnswer::Pixels{3, 2, std::vector<std::uint32_t>(6, 0xff123456), ""}}.encode();
    const auto refusal = ArtAnswer{ArtAnswer::Refusal{"no"}}.encode();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The refusal already holds the two bytes of "no", so longestText - 1 more make up the stated
    // length. With all the bytes present, it is the limit and not a short read that is tested.
    const std::string tooLongText = [&] {
        auto bytes = patched(refusal, 32, std::uint32_t{ArtAnswer::longestText + 1});
        return bytes + std::string(ArtAnswer::longestText + 1 - 2, 'x');
    }();
    // A width patched to 0.0 leaves 0 by 20, which is refused although 0 by 0 reads back in the
    // test above. 0 by -0.0 is refused too, and as -0.0 == 0.0, a plain comparison with zero would
    // not catch it. The refusal is 40 + 2 bytes long, so cutting it to 41 loses one byte of its
    // text.
    const struct {
        const char* what;
        std::string bytes;
        const ArtRequest& asked;
    } cases[] = {
        {"nothing", "", measuring},
        {"a header cut short", size.substr(0, 39), measuring},
        {"another magic", patched(size, 0, std::uint32_t{0x61445751}), measuring},
        {"an unknown kind", patched(size, 4, std::uint32_t{9}), measuring},
        {"reserved bits set", patched(refusal, 36, std::uint32_t{1}), measuring},
        {"a size to a drawing", size, drawing},
        {"pixels to a measuring", pixels, measuring},
        {"too wide", patched(pixels, 8, std::int32_t{4}), drawing},
        {"too short", patched(pixels, 12, std::int32_t{1}), drawing},
        {"pixels cut short", pixels.substr(0, pixels.size() - 1), drawing},
        {"a size with pixels", patched(size, 8, std::int32_t{3}), measuring},
        {"a size with a text", patched(size, 32, std::uint32_t{1}) + "x", measuring},
        {"a not-a-number size", patched(size, 16, nan), measuring},
        {"an endless size", patched(size, 24, std::numeric_limits<double>::infinity()), measuring},
        {"a negative size", patched(size, 16, -10.0), measuring},
        {"half a size", patched(size, 16, 0.0), measuring},
        {"a negative zero size", patched(patched(size, 16, 0.0), 24, -0.0), measuring},
        {"a size beyond the cache's", patched(size, 16, RasterCache::largestNaturalSide * 2), measuring},
        {"a refusal with a size", patched(refusal, 16, 1.0), drawing},
        {"a text beyond the limit", tooLongText, measuring},
        {"a text cut short", refusal.substr(0, 41), measuring},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(readAnswer(c.bytes, c.asked, problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
    }
}

TEST(ArtMessages, OnlyRequestsInBoundsAreSentOrServed) {
    const auto drawingAt = [](int width, int height, Size viewport) {
        return ArtRequest::drawing("<svg/>", width, height, viewport);
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ArtRequest outOfBounds[] = {
        drawingAt(0, 10, {1, 1}),
        drawingAt(10, -1, {1, 1}),
        drawingAt(RasterCache::maximumSide + 1, 10, {1, 1}),
        drawingAt(10, 10, {0, 1}),
        drawingAt(10, 10, {1, nan}),
        ArtRequest{ArtRequest::Kind::measure, "<svg/>", 1, 1, {}},
        ArtRequest{ArtRequest::Kind{7}, "<svg/>", 0, 0, {}},
        ArtRequest::measuring(std::string(ArtRequest::largestSvg + 1, ' ')),
    };
    // The largest side itself is allowed, and the viewport need not have the proportions of the
    // picture.
    EXPECT_TRUE(drawingAt(RasterCache::maximumSide, 1, {1e-3, 1e6}).isSendable());
    for (const auto& request : outOfBounds) {
        EXPECT_FALSE(request.isSendable()) << request.width << "x" << request.height;
        // The helper refuses them too, and so refuses to answer them.
        const auto bytes = request.encode();
        std::size_t offset = 0;
        std::string problem;
        EXPECT_FALSE(ArtRequest::read(readerOf(bytes, offset), problem));
        EXPECT_FALSE(problem.empty());
        // This answer is sound in itself; it is turned down because the request it is read against
        // is out of bounds.
        EXPECT_FALSE(readAnswer(ArtAnswer{ArtAnswer::Refusal{"no"}}.encode(), request, problem));
    }
}

TEST(ArtMessages, TextsAreCutToTheLimitWhenWritten) {
    // Twice the limit goes in and exactly longestText characters come back. Written uncut, the
    // answer would be refused by the reader for its length.
    const ArtAnswer longWinded{ArtAnswer::Refusal{std::string(ArtAnswer::longestText * 2, 'e')}};
    std::string problem;
    const auto read = readAnswer(longWinded.encode(), measuring, problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(std::get<ArtAnswer::Refusal>(read->value).error, std::string(ArtAnswer::longestText, 'e'));
}

} // namespace
} // namespace ui
