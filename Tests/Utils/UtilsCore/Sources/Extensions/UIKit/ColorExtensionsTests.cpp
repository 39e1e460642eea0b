/*
 * Checks colour parsing, formatting, mixing, comparison and conversion, and then the images made
 * from a colour. The parsing tests wrap each row in a scoped error tracker, because a malformed
 * hex text must be reported while malformed components must fail silently. Written texts are also
 * read back, which ties each formatter to its parser. The image tests rasterize the result and
 * probe single pixels for full or no coverage.
 */
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ColorExtensions.hpp"

#include "Tests/Support/Utils/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using ui::Color;

// Compares presence first, then each channel within 1e-12. The ASSERT leaves just this helper, so
// a failing row doesn't stop the caller's loop.
void expectColor(const std::optional<Color>& actual, const std::optional<Color>& expected,
                 const std::string& what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    // Both are empty here; going on would dereference an empty optional.
    if (!expected) {
        return;
    }
    EXPECT_NEAR(actual->red, expected->red, 1e-12) << what;
    EXPECT_NEAR(actual->green, expected->green, 1e-12) << what;
    EXPECT_NEAR(actual->blue, expected->blue, 1e-12) << what;
    EXPECT_NEAR(actual->alpha, expected->alpha, 1e-12) << what;
}

TEST(ColorExtensionsTests, InitHexReadsSixOrEightCharactersAndReportsOtherLengths) {
    const auto b = [](int value) { return value / 255.0; };
    // After trimming and dropping one leading "#", 6 or 8 characters must remain. Reading stops at
    // the first character that isn't a hex digit, and what was read fills the lowest bytes:
    // "12ZZZZ" gives 0x12, which is blue. "0XFF8000" has eight characters, but its prefix is
    // skipped, so the value 0x00FF8000 has red 0, green 1 and alpha 0.
    const struct {
        std::string text;
        std::optional<Color> color;
    } cases[] = {
        {"#FF8000", Color{1, b(128), 0, 1}},
        {" ff800080 \n", Color{1, b(128), 0, b(128)}},
        {"\t#12345678", Color{b(0x12), b(0x34), b(0x56), b(0x78)}},
        {"abcdef", Color{b(0xAB), b(0xCD), b(0xEF), 1}},
        // The length counts characters, not the digits read.
        {"#GGGGGG", Color{0, 0, 0, 1}},
        {"12ZZZZ", Color{0, 0, b(0x12), 1}},
        {"0XFF8000", Color{0, 1, b(0x80), 0}},
        {"FFF", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"##FF8000", std::nullopt},
        {"FF8000FF00", std::nullopt},
        {"FF 800", Color{0, 0, b(0xFF), 1}},
    };
    for (const auto& c : cases) {
        // A new tracker for each row keeps one row's report out of the next row's check.
        testing::ScopedErrorTracker errors;
        expectColor(color::initHex(c.text), c.color, c.text);
        // A rejected text gives exactly one report. Texts of the right length give none, even with
        // no hex digit in them.
        EXPECT_EQ(errors.domains(), c.color ? std::vector<std::string>{}
                                            : std::vector<std::string>{"[Assertion]: Incorrect Hex Format"})
            << c.text;
    }
}

