/*
 * Checks two ways of finding an SVG's size: a quick look in the text at the width and height of
 * the root tag, and a full parse that gives the natural size. The quick look answers only for
 * plain numbers, with or without px, and otherwise gives nothing. The second test runs both over
 * the images in the bundle and needs them to agree.
 */
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Render/SvgDocument.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ui {
namespace {

TEST(SvgDocument, StatedSizeIsReadOnlyWhenTheRootSaysItInPlainPixels) {
    const std::string ns = R"(xmlns="http://www.w3.org/2000/svg")";
    // Attribute names must match whole: data-width="3" ahead of width="4" still gives 4 by 5. The
    // root tag must be complete, so a missing last quote or closing bracket gives nothing. In the
    // last row the tag begins at byte statedSizeSearch, just past the part that is searched.
    const struct {
        std::string svg;
        std::optional<Size> size;
    } cases[] = {
        {"<svg " + ns + R"( width="48" height="26" viewBox="0 0 100 100">)", Size{48, 26}},
        {R"(<?xml version="1.0"?>
<!-- drawn by hand -->
<svg width='390.5px' height = "650" )" +
             ns + "/>",
         Size{390.5, 650}},
        // A width of a child, or of a stroke, is not the document's.
        {"<svg " + ns + R"( stroke-width="3" height="10"><rect width="5" height="5"/></svg>)", std::nullopt},
        {"<svg " + ns + R"( data-width="3" width="4" height="5">)", Size{4, 5}},
        // Units, percentages and view boxes alone are the renderer's to tell.
        {"<svg " + ns + R"( width="10mm" height="10mm">)", std::nullopt},
        {"<svg " + ns + R"( width="100%" height="50">)", std::nullopt},
        {"<svg " + ns + R"( viewBox="0 0 10 10">)", std::nullopt},
        {"<svg " + ns + R"( width="1e3" height="5">)", std::nullopt},
        // Out of bounds, malformed or cut short.
        {"<svg " + ns + R"( width="0" height="5">)", std::nullopt},
        {"<svg " + ns + R"( width="2000000" height="5">)", std::nullopt},
        {"<svg " + ns + R"( width="-4" height="5">)", std::nullopt},
        {"<svg " + ns + R"( width="." height="5">)", std::nullopt},
        {"<svg " + ns + R"( width="1.2.3" height="5">)", std::nullopt},
        {"<svg " + ns + R"( width=48 height="5">)", std::nullopt},
        {"<svg " + ns + R"( width="48" height="5)", std::nullopt},
        {"<svg " + ns + R"( width="48" height="5")", std::nullopt},
        {"<!-- never closed <svg width=\"4\" height=\"4\">", std::nullopt},
        {"<svgx width=\"4\" height=\"4\">", std::nullopt},
        {"<html><svg width=\"4\" height=\"4\">", std::nullopt},
        {"", std::nullopt},
        // Only the document's start is looked at.
        {std::string(SvgDocument::statedSizeSearch, ' ') + "<svg width=\"4\" height=\"4\">", std::nullopt},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(SvgDocument::statedSize(row.svg), row.size) << row.svg;
    }
}

TEST(SvgDocument, EveryImageShippedStatesTheSizeTheRendererGivesIt) {
    const auto images = platform::Bundle::main().paths("svg", "Images");
    // Without this, a bundle with no images would pass by running the loop zero times.
    ASSERT_FALSE(images.empty());
    for (const auto& path : images) {
        const auto svg = platform::FileSystem::read(path);
        ASSERT_TRUE(svg) << path;
        std::string error;
        const auto document = SvgDocument::parse(*svg, error);
        // Ends the test on failure, since the document is dereferenced below.
        ASSERT_TRUE(document) << path << ": " << error;
        // Each one, so that no launch waits for the helper to measure it.
        EXPECT_EQ(SvgDocument::statedSize(*svg), document->naturalSize()) << path;
    }
}

} // namespace
} // namespace ui
