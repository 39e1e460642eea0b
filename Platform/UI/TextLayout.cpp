/*
 * Turns attributed text into measured lines and, later, into pixels. TextLayout::make has Builder
 * resolve every character to a face, size, kern and colour, splits the characters into ranges at
 * line breaks and at the width limit, folds surplus lines into the last one allowed, and shortens
 * what is still too wide. Builder::line then groups equal neighbours into fragments, each with a
 * TextRun that renders itself on request at whatever scale the caller gives. Layout works in
 * points, rasters in pixels. Runs keep plain pointers to the font library and face, so both must
 * outlive them.
 */
#include "Platform/UI/TextLayout.hpp"

#include "Platform/Core/Diagnostics.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

namespace ui {

namespace {

constexpr const char* ellipsis = "\xE2\x80\xA6";
// Tolerance for rounding in summed widths, so text measured to exactly the limit still counts as
// fitting.
constexpr double slack = 1e-6;

// Covers what shapes a run's pixels apart from the scale and the colour. Size and kern are mixed
// in by their raw bits, so the smallest difference gives another input. std::hash promises equal
// results only within one execution, so the value must not be stored.
std::uint64_t hashText(const FontFace& face, double size, const std::string& text, double kern) {
    std::uint64_t h = std::hash<std::string>{}(face.path.string());
    const auto mix = [&h](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>{}(text));
    std::uint64_t bits = 0;
    std::memcpy(&bits, &size, sizeof bits);
    mix(bits);
    std::memcpy(&bits, &kern, sizeof bits);
    mix(bits);
    return h;
}

// One character with everything needed to measure and draw it.
struct Styled {
    // What is measured and drawn, which can differ from `code`: a tab holds a space here, and an
    // ellipsis may hold three dots.
    std::string utf8;
    char32_t code = 0;
    // Never null in what Builder::style returns; width and line dereference it without a check.
    const FontFace* face = nullptr;
    // Already multiplied by the font scale, as is the kern.
    double size = 0;
    double kern = 0;
    Color color;
    // True for a plain space or a tab only. Lines break after these and are trimmed of them, so a
    // no-break space holds its neighbours together.
    bool space = false;
};

// Reads one UTF-8 character at `i` and moves `i` past it; `i` must be inside the text. The lead
// byte tells how many bytes follow: C3 A9 has one more, giving 3 shifted left by 6 plus 0x29,
// which is 0xE9, "é". A sequence cut short stops at the first byte that does not continue it. At
// least one byte is taken each time, so loops over a text end even on malformed input.
char32_t decode(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
    ++i;
    while (extra-- > 0 && i < text.size() && (byte(i) & 0xC0) == 0x80) {
        code = (code << 6) | (byte(i) & 0x3F);
        ++i;
    }
    return code;
}

// Holds references to the library and the options, so it must not outlive them; make keeps it as a
// local.
class Builder {
public:
    Builder(FontLibrary& library, const TextLayoutOptions& options) : library_(library), options_(options) {}

    std::vector<Styled> style(const AttributedString& text) {
        std::vector<Styled> chars;
        const std::string& s = text.string();
        std::size_t index = 0;
        std::size_t i = 0;
        while (i < s.size()) {
            const std::size_t start = i;
            Styled c;
            c.code = decode(s, i);
            c.utf8 = s.substr(start, i - start);
            // The index moves on for every decoded character, including those dropped below;
            // otherwise each later character would take its neighbour's attributes.
            const auto attributes = text.attributesAt(index++).value_or(TextAttributes{});
            const Font font = attributes.font.value_or(options_.font);
            c.size = font.pointSize * options_.fontScale;
            c.kern = attributes.kern.value_or(0) * options_.fontScale;
            c.color = attributes.foregroundColor.value_or(options_.color);
            c.space = c.code == ' ' || c.code == '\t';
            if (c.code == '\t') {
                c.utf8 = " ";
            }
            c.face = library_.face(font);
            // Line breaks skip the glyph test because make splits on them later: dropped here for
            // want of a glyph, they would run two paragraphs together.
            if (c.code != '\n' && c.code != '\r' && c.face && !c.space &&
                !library_.hasGlyph(*c.face, c.code)) {
                // Characters the face lacks come from the system face, or are left out.
                const FontFace* fallback = library_.fallbackFace(FontLibrary::weightOf(font));
                if (fallback && library_.hasGlyph(*fallback, c.code)) {
                    c.face = fallback;
                } else {
                    library_.reportMissingGlyph(c.code);
                    continue;
                }
            }
            if (!c.face) {
                continue;
            }
            chars.push_back(std::move(c));
        }
        return chars;
    }

