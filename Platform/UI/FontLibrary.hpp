// The font files behind fonts: bundle faces by name, the system face by weight, open sizes, glyph fallback.
#pragma once

#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/UI/Font.hpp"

#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace ui {

// One font file with its metrics per point of size.
struct FontFace {
    std::filesystem::path path;
    // The file mapped once, so the sizes opened over it read glyphs from memory instead of seeking in the
    // file for each one; none when it cannot be mapped (the file is then read as it is used).
    std::shared_ptr<const void> mapping;
    std::size_t mappedSize = 0;
    // Per point of font size.
    double ascent = 0;
    double descent = 0;
    double lineHeight = 0;
};

// Main thread only, like the views that draw text.
class FontLibrary {
public:
    // Faces from `bundle` ("<name>.ttf" or ".otf") and the system face from `systemFolders`.
    explicit FontLibrary(const platform::Bundle& bundle = platform::Bundle::main(),
                         std::vector<std::filesystem::path> systemFolders = {
                             "/usr/share/fonts/opentype/inter", "/usr/share/fonts/truetype/inter"});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The program's fonts, opened once (font files are a process-wide resource).
    static FontLibrary& shared();

    // Whether a face of that name exists (the system name always does when any font is installed).
    bool hasFace(const std::string& name);
    // The face drawing `font`: a missing face falls back to the system face of the font's weight, with a
    // soft report once per name; null when no font file exists at all.
    const FontFace* face(const Font& font);
    // The system face of a weight, used for characters the chosen face lacks.
    const FontFace* fallbackFace(FontWeight weight);
    // The weight a font draws with: the system font's own, or the one its face name ends in ("-Bold").
    static FontWeight weightOf(const Font& font);
    // The face opened at a pixel size (quantised), for measuring and drawing; null on failure. Valid until
    // a later turn of the main run loop: sizes unused for `idleSeconds` are closed then, and their shaping
    // tables and glyph caches go with them (opened again when next asked for).
    static constexpr double idleSeconds = 2.0;
    TTF_Font* open(const FontFace& face, double pixelSize, bool hinted);
    // Sizes open now.
    std::size_t openCount() const { return opened_.size(); }
    // Whether the face has a glyph for the character.
    bool hasGlyph(const FontFace& face, char32_t character);
    // Reports a character no face can draw, once per character.
    void reportMissingGlyph(char32_t character);
    // Width in points of UTF-8 text at a point size, without kerning between separate calls.
    double measure(const FontFace& face, double pointSize, const std::string& text);

private:
    std::optional<std::filesystem::path> locate(const std::string& name) const;
    const FontFace* load(const std::filesystem::path& path);

    platform::Bundle bundleCopy_;
    std::vector<std::filesystem::path> systemFolders_;
    std::map<std::filesystem::path, std::unique_ptr<FontFace>> faces_;
    std::map<std::string, const FontFace*> byName_;
    std::set<std::string> reported_;
    std::set<char32_t> missingGlyphs_;
    struct Opened {
        const FontFace* face;
        int quarterPixels;
        bool hinted;
        TTF_Font* font;
        // On the main run loop's clock.
        double lastUsed;
    };
    // Closes the sizes left unused long enough and waits for the next to be.
    void closeIdle();
    void scheduleIdleClose(double delay);
    std::list<Opened> opened_;
    platform::TimerHandle idleClose_;
    std::map<std::pair<const FontFace*, std::string>, double> widths_;
    bool initialised_ = false;
};

} // namespace ui
