/*
 * Checks styled-text building and the two ways of shrinking its font: scaling to a target box, and
 * picking a whole size at which the longest word fits a width. Sizes come from FakeTextMeasurer,
 * whose results are proportional to the font size, so each expected value can be worked out by
 * hand. The fitting helpers read the font of the first character and return a new string. Text
 * without a font comes back from them unchanged.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/AttributedStringExtensions.hpp"

#include "Tests/Support/Utils/FakeTextMeasurer.hpp"

#include <gtest/gtest.h>

namespace pellwyn {
namespace {

using testing::FakeTextMeasurer;

const ui::Font montserrat = ui::Font::named("Montserrat-Bold", 16);

ui::AttributedString styled(const std::string& text, std::optional<ui::Font> font) {
    return makeAttributedString(text, font, ui::Color::black(), ui::TextAlignment::center, 2, 0);
}

TEST(AttributedStringExtensionsTests, MakeSetsStyleOnTheWholeTextAndOnlyTheGivenParts) {
    const auto bare =
        makeAttributedString(std::nullopt, std::nullopt, std::nullopt, ui::TextAlignment::right, 4, 1.5);
    // Missing text becomes an empty string, yet its paragraph style and kerning can still be read
    // back through firstAttributes.
    EXPECT_EQ(bare.string(), "");
    ui::TextAttributes expected;
    expected.paragraphStyle = ui::ParagraphStyle{ui::TextAlignment::right, 4};
    expected.kern = 1.5;
    EXPECT_EQ(firstAttributes(bare), expected);
    EXPECT_EQ(firstFont(bare), std::nullopt);

    const auto full =
        makeAttributedString("Wörd", montserrat, ui::Color::whiteColor(), ui::TextAlignment::left, 0, 0);
    ASSERT_EQ(full.runs().size(), 1u);
    // The run length counts characters: "ö" takes two bytes in UTF-8 but adds one here.
    EXPECT_EQ(full.runs()[0].length, 4u);
    EXPECT_EQ(full.runs()[0].attributes.font, montserrat);
    EXPECT_EQ(full.runs()[0].attributes.foregroundColor, ui::Color::whiteColor());
}

TEST(AttributedStringExtensionsTests, OnlyTheFirstCharacterCountsAndWithFontFlattens) {
    ui::TextAttributes first;
    first.font = montserrat;
    first.kern = 1;
    ui::TextAttributes second;
    second.font = ui::Font::system(30);
    // Each run is a start, a length and its attributes, so "ab" has the kerned 16-point font and
    // "cd" the 30-point one.
    const ui::AttributedString mixed("abcd", {{0, 2, first}, {2, 2, second}});
    EXPECT_EQ(firstFont(mixed), montserrat);

    const auto bigger = withFont(mixed, montserrat.withSize(40));
    // The first character's attributes, kerning included, now cover the whole text, and the second
    // run's are dropped.
    ASSERT_EQ(bigger.runs().size(), 1u);
    EXPECT_EQ(bigger.runs()[0].attributes.font, montserrat.withSize(40));
    EXPECT_EQ(bigger.runs()[0].attributes.kern, 1);
    EXPECT_EQ(bigger.string(), "abcd");
    EXPECT_EQ(mixed.runs().size(), 2u);
}

TEST(AttributedStringExtensionsTests, FittedScalesTheFontToTheTarget) {
    FakeTextMeasurer measurer;
    // 25 characters at 16 points: 200 × 20.
    const auto text = styled(std::string(25, 'x'), montserrat);
    EXPECT_EQ(boundingRect(text, measurer), ui::Rect::make(0, 0, 200, 20));
    // The smaller of the two ratios sets the scale: for 400 × 10 they are 400/200 = 2 and 10/20 =
    // 0.5, so 16 points become 8. A zero target width leaves the size at 16.
    const struct {
        ui::Size target;
        double pointSize;
    } cases[] = {{{100, 100}, 8}, {{400, 400}, 32}, {{400, 10}, 8}, {{0, 100}, 16}};
    for (const auto& c : cases) {
        EXPECT_EQ(firstFont(fitted(text, c.target, measurer))->pointSize, c.pointSize)
            << c.target.width << " × " << c.target.height;
    }
    const auto plain = styled("no font", std::nullopt);
    EXPECT_EQ(fitted(plain, {1, 1}, measurer), plain);
}

TEST(AttributedStringExtensionsTests, WordFittingSizeIsTheLargestThatFitsTheLongestWord) {
    FakeTextMeasurer measurer;
    // The longest word, "ccc", is 1.5 × the size wide.
    const auto text = styled("a bb ccc\nddd", montserrat.withSize(40.7));
    // The font's own size, cut from 40.7 to 40, is the upper limit. At 59.9 wide, 40 would need
    // 60, so 39 (58.5 wide) is chosen; below 1.5 not even size 1 fits and the answer is 0.
    const struct {
        double maxWidth;
        std::int64_t size;
    } cases[] = {{1000, 40}, {61, 40}, {60, 40}, {59.9, 39}, {30, 20}, {1.5, 1}, {1.4, 0}, {-1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(wordFittingFontSize(text, c.maxWidth, measurer), c.size) << c.maxWidth;
    }
    ASSERT_FALSE(measurer.measured.empty());
    // "ddd" has as many characters, so this also pins that the earlier of equally long words is
    // measured.
    EXPECT_EQ(measurer.measured.back().string(), "ccc");

    EXPECT_EQ(wordFittingFontSize(styled("word", std::nullopt), 100, measurer), 0);
    EXPECT_EQ(wordFittingFontSize(styled("word", montserrat.withSize(0.5)), 100, measurer), 0);
    // A no-break space splits words too: "ongest" (3 × size wide) is the longest, not "l ongest".
    EXPECT_EQ(wordFittingFontSize(styled("l\u00A0ongest short", montserrat), 11, measurer), 3);
}

TEST(AttributedStringExtensionsTests, FittedWordsSetsTheFittingSize) {
    FakeTextMeasurer measurer;
    const auto text = styled("Settings", montserrat);
    EXPECT_EQ(firstFont(fittedWords(text, 1000, measurer))->pointSize, 16);
    EXPECT_EQ(firstFont(fittedWords(text, 40, measurer))->pointSize, 10);
    // "Settings" is 4 × the size wide, so no whole size fits a width of 1; the font then stops at
    // 1 point instead of 0.
    EXPECT_EQ(firstFont(fittedWords(text, 1, measurer))->pointSize, 1);
    const auto plain = styled("Settings", std::nullopt);
    EXPECT_EQ(fittedWords(plain, 1, measurer), plain);
}

} // namespace
} // namespace pellwyn