    // Width of chars [a, b), trailing spaces included.
    double width(const std::vector<Styled>& chars, std::size_t a, std::size_t b) {
        double total = 0;
        std::size_t i = a;
        while (i < b) {
            std::size_t j = i;
            std::string piece;
            // Neighbours in the same style are measured as one string, since a string's width need
            // not be the sum of its letters' widths.
            while (j < b && chars[j].face == chars[i].face && chars[j].size == chars[i].size &&
                   chars[j].kern == chars[i].kern) {
                piece += chars[j].utf8;
                ++j;
            }
            // Kern is added after every character, the last included: three characters with a kern
            // of 2 gain 6.
            total += library_.measure(*chars[i].face, chars[i].size, piece) +
                     chars[i].kern * static_cast<double>(j - i);
            i = j;
        }
        return total;
    }

    // Gives the end of [a, b) without its trailing spaces, or `a` when the range holds nothing
    // else.
    std::size_t trimEnd(const std::vector<Styled>& chars, std::size_t a, std::size_t b) {
        while (b > a && chars[b - 1].space) {
            --b;
        }
        return b;
    }

    TextLine line(const std::vector<Styled>& chars) {
        TextLine line;
        std::size_t i = 0;
        double x = 0;
        while (i < chars.size()) {
            std::size_t j = i;
            std::string piece;
            // Colour splits a fragment too, because each fragment is drawn in a single colour.
            while (j < chars.size() && chars[j].face == chars[i].face && chars[j].size == chars[i].size &&
                   chars[j].kern == chars[i].kern && chars[j].color == chars[i].color) {
                piece += chars[j].utf8;
                ++j;
            }
            const double w = library_.measure(*chars[i].face, chars[i].size, piece) +
                             chars[i].kern * static_cast<double>(j - i);
            auto run =
                std::make_shared<TextRun>(library_, *chars[i].face, chars[i].size, piece, chars[i].kern);
            line.fragments.push_back({run, chars[i].color, x, w});
            // The largest values win, so fragments of different sizes can share one baseline.
            line.ascent = std::max(line.ascent, chars[i].face->ascent * chars[i].size);
            line.descent = std::max(line.descent, chars[i].face->descent * chars[i].size);
            line.height = std::max(line.height, chars[i].face->lineHeight * chars[i].size);
            x += w;
            i = j;
        }
        line.width = x;
        // A blank line has no characters to take its height from, so it uses the font of the
        // options and still takes up room.
        if (line.fragments.empty()) {
            const FontFace* face = library_.face(options_.font);
            const double size = options_.font.pointSize * options_.fontScale;
            if (face) {
                line.ascent = face->ascent * size;
                line.descent = face->descent * size;
                line.height = face->lineHeight * size;
            }
        }
        // Ascent and descent may come from different faces. With ascents 12 and 8, descents 3 and
        // 6, and heights 15 and 14, the line needs 18, not 15.
        line.height = std::max(line.height, line.ascent + line.descent);
        return line;
    }

    // Copies the style of `like`. Even as three dots it stays a single Styled, so it is measured
    // and placed whole. `space` is cleared because `like` may be a space, and trimEnd would then
    // remove the ellipsis.
    std::vector<Styled> ellipsisFor(const Styled& like) {
        Styled e = like;
        e.utf8 = ellipsis;
        e.code = 0x2026;
        e.space = false;
        if (!library_.hasGlyph(*e.face, e.code)) {
            e.utf8 = "...";
        }
        return {e};
    }

