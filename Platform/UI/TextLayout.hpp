// Text broken into measured lines for a width: faces resolved (with glyph fallback), wrapped and truncated.
#pragma once

#include "Platform/Render/RasterSource.hpp"
#include "Platform/UI/AttributedString.hpp"
#include "Platform/UI/FontLibrary.hpp"
#include "Platform/UI/TextMeasurer.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace ui {

// A piece of a line in one face, size and spacing; it rasterises itself for the pixel density it is drawn at.
class TextRun final : public ScaledRasterSource {
public:
    TextRun(FontLibrary& library, const FontFace& face, double pointSize, std::string text, double kern);

    std::uint64_t rasterKey() const override { return key_; }
    ScaledRaster rasterize(double pixelsPerPoint) const override;

    const std::string& text() const { return text_; }
    double pointSize() const { return pointSize_; }
    const FontFace& face() const { return *face_; }

private:
    FontLibrary* library_;
    const FontFace* face_;
    double pointSize_;
    std::string text_;
    double kern_;
    std::uint64_t key_;
};

struct TextFragment {
    std::shared_ptr<TextRun> run;
    Color color;
    // From the line's start, in points.
    double x = 0;
    double width = 0;
};

struct TextLine {
    std::vector<TextFragment> fragments;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    double height = 0;
};

struct TextLayoutOptions {
    // For the parts of the text without attributes of their own.
    Font font = Font::system(17);
    Color color = Color::black();
    TextAlignment alignment = TextAlignment::natural;
    LineBreakMode lineBreakMode = LineBreakMode::byWordWrapping;
    // 0: as many lines as the text needs.
    int numberOfLines = 0;
    std::optional<double> maxWidth;
    // Multiplies every font size (shrinking to fit).
    double fontScale = 1;
};

class TextLayout {
public:
    static TextLayout make(const AttributedString& text, const TextLayoutOptions& options,
                           FontLibrary& library = FontLibrary::shared());

    const std::vector<TextLine>& lines() const { return lines_; }
    // Widest line × total height, in points.
    Size size() const { return size_; }
    // Some text did not fit (lines dropped or a line cut).
    bool isTruncated() const { return truncated_; }
    double lineSpacing() const { return lineSpacing_; }
    TextAlignment alignment() const { return alignment_; }
    // Where a line starts inside a box of that width.
    double lineOffset(const TextLine& line, double boxWidth) const;

private:
    std::vector<TextLine> lines_;
    Size size_;
    bool truncated_ = false;
    double lineSpacing_ = 0;
    TextAlignment alignment_ = TextAlignment::natural;
};

// The text engine's measurer: layout sizes in points.
class TextEngine final : public TextMeasurer {
public:
    explicit TextEngine(FontLibrary& library = FontLibrary::shared()) : library_(library) {}
    Size boundingSize(const AttributedString& text,
                      std::optional<double> maxWidth = std::nullopt) const override;

private:
    FontLibrary& library_;
};

} // namespace ui