TEST(ColorExtensionsTests, HexStringCutsComponentsTowardZeroAndAddsAlphaOnlyWhenTranslucent) {
    // Components are cut, not rounded: 0.5 × 255 = 127.5 gives 7F, 0.999 × 255 = 254.7 gives FE,
    // and 0.0039 × 255 = 0.99 gives 00. Alpha is written when it is below 1, so clear black has
    // eight digits. NaN is written as 00.
    const struct {
        Color color;
        std::string text;
    } cases[] = {
        {{1, 0.5, 0, 1}, "FF7F00"},
        {{1, 0.5, 0, 0.5}, "FF7F007F"},
        {{0, 0, 0, 0}, "00000000"},
        {{1, 1, 1, 1}, "FFFFFF"},
        {{0.999, 0.004, 0.0039, 1}, "FE0100"},
        // Components outside 0…1 are held to it, so the layout keeps two digits each.
        {{1.5, -0.2, std::nan(""), 2}, "FF0000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(color::hexString(c.color), c.text) << c.text;
    }
    // Reading divides by 255 and writing multiplies back and cuts, so a product just below a whole
    // number would lose a step. An eight-digit text ending in FF would not fit here, as opaque
    // colours are written with six.
    for (const auto text : {"12345678", "ABCDEF", "00FF7F80"}) {
        EXPECT_EQ(color::hexString(*color::initHex(text)), text);
    }
}

TEST(ColorExtensionsTests, BrightnessWeighsTheChannelsAndLightMeansAboveOneHalf) {
    // The weights are 0.299, 0.587 and 0.114, which add up to 1. Alpha plays no part: blue at
    // alpha 0.1 still has 0.114. A brightness of exactly 0.5 is not light.
    const struct {
        Color color;
        double brightness;
        bool light;
    } cases[] = {
        {Color::whiteColor(), 1, true},   {Color::black(), 0, false},     {{0, 1, 0, 1}, 0.587, true},
        {{1, 0, 0, 1}, 0.299, false},     {{0, 0, 1, 0.1}, 0.114, false}, {Color::white(0.5), 0.5, false},
        {Color::white(0.51), 0.51, true},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(color::brightness(c.color), c.brightness, 1e-12) << c.brightness;
        EXPECT_EQ(color::isLight(c.color), c.light) << c.brightness;
    }
}

TEST(ColorExtensionsTests, InitComponentsNeedsThreeOrFourValuesWithinRangeFromEveryPiece) {
    // Spaces and tabs around a piece are trimmed, a line end is not. Two separators in a row make
    // an empty piece, which fails the whole text, as does an empty separator. In "1 x 0 0.5" three
    // good values would remain if the bad piece were dropped, so this row shows that it isn't.
    const struct {
        std::string text;
        std::string separator;
        std::optional<Color> color;
    } cases[] = {
        {"1 0.5 0", " ", Color{1, 0.5, 0, 1}},
        {"1 0.5 0 0.25", " ", Color{1, 0.5, 0, 0.25}},
        {"1 , 0 , 0", ",", Color{1, 0, 0, 1}},
        {"\t1,\t0 ,0,1 ", ",", Color{1, 0, 0, 1}},
        {"1e-1; +0.5; .25", ";", Color{0.1, 0.5, 0.25, 1}},
        {"1 0.5", " ", std::nullopt},
        {"1 0 0 0 0", " ", std::nullopt},
        {"1 x 0 0.5", " ", std::nullopt},
        {"1.5 0 0", " ", std::nullopt},
        {"-0.1 0 0", " ", std::nullopt},
        {"nan 0 0", " ", std::nullopt},
        {"1  0 0", " ", std::nullopt},
        {"1,0\n,0", ",", std::nullopt},
        {"1 0 0", "", std::nullopt},
    };
    for (const auto& c : cases) {
        testing::ScopedErrorTracker errors;
        expectColor(color::initComponents(c.text, c.separator), c.color, c.text);
        // Unlike initHex, a rejected text is not reported as an error.
        EXPECT_TRUE(errors.reports().empty()) << c.text;
    }
}

TEST(ColorExtensionsTests, ComponentsTextReadsBackToTheSameColour) {
    EXPECT_EQ(color::componentsText({1, 0, 0, 1}), "1.0 0.0 0.0 1.0");
    EXPECT_EQ(color::componentsText({0.5, 0.25, 0.125, 0.75}), "0.5 0.25 0.125 0.75");
    // Compared exactly, without a tolerance, so the text must carry enough digits to restore each
    // double, such as 1/3 and 1e-7.
    for (const Color c : {Color{1, 0, 0, 1}, Color{0.1, 0.2, 0.3, 0.4},
                          Color{1.0 / 3, 2.0 / 3, 1e-7, 0.999999}, Color::rgb255(0, 12, 36)}) {
        const auto text = color::componentsText(c);
        EXPECT_EQ(color::initComponents(text, " "), c) << text;
    }
}

TEST(ColorExtensionsTests, BlendingMixesEveryComponentAndExtrapolatesOutsideZeroToOne) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // The number is the first colour's share: own × share + other × (1 − share). White 0.5 against
    // black at 2 gives 0.5 × 2 − 0 = 1, with alpha 2 − 1 = 1. Lighter and darker mix with opaque
    // white and black, which is why darkening a clear colour raises its alpha to 0.5.
    const struct {
        std::string name;
        Color result;
        Color expected;
    } cases[] = {
        {"all own", color::blended(red, blue, 1), red},
        {"all other", color::blended(red, blue, 0), blue},
        {"half", color::blended(red, blue, 0.5), {0.5, 0, 0.5, 1}},
        {"alpha mixes too", color::blended(Color::clear(), red, 0.25), {0.75, 0, 0, 0.75}},
        {"beyond", color::blended(Color::white(0.5), Color::black(), 2), {1, 1, 1, 1}},
        {"lighter black", color::lighter(Color::black(), 0.75), {0.25, 0.25, 0.25, 1}},
        {"darker white", color::darker(Color::whiteColor(), 0.75), {0.75, 0.75, 0.75, 1}},
        {"darker raises alpha", color::darker({1, 1, 1, 0}, 0.5), {0.5, 0.5, 0.5, 0.5}},
    };
    for (const auto& c : cases) {
        expectColor(c.result, c.expected, c.name);
    }
}