    // The chars cut to `maxWidth` with an ellipsis where the mode says.
    std::vector<Styled> truncate(const std::vector<Styled>& chars, double maxWidth, LineBreakMode mode) {
        if (chars.empty()) {
            return chars;
        }
        const auto e = ellipsisFor(chars.back());
        const double ew = width(e, 0, 1);
        // Tells whether `keep` characters and the ellipsis fit. In the middle mode the front gets
        // the odd one: 5 kept means 3 in front and 2 behind. Spaces just before the ellipsis are
        // not counted, and the result below leaves them out as well.
        const auto fits = [&](std::size_t keep) {
            if (mode == LineBreakMode::byTruncatingHead) {
                return ew + width(chars, chars.size() - keep, chars.size()) <= maxWidth + slack;
            }
            if (mode == LineBreakMode::byTruncatingMiddle) {
                const std::size_t front = (keep + 1) / 2;
                return width(chars, 0, trimEnd(chars, 0, front)) + ew +
                           width(chars, chars.size() - (keep - front), chars.size()) <=
                       maxWidth + slack;
            }
            return width(chars, 0, trimEnd(chars, 0, keep)) + ew <= maxWidth + slack;
        };
        std::size_t low = 0, high = chars.size();
        while (low < high) {
            // Searches for the largest `keep` that fits. The middle is rounded up so that `low =
            // mid` always makes progress; with low 1 and high 2, rounding down would try 1
            // forever. Zero is never tested, so in a very narrow box the ellipsis stands alone
            // even if it is too wide.
            const std::size_t mid = (low + high + 1) / 2;
            if (fits(mid)) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        std::vector<Styled> result;
        if (mode == LineBreakMode::byTruncatingHead) {
            result = e;
            result.insert(result.end(), chars.end() - static_cast<std::ptrdiff_t>(low), chars.end());
        } else if (mode == LineBreakMode::byTruncatingMiddle) {
            // Must split as `fits` does, or the result could be wider than what was measured.
            const std::size_t front = (low + 1) / 2;
            result.assign(chars.begin(),
                          chars.begin() + static_cast<std::ptrdiff_t>(trimEnd(chars, 0, front)));
            result.insert(result.end(), e.begin(), e.end());
            result.insert(result.end(), chars.end() - static_cast<std::ptrdiff_t>(low - front), chars.end());
        } else {
            result.assign(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(trimEnd(chars, 0, low)));
            result.insert(result.end(), e.begin(), e.end());
        }
        return result;
    }

    // The longest start of `chars` that fits, cut after a word when `words` (else after any character).
    std::size_t fittingPrefix(const std::vector<Styled>& chars, std::size_t a, std::size_t b, double maxWidth,
                              bool words) {
        // Stays at `a` when not even one character fits; the caller has to deal with that.
        std::size_t best = a;
        std::size_t low = a + 1, high = b;
        while (low <= high) {
            const std::size_t mid = (low + high) / 2;
            // Trailing spaces are free, so a word that just fits takes the spaces after it along
            // instead of passing them to the next line.
            if (width(chars, a, trimEnd(chars, a, mid)) <= maxWidth + slack) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        // Goes back to just after the last space. If 4 characters of "ab cde" fit, the cut moves
        // from 4 to 3, leaving "cde" whole for the next line. A word with no space before it is
        // cut where the room ends.
        if (words && best < b) {
            std::size_t cut = best;
            while (cut > a && !chars[cut - 1].space) {
                --cut;
            }
            if (cut > a) {
                best = cut;
            }
        }
        return best;
    }

private:
    FontLibrary& library_;
    const TextLayoutOptions& options_;
};

bool isTruncating(LineBreakMode mode) {
    return mode == LineBreakMode::byTruncatingTail || mode == LineBreakMode::byTruncatingHead ||
           mode == LineBreakMode::byTruncatingMiddle;
}

} // namespace

// The key is hashed from the member text_, as the parameter has been moved from by then. Members
// are initialised in the order of their declaration, so text_ has to be declared before key_.
TextRun::TextRun(FontLibrary& library, const FontFace& face, double pointSize, std::string text, double kern)
    : library_(&library), face_(&face), pointSize_(pointSize), text_(std::move(text)), kern_(kern),
      key_(hashText(face, pointSize, text_, kern)) {}

ScaledRaster TextRun::rasterize(double pixelsPerPoint) const {
    // The font is opened at its size in pixels, 34 for 17 points at a scale of 2, so glyphs are
    // drawn sharp rather than enlarged.
    TTF_Font* font = library_->open(*face_, pointSize_ * pixelsPerPoint, true);
    if (!font || text_.empty()) {
        return {};
    }
    // Rendered in white, the shape lies in the alpha channel alone, so one raster can serve any
    // text colour.
    const SDL_Color white{255, 255, 255, 255};
    // Takes over the surface and frees it on every path. A null surface, or a failed conversion,
    // gives an empty bitmap.
    const auto toBitmap = [](SDL_Surface* surface) {
        Bitmap bitmap;
        if (!surface) {
            return bitmap;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) {
            return bitmap;
        }
        bitmap = Bitmap(argb->w, argb->h);
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            // Copied row by row because a surface's pitch may be larger than its width times 4
            // bytes.
            std::memcpy(bitmap.data() + static_cast<std::size_t>(y) * argb->w,
                        static_cast<const char*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                        static_cast<std::size_t>(argb->w) * 4);
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        return bitmap;
    };
    ScaledRaster raster;
    // The baseline's distance from the top of the bitmap, in pixels.
    raster.originY = TTF_FontAscent(font);
    if (kern_ == 0) {
        auto bitmap = toBitmap(TTF_RenderUTF8_Blended(font, text_.c_str(), white));
        if (bitmap.isEmpty()) {
            return {};
        }
        raster.bitmap = std::make_shared<const Bitmap>(std::move(bitmap));
        return raster;
    }
    // Extra spacing: characters one by one at their measured places.
    std::vector<std::pair<double, Bitmap>> pieces;
    double x = 0;
    int height = 0;
    for (std::size_t i = 0; i < text_.size();) {
        const std::size_t start = i;
        decode(text_, i);
        const std::string piece = text_.substr(start, i - start);
        Bitmap glyph = toBitmap(TTF_RenderUTF8_Blended(font, piece.c_str(), white));
        height = std::max(height, glyph.height());
        pieces.emplace_back(x, std::move(glyph));
        // The position is kept as a fraction and rounded only when drawing, so errors do not add
        // up along the run. An advance of 8 with a kern of 2 moves it 20 pixels at a scale of 2.
        x += (library_->measure(*face_, pointSize_, piece) + kern_) * pixelsPerPoint;
    }
    int width = 0;
    for (const auto& [px, glyph] : pieces) {
        // Rounded up here and to the nearest below; the nearest is never the greater, so a glyph's
        // right edge stays within the bitmap.
        width = std::max(width, static_cast<int>(std::ceil(px)) + glyph.width());
    }
    auto bitmap = std::make_shared<Bitmap>(width, height);
    for (const auto& [px, glyph] : pieces) {
        const int ox = static_cast<int>(std::lround(px));
        for (int y = 0; y < glyph.height(); ++y) {
            for (int gx = 0; gx < glyph.width() && ox + gx < width; ++gx) {
                const std::uint32_t src = glyph.argb(gx, y);
                // Where neighbouring glyphs overlap, the more opaque pixel stays; plain copying
                // would let the clear edge of one wipe out part of the other.
                if ((src >> 24) > (bitmap->argb(ox + gx, y) >> 24)) {
                    bitmap->setArgb(ox + gx, y, src);
                }
            }
        }
    }
    raster.bitmap = bitmap;
    return raster;
}

TextLayout TextLayout::make(const AttributedString& text, const TextLayoutOptions& options,
                            FontLibrary& library) {
    TextLayout layout;
    Builder builder(library, options);
    const auto chars = builder.style(text);
    ParagraphStyle paragraph;
    // A paragraph style on the first run governs the whole text and replaces the alignment and
    // break mode of the options; styles on later runs are not read.
    if (!text.runs().empty() && text.runs().front().attributes.paragraphStyle) {
        paragraph = *text.runs().front().attributes.paragraphStyle;
    } else {
        paragraph.alignment = options.alignment;
        paragraph.lineBreakMode = options.lineBreakMode;
    }
    layout.alignment_ = paragraph.alignment;
    layout.lineSpacing_ = paragraph.lineSpacing;
    const LineBreakMode mode = paragraph.lineBreakMode;
    const int maxLines = options.numberOfLines;
    // Without a width, or with a single line allowed, only line breaks in the text divide it. A
    // limit of 0 lines means no limit.
    const bool wrap = maxLines != 1 && options.maxWidth.has_value();
    const double maxWidth = options.maxWidth.value_or(0);

    // Lines as ranges of characters.
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t paragraphStart = 0;
    // Runs one step past the end to close the last paragraph. Empty text thus still gives one
    // empty line, and "a" followed by a line break gives two.
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        const bool end = i == chars.size();
        if (!end && chars[i].code != '\n') {
            continue;
        }
        std::size_t a = paragraphStart, b = i;
        // Drops the carriage return of a CR LF pair, which would otherwise be measured and drawn.
        if (b > a && chars[b - 1].code == '\r') {
            --b;
        }
        if (!wrap) {
            ranges.emplace_back(a, b);
        } else {
            const bool words = mode != LineBreakMode::byCharWrapping;
            if (a == b) {
                ranges.emplace_back(a, b);
            }
            while (a < b) {
                std::size_t cut = builder.fittingPrefix(chars, a, b, maxWidth, words);
                if (cut == a) {
                    cut = a + 1; // Not even one character fits: it takes a line of its own.
                }
                ranges.emplace_back(a, cut);
                a = cut;
                // Spaces at a break belong to neither line, so a wrapped line starts with a word.
                // Those that open a paragraph are kept.
                while (a < b && chars[a].space) {
                    ++a;
                }
            }
        }
        paragraphStart = i + 1;
    }

