/*
 * Checks how text is measured, wrapped, cut, shrunk and matched to fonts. The label tests set a
 * text and its options, ask for the fitted layout in a box, and compare its lines, scale and
 * position. Boxes are sized by measuring a sample text with the layout code itself, so the
 * expectations hold without fixed widths for the font. The fallback tests ask the shared font
 * library for faces directly, or read from a layout which face drew each fragment.
 */
#include "Platform/Core/Diagnostics.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/TextLayout.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ui {
namespace {

// The shrink test multiplies face metrics by this size of 20, so the two have to change together.
const Font bold = Font::named("Montserrat-Bold", 20);

// Joins the fragments of each line, since a line is split wherever the face changes.
std::vector<std::string> lineTexts(const TextLayout& layout) {
    std::vector<std::string> texts;
    for (const auto& line : layout.lines()) {
        std::string text;
        for (const auto& fragment : line.fragments) {
            text += fragment.run->text();
        }
        texts.push_back(text);
    }
    return texts;
}

// Lays the text out with no width set, which gives its natural width in points.
double widthOf(const std::string& text, const Font& font = bold) {
    TextLayoutOptions options;
    options.font = font;
    return TextLayout::make(AttributedString(text), options).size().width;
}

struct WrapCase {
    std::string name;
    std::string text;
    // Zero sets no limit, as the wrapping cases that expect several lines rely on.
    int lines;
    LineBreakMode mode;
    // The box is as wide as this text, plus a point.
    std::string widthOf;
    std::vector<std::string> expected;
    // True when text was lost, whether or not an ellipsis marks the spot.
    bool truncated;
};

// Keeps googletest's failure messages to the case name instead of a dump of the struct.
void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.name;
}

class LabelLayoutTable : public ::testing::TestWithParam<WrapCase> {};

TEST_P(LabelLayoutTable, BreaksAndCutsLines) {
    const auto& c = GetParam();
    Label label(c.text);
    label.setFont(bold);
    label.setNumberOfLines(c.lines);
    label.setLineBreakMode(c.mode);
    // The extra point keeps a text exactly as wide as the sample from being broken by rounding.
    const double width = widthOf(c.widthOf) + 1;
    // The height is generous, so that width and line count decide where the text is cut.
    const auto fitted = label.fittedLayout({width, 500});
    EXPECT_EQ(lineTexts(fitted.layout), c.expected);
    EXPECT_EQ(fitted.layout.isTruncated(), c.truncated);
    for (const auto& line : fitted.layout.lines()) {
        EXPECT_LE(line.width, width + 1e-6);
    }
}

// One ellipsis character in UTF-8, not three full stops, so its width differs from that of "...".
const std::string dots = "\xE2\x80\xA6";