TEST(ColorExtensionsTests, SimilarityIsStrictlyWithinTwiceTheTolerance) {
    const Color grey = Color::white(0.5);
    // The comparison is strict, so at zero tolerance a colour is not even similar to itself.
    EXPECT_FALSE(color::isSimilar(grey, grey, 0));
    EXPECT_TRUE(color::isSimilar(grey, grey, 0.001));
    EXPECT_FALSE(color::isSimilar(grey, std::nullopt, 100));
    // Distance 0.5 (only red differs): similar below a tolerance of 0.25, not at it.
    EXPECT_TRUE(color::isSimilar(grey, Color{1, 0.5, 0.5, 1}, 0.2501));
    EXPECT_FALSE(color::isSimilar(grey, Color{1, 0.5, 0.5, 1}, 0.25));
    // Alpha counts: distance √(4 × 0.25) = 1.
    EXPECT_FALSE(color::isSimilar(Color{0, 0, 0, 0}, Color{0.5, 0.5, 0.5, 0.5}, 0.5));
    EXPECT_TRUE(color::isSimilar(Color{0, 0, 0, 0}, Color{0.5, 0.5, 0.5, 0.5}, 0.5001));
}

TEST(ColorExtensionsTests, HsbaGoesRoundTheWheel) {
    // Hue is a fraction of a full turn, so magenta at 300° is 5/6. Saturation is the channel
    // spread over the largest channel: (0.5 − 0.25) / 0.5 = 0.5. Greys have hue and saturation 0,
    // and so does black, where that division would be by zero.
    const struct {
        Color color;
        color::Hsba expected;
    } cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1, 1}},
        {{0, 1, 0, 0.5}, {1.0 / 3, 1, 1, 0.5}},
        {{0, 0, 1, 1}, {2.0 / 3, 1, 1, 1}},
        {{1, 0, 1, 1}, {5.0 / 6, 1, 1, 1}},
        {{0.5, 0.25, 0.25, 1}, {0, 0.5, 0.5, 1}},
        {Color::white(0.4), {0, 0, 0.4, 1}},
        {Color::black(), {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        const auto hsba = color::hsba(c.color);
        EXPECT_NEAR(hsba.hue, c.expected.hue, 1e-12);
        EXPECT_NEAR(hsba.saturation, c.expected.saturation, 1e-12);
        EXPECT_NEAR(hsba.brightness, c.expected.brightness, 1e-12);
        EXPECT_NEAR(hsba.alpha, c.expected.alpha, 1e-12);
    }
    EXPECT_EQ(color::rgba({0.1, 0.2, 0.3, 0.4}), (std::array<double, 4>{0.1, 0.2, 0.3, 0.4}));
}