    const auto slice = [&](std::size_t a, std::size_t b) {
        return std::vector<Styled>(chars.begin() + static_cast<std::ptrdiff_t>(a),
                                   chars.begin() + static_cast<std::ptrdiff_t>(b));
    };
    std::vector<std::vector<Styled>> lineChars;
    for (std::size_t index = 0; index < ranges.size(); ++index) {
        auto [a, b] = ranges[index];
        const bool last =
            maxLines > 0 && static_cast<int>(index) == maxLines - 1 && index + 1 < ranges.size();
        if (last) {
            // The last line shown carries the rest of the text, to be cut below.
            layout.truncated_ = true;
            // Gathers the remaining lines into this one, a space standing for each break: "one",
            // "two", "three" with two lines allowed becomes "one" and "two three". The text counts
            // as truncated even if the joined line then fits.
            auto rest = slice(a, builder.trimEnd(chars, a, b));
            for (std::size_t more = index + 1; more < ranges.size(); ++more) {
                if (!rest.empty()) {
                    Styled space = rest.back();
                    space.utf8 = " ";
                    space.code = ' ';
                    space.space = true;
                    rest.push_back(space);
                }
                auto next = slice(ranges[more].first, ranges[more].second);
                rest.insert(rest.end(), next.begin(), next.end());
            }
            lineChars.push_back(std::move(rest));
            break;
        }
        lineChars.push_back(slice(a, b));
    }