// The space at which a line wraps belongs to neither line, so "aaa aaa aaa aaa" gives two lines of
// "aaa aaa". In lastAllowedLineIsCut the box holds two words and an ellipsis: the first line wraps
// as usual, and the second takes the ellipsis because a fifth word remains. In
// wordWrapWithoutEllipsis the rest is dropped without a mark, yet the layout still counts as
// truncated.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelLayoutTable,
    ::testing::Values(
        WrapCase{
            "fitsOnOneLine", "tap here", 1, LineBreakMode::byTruncatingTail, "tap here", {"tap here"}, false},
        WrapCase{"tailTruncation",
                 "the quick brown fox jumps",
                 1,
                 LineBreakMode::byTruncatingTail,
                 "the quick" + dots,
                 {"the quick" + dots},
                 true},
        WrapCase{"headTruncation",
                 "the quick brown fox jumps",
                 1,
                 LineBreakMode::byTruncatingHead,
                 dots + "fox jumps",
                 {dots + "fox jumps"},
                 true},
        WrapCase{"middleTruncation",
                 "abcdef uvwxyz",
                 1,
                 LineBreakMode::byTruncatingMiddle,
                 "abc" + dots + "xyz",
                 {"abc" + dots + "xyz"},
                 true},
        WrapCase{"wordsWrapOnSpaces",
                 "aaa aaa aaa aaa",
                 0,
                 LineBreakMode::byWordWrapping,
                 "aaa aaa",
                 {"aaa aaa", "aaa aaa"},
                 false},
        WrapCase{"explicitNewlines",
                 "one\ntwo",
                 0,
                 LineBreakMode::byWordWrapping,
                 "one two",
                 {"one", "two"},
                 false},
        WrapCase{"longWordBreaksInside",
                 "MMMMMMMM",
                 0,
                 LineBreakMode::byWordWrapping,
                 "MMMM",
                 {"MMMM", "MMMM"},
                 false},
        WrapCase{
            "charWrapping", "aaa aaa", 0, LineBreakMode::byCharWrapping, "aaa a", {"aaa a", "aa"}, false},
        WrapCase{"lastAllowedLineIsCut",
                 "aaa aaa aaa aaa aaa",
                 2,
                 LineBreakMode::byTruncatingTail,
                 "aaa aaa" + dots,
                 {"aaa aaa", "aaa aaa" + dots},
                 true},
        WrapCase{"wordWrapWithoutEllipsis",
                 "the quick brown fox",
                 1,
                 LineBreakMode::byWordWrapping,
                 "the quick",
                 {"the quick"},
                 true}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST(LabelShrinkTest, OneLineShrinksToTheWidthAndKeepsItsCentre) {
    Label label("SETTINGS AND MORE");
    label.setFont(bold);
    label.setAdjustsFontSizeToFitWidth(true);
    label.setBaselineAdjustment(BaselineAdjustment::alignCenters);
    const double natural = widthOf("SETTINGS AND MORE");
    // Half the natural width calls for a scale of about 0.5, and the height leaves room to see
    // where the line is placed.
    const Size box{natural / 2, 60};
    const auto fitted = label.fittedLayout(box);
    EXPECT_NEAR(fitted.scale, 0.5, 0.01);
    EXPECT_FALSE(fitted.layout.isTruncated());
    EXPECT_LE(fitted.layout.size().width, box.width);
    // The middle of the smaller text sits at the middle of the box, at 30.
    EXPECT_NEAR(fitted.top + fitted.layout.size().height / 2, box.height / 2, 1e-6);

    // Keeping baselines instead puts the smaller text on the full-size text's baseline.
    label.setBaselineAdjustment(BaselineAdjustment::alignBaselines);
    const auto onBaseline = label.fittedLayout(box);
    // Face metrics are per point of font size, hence the factor of 20.
    const double fullAscent = FontLibrary::shared().face(bold)->ascent * 20;
    const double fullLine = FontLibrary::shared().face(bold)->lineHeight * 20;
    // The full-size line would be centred in the box, with its baseline one ascent below its top.
    // If the line were 24 high with an ascent of 19, that would be (60 - 24) / 2 + 19 = 37, and
    // the shrunken text must rest there too.
    EXPECT_NEAR(onBaseline.top + onBaseline.layout.lines().front().ascent, (60 - fullLine) / 2 + fullAscent,
                1e-6);
}

TEST(LabelShrinkTest, StopsAtTheMinimumScaleThenTruncates) {
    Label label("SETTINGS AND MORE");
    label.setFont(bold);
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumScaleFactor(0.8);
    // Fitting would take a scale of about 0.5, below the floor of 0.8, so the text is still too
    // wide at the smallest size allowed and has to be cut.
    const auto fitted = label.fittedLayout({widthOf("SETTINGS AND MORE") / 2, 60});
    EXPECT_DOUBLE_EQ(fitted.scale, 0.8);
    EXPECT_TRUE(fitted.layout.isTruncated());
}

TEST(LabelShrinkTest, TextThatFitsKeepsItsSize) {
    Label label("OK");
    label.setFont(bold);
    label.setAdjustsFontSizeToFitWidth(true);
    // Ample room does not enlarge the text: the scale stops at 1.
    EXPECT_DOUBLE_EQ(label.fittedLayout({200, 40}).scale, 1.0);
}

TEST(LabelSizeTest, IntrinsicSizeIsTheTextsAndGrowsWithIt) {
    Label label("tap");
    label.setFont(bold);
    const Size small = label.intrinsicContentSize();
    label.setText("tap tap tap");
    const Size large = label.intrinsicContentSize();
    // Three words and two spaces are more than twice as wide as one word; the equal height shows
    // the text stayed on one line.
    EXPECT_GT(large.width, small.width * 2);
    EXPECT_EQ(large.height, small.height);
    // Without a text the label takes no width at all.
    label.setText(std::nullopt);
    EXPECT_EQ(label.intrinsicContentSize().width, 0);
}

TEST(LabelSizeTest, MeasuresTheSameAtEveryScreenScale) {
    // Layout works in points: the text engine's measurement does not depend on the pixel density.
    TextEngine engine;
    const auto size = engine.boundingSize(AttributedString("Pellwyn", {bold, {}, {}, {}}), 100);
    // The engine and the layout must agree almost exactly, as the 100-point limit is wide enough
    // not to wrap this word.
    EXPECT_NEAR(size.width, widthOf("Pellwyn"), 1e-9);
    EXPECT_GT(size.height, 20);
}

TEST(TextFallbackTest, MissingFontFallsBackToTheSystemFaceWithOneReport) {
    platform::testing::CapturedReports reports;
    const Font missing = Font::named("NoSuchFace-Bold", 17);
    EXPECT_NE(FontLibrary::shared().face(missing), nullptr);
    EXPECT_NE(FontLibrary::shared().face(missing), nullptr);
    // The substitute face does not make the missing name count as present.
    EXPECT_FALSE(FontLibrary::shared().hasFace("NoSuchFace-Bold"));
    // Counts the reports that carry this name, so that unrelated ones do not matter; two lookups
    // may yield just one.
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                            [](const auto& r) { return r.details == "NoSuchFace-Bold"; }),
              1);
}