// The alpha of an image's pixel, with the image drawn at two pixels per point.
double alphaAt(const ui::Image& image, ui::Point point) {
    const auto bitmap = image.raster().rasterize(static_cast<int>(image.size().width * 2),
                                                 static_cast<int>(image.size().height * 2));
    // Without a bitmap the answer is −1, which matches neither the 0 nor the 1 the checks expect.
    return bitmap ? bitmap->color(static_cast<int>(point.x * 2), static_cast<int>(point.y * 2)).alpha : -1;
}

TEST(ColorExtensionsTests, RoundedImagesAreClearOnlyOutsideTheirRoundedCorners) {
    const Color orange{1, 0.5, 0, 1};
    const ui::Size size{40, 20};
    const ui::Point topLeft{0.5, 0.5}, topRight{39.5, 0.5}, bottomLeft{0.5, 19.5}, bottomRight{39.5, 19.5};
    // With radius 10 the corner circle is centred at {10, 10}: {0.5, 0.5} lies about 13.4 away and
    // is clear, {3.5, 3.5} about 9.2 away and is filled. The elliptic corner is centred at {20,
    // 15}: for {30, 19.5} the sum is (10/20)² + (4.5/5)² = 1.06, just outside, while {15, 19.5}
    // lies left of the curve.
    const struct {
        std::string name;
        std::shared_ptr<const ui::Image> image;
        std::vector<ui::Point> clear;
        std::vector<ui::Point> filled;
    } cases[] = {
        {"all corners",
         color::roundedImage(orange, size, 10),
         {topLeft, topRight, bottomLeft, bottomRight},
         {{20, 0.5}, {0.5, 10}, {39.5, 10}, {20, 19.5}, {10, 10}, {3.5, 3.5}}},
        {"top corners",
         color::imageRounding(orange, size, ui::topLeftCorner | ui::topRightCorner, {10, 10}),
         {topLeft, topRight},
         {bottomLeft, bottomRight, {20, 0.5}}},
        {"one corner, elliptic",
         color::imageRounding(orange, size, ui::bottomRightCorner, {20, 5}),
         {bottomRight, {30, 19.5}},
         {topLeft, topRight, bottomLeft, {15, 19.5}}},
        {"no radius", color::roundedImage(orange, size, 0), {}, {topLeft, topRight, bottomLeft, bottomRight}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.image) << c.name;
        EXPECT_EQ(c.image->size(), size) << c.name;
        for (const auto p : c.clear) {
            EXPECT_EQ(alphaAt(*c.image, p), 0) << c.name << " at " << p.x << "," << p.y;
        }
        for (const auto p : c.filled) {
            EXPECT_EQ(alphaAt(*c.image, p), 1) << c.name << " at " << p.x << "," << p.y;
        }
    }
    const auto pixel = color::image(orange);
    ASSERT_TRUE(pixel);
    EXPECT_EQ(pixel->size(), (ui::Size{1, 1}));
    const auto bitmap = pixel->raster().rasterize(1, 1);
    ASSERT_TRUE(bitmap);
    // The tolerance leaves room for a channel rounded to one of 255 steps, about 0.004 apart.
    EXPECT_NEAR(bitmap->color(0, 0).green, 0.5, 0.01);
}

TEST(ColorExtensionsTests, AnImageOfNoSizeIsEmptyNotMissing) {
    // Zero, negative and NaN sides all lead to an image object of zero size. Callers get something
    // to ask for a size, but rasterizing it gives no bitmap.
    for (const ui::Size size : {ui::Size{0, 10}, ui::Size{10, -1}, ui::Size{std::nan(""), 4}}) {
        const auto image = color::roundedImage(Color::black(), size, 2);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), (ui::Size{}));
        EXPECT_EQ(image->raster().rasterize(4, 4), nullptr);
    }
}

} // namespace
} // namespace pellwyn