    for (std::size_t index = 0; index < lineChars.size(); ++index) {
        auto& line = lineChars[index];
        // Trailing spaces go before measuring, so they neither cause a cut nor shift centred or
        // right-aligned text.
        line.erase(line.begin() + static_cast<std::ptrdiff_t>(builder.trimEnd(line, 0, line.size())),
                   line.end());
        if (!options.maxWidth) {
            continue;
        }
        const double w = builder.width(line, 0, line.size());
        if (w <= maxWidth + slack) {
            continue;
        }
        layout.truncated_ = true;
        if (isTruncating(mode)) {
            // Head and middle cuts apply to a single line; longer texts lose their tail.
            const LineBreakMode cut = lineChars.size() == 1 ? mode : LineBreakMode::byTruncatingTail;
            line = builder.truncate(line, maxWidth, cut);
        } else if (mode != LineBreakMode::byClipping) {
            // The wrapping modes cut without an ellipsis, at a word or at any character. Clipping
            // leaves the line at its full length, though it is marked as truncated.
            line.resize(
                builder.fittingPrefix(line, 0, line.size(), maxWidth, mode == LineBreakMode::byWordWrapping));
            line.resize(builder.trimEnd(line, 0, line.size()));
        }
    }

    double height = 0, width = 0;
    for (const auto& chars : lineChars) {
        layout.lines_.push_back(builder.line(chars));
        height += layout.lines_.back().height;
        width = std::max(width, layout.lines_.back().width);
    }
    // Spacing goes between lines only: three lines of 20 with a spacing of 4 make 68.
    if (layout.lines_.size() > 1) {
        height += layout.lineSpacing_ * static_cast<double>(layout.lines_.size() - 1);
    }
    layout.size_ = {width, height};
    return layout;
}

// The shift of a line inside a box: a line of 60 in a box of 100 gets 20 when centred and 40 when
// right-aligned. A line wider than the box gets a negative shift in both cases.
double TextLayout::lineOffset(const TextLine& line, double boxWidth) const {
    switch (alignment_) {
    case TextAlignment::center:
        return (boxWidth - line.width) / 2;
    case TextAlignment::right:
        return boxWidth - line.width;
    default:
        return 0;
    }
}

// Does a full layout and keeps only its size. Fonts the text does not set come from the default
// options, so it matches a drawn layout only if that one uses the same options.
Size TextEngine::boundingSize(const AttributedString& text, std::optional<double> maxWidth) const {
    TextLayoutOptions options;
    options.maxWidth = maxWidth;
    return TextLayout::make(text, options, library_).size();
}

} // namespace ui