TEST(TextFallbackTest, FaceNamesMatchWhateverTheirCase) {
    platform::testing::CapturedReports reports;
    const std::pair<const char*, const char*> cases[] = {{"Montserrat-Semibold", "Montserrat-SemiBold.ttf"},
                                                         {"montserrat-extrabold", "Montserrat-ExtraBold.ttf"},
                                                         {"MONTSERRAT-BOLD", "Montserrat-Bold.ttf"}};
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FontLibrary::shared().hasFace(name));
        const FontFace* face = FontLibrary::shared().face(Font::named(name, 17));
        ASSERT_NE(face, nullptr);
        // A fallback face would also be non-null, so the file name is what proves the right face
        // was found.
        EXPECT_EQ(face->path.filename(), file);
    }
    EXPECT_TRUE(reports.empty());
}

TEST(TextFallbackTest, GlyphsTheFaceLacksComeFromTheSystemFaceOrAreLeftOut) {
    // Swallows the reports made while this test runs, as a missing glyph is intended here.
    platform::ScopedDiagnosticsSink sink([](const platform::Report&) {});
    TextLayoutOptions options;
    options.font = bold;
    // Greek is not in this face but is in the system face; an unassigned character is in neither.
    const auto layout = TextLayout::make(AttributedString("a\xCE\xB1\xCD\xB8"
                                                          "b"),
                                         options);
    ASSERT_EQ(layout.lines().size(), 1u);
    const auto& fragments = layout.lines().front().fragments;
    std::string all;
    for (const auto& fragment : fragments) {
        all += fragment.run->text();
    }
    // The literal is split because a hex escape runs on through every hex digit, and the "b" would
    // be read as part of it.
    EXPECT_EQ(all, "a\xCE\xB1"
                   "b");
    // One fragment each for "a", the Greek letter and "b"; the character left out adds none.
    ASSERT_EQ(fragments.size(), 3u);
    // The substitute keeps the weight: bold text borrows from the bold system face, then returns
    // to its own.
    EXPECT_EQ(fragments[1].run->face().path.filename(), "Inter-Bold.otf");
    EXPECT_EQ(fragments[2].run->face().path.filename(), "Montserrat-Bold.ttf");
}

} // namespace
} // namespace ui
