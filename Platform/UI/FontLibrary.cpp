/*
 * Turns a font description into an open SDL_ttf face and text widths. A lookup goes from name to
 * file to a cached FontFace, whose address then identifies it in the list of opened sizes and the
 * map of measured widths, so a loaded face stays in place until the library goes. Opened sizes are
 * kept most recently used first; they are trimmed by count when one is opened and by idle time
 * from a run loop timer. A name that leads nowhere falls back to the system face of a matching
 * weight.
 */
#include "Platform/UI/FontLibrary.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/FreedMemory.hpp"
#include "Platform/Core/MappedFile.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace ui {

namespace {

// Widths are measured on an unhinted face at this many pixels, then scaled to the point size.
constexpr double referencePixels = 128;
// Counts each combination of face, size and hinting as one; past this the least recently used is
// closed.
constexpr std::size_t maxOpened = 48;
// Larger files are read as they are used rather than mapped whole.
constexpr std::size_t maxMappedFontBytes = 64 << 20;

// The file mapped, or null with nothing mapped.
std::shared_ptr<const void> mapFontFile(const std::filesystem::path& path, std::size_t& size) {
    std::shared_ptr<const platform::MappedFile> file = platform::MappedFile::open(path, maxMappedFontBytes);
    size = file ? file->size() : 0;
    // Points at the file's bytes but shares ownership of the MappedFile, so the mapping lasts as
    // long as a face holds this pointer.
    return file ? std::shared_ptr<const void>(file, file->data()) : nullptr;
}

// The face at a size; 0 dots per inch is SDL_ttf's default.
TTF_Font* openFontFace(const FontFace& face, int size, unsigned dotsPerInch) {
    if (face.mapping) {
        // The stream borrows the bytes without copying them, so the face's mapping must outlive
        // each font opened over it. The mapping limit of 64 MiB keeps the size within an int.
        SDL_RWops* memory = SDL_RWFromConstMem(face.mapping.get(), static_cast<int>(face.mappedSize));
        // The 1 hands the stream to SDL_ttf, which frees it along with the font.
        return memory ? TTF_OpenFontDPIRW(memory, 1, size, dotsPerInch, dotsPerInch) : nullptr;
    }
    return TTF_OpenFontDPI(face.path.c_str(), size, dotsPerInch, dotsPerInch);
}

// Gives the ending of the system face's file name. The two lightest weights do not keep their own
// names: ultraLight is the "Thin" file and thin the "ExtraLight" one, in step with the table in
// weightOf().
const char* systemWeightName(FontWeight weight) {
    switch (weight) {
    case FontWeight::ultraLight:
        return "Thin";
    case FontWeight::thin:
        return "ExtraLight";
    case FontWeight::light:
        return "Light";
    case FontWeight::regular:
        return "Regular";
    case FontWeight::medium:
        return "Medium";
    case FontWeight::semibold:
        return "SemiBold";
    case FontWeight::bold:
        return "Bold";
    case FontWeight::heavy:
        return "ExtraBold";
    case FontWeight::black:
        return "Black";
    }
    return "Regular";
}

} // namespace

// Works on the name alone and opens no file: "Montserrat-SemiBoldItalic" is cut to
// "SemiBoldItalic", loses "Italic" and matches "SemiBold".
FontWeight FontLibrary::weightOf(const Font& font) {
    if (font.isSystem()) {
        return font.weight;
    }
    // Without a hyphen rfind gives npos, and adding 1 wraps to 0, so the whole name is taken as
    // the style.
    std::string style = font.name.substr(font.name.rfind('-') + 1);
    for (const char* italic : {"Italic"}) {
        if (const auto at = style.find(italic); at != std::string::npos) {
            style.erase(at);
        }
    }
    // Styles are compared whole and with their case, so "Bold" cannot match inside "SemiBold" and
    // the order of the rows does not matter.
    static const std::pair<const char*, FontWeight> styles[] = {
        {"ExtraLight", FontWeight::thin},   {"UltraLight", FontWeight::ultraLight},
        {"Thin", FontWeight::ultraLight},   {"Light", FontWeight::light},
        {"Medium", FontWeight::medium},     {"SemiBold", FontWeight::semibold},
        {"Semibold", FontWeight::semibold}, {"ExtraBold", FontWeight::heavy},
        {"Heavy", FontWeight::heavy},       {"Bold", FontWeight::bold},
        {"Black", FontWeight::black}};
    for (const auto& [name, weight] : styles) {
        if (style == name) {
            return weight;
        }
    }
    // "Regular" and unknown styles end here; Font::named() has set this weight to regular.
    return font.weight;
}

FontLibrary::FontLibrary(const platform::Bundle& bundle, std::vector<std::filesystem::path> systemFolders)
    : bundleCopy_(bundle), systemFolders_(std::move(systemFolders)) {
    // A failed start does not throw. load() then returns null for each file, so callers get no
    // face instead of an error.
    initialised_ = TTF_Init() == 0;
    if (!initialised_) {
        platform::Diagnostics::report("cannot start the font engine", TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    // Fonts are closed before TTF_Quit, and before the members holding the mapped files they read
    // from are destroyed.
    for (auto& opened : opened_) {
        TTF_CloseFont(opened.font);
    }
    if (initialised_) {
        TTF_Quit();
    }
}

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

// Tries the exact name in the bundle, then the bundle's "Fonts" folder whatever the case, then the
// system folders. The first hit wins, so a bundled face hides an installed one of the same name.
std::optional<std::filesystem::path> FontLibrary::locate(const std::string& name) const {
    if (name == Font::systemName) {
        return std::nullopt;
    }
    for (const char* extension : {"ttf", "otf"}) {
        if (auto path = bundleCopy_.path(name, extension)) {
            return path;
        }
    }
    // Face names match whatever their case ("Montserrat-Semibold" is the file "Montserrat-SemiBold").
    const auto sameLetters = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // The casts matter for names outside ASCII: tolower is undefined for a negative
                   // char.
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (const char* extension : {"ttf", "otf"}) {
        for (const auto& path : bundleCopy_.paths(extension, "Fonts")) {
            if (sameLetters(path.stem().string(), name)) {
                return path;
            }
        }
    }
    // Passed so that a missing or unreadable folder counts as "no such file" instead of throwing.
    std::error_code error;
    for (const auto& folder : systemFolders_) {
        for (const char* extension : {".otf", ".ttf"}) {
            const auto candidate = folder / (name + extension);
            // A name with a slash would lead out of the folder, so it is not looked for here.
            if (name.find('/') == std::string::npos && std::filesystem::is_regular_file(candidate, error)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

// Keeps its result by path, null included, so a file that will not open is tried and reported
// once.
const FontFace* FontLibrary::load(const std::filesystem::path& path) {
    if (auto found = faces_.find(path); found != faces_.end()) {
        return found->second.get();
    }
    if (!initialised_) {
        return nullptr;
    }
    auto face = std::make_unique<FontFace>();
    face->path = path;
    face->mapping = mapFontFile(path, face->mappedSize);
    // Opened at the size text is measured at, and kept: the first measurement follows straight away.
    TTF_Font* font = open(*face, referencePixels, false);
    if (!font) {
        platform::Diagnostics::report("cannot open font", path.string() + ": " + TTF_GetError());
        faces_[path] = nullptr;
        return nullptr;
    }
    // Divided by the 128 pixels it was opened at: an ascent of 124 pixels is kept as 0.96875,
    // giving 15.5 at 16 points.
    face->ascent = TTF_FontAscent(font) / referencePixels;
    // SDL_ttf gives the descent as a negative number; it is kept as a positive distance below the
    // baseline.
    face->descent = -TTF_FontDescent(font) / referencePixels;
    face->lineHeight = TTF_FontLineSkip(font) / referencePixels;
    const FontFace* result = face.get();
    faces_[path] = std::move(face);
    return result;
}

bool FontLibrary::hasFace(const std::string& name) {
    if (name == Font::systemName) {
        return true;
    }
    const auto path = locate(name);
    // A file that is found but will not open does not count as a face.
    return path && load(*path);
}

// Falls from the wanted weight to regular, then to the bundle's own faces. With no "Inter-Bold",
// bold gets what regular finds, and the answer is kept under both names.
const FontFace* FontLibrary::fallbackFace(FontWeight weight) {
    const std::string name = std::string("Inter-") + systemWeightName(weight);
    if (auto found = byName_.find(name); found != byName_.end()) {
        return found->second;
    }
    const FontFace* face = nullptr;
    if (auto path = locate(name)) {
        face = load(*path);
    }
    // Goes one level deep at most, as regular does not call itself again.
    if (!face && weight != FontWeight::regular) {
        face = fallbackFace(FontWeight::regular);
    }
    if (!face) {
        // No system font installed: any face the bundle has is better than none.
        for (const char* other : {"Montserrat-Regular", "Montserrat-Medium"}) {
            if (auto path = locate(other)) {
                face = load(*path);
                if (face) {
                    break;
                }
            }
        }
        if (!face && reported_.insert("system").second) {
            platform::Diagnostics::report("no system font installed", "text is not drawn");
        }
    }
    // Null is kept too, so the folders are not searched again each time text is drawn.
    byName_[name] = face;
    return face;
}

const FontFace* FontLibrary::face(const Font& font) {
    if (font.isSystem()) {
        return fallbackFace(font.weight);
    }
    // Null entries are passed over: fallbackFace() may have left one under this name.
    if (auto found = byName_.find(font.name); found != byName_.end() && found->second) {
        return found->second;
    }
    const FontFace* face = nullptr;
    if (auto path = locate(font.name)) {
        face = load(*path);
    }
    if (!face) {
        if (reported_.insert(font.name).second) {
            platform::Diagnostics::report("font not found", font.name);
        }
        // The substitute is not kept under the missing name, so the name is searched for again
        // next time; only the report is held to one.
        return fallbackFace(weightOf(font));
    }
    byName_[font.name] = face;
    return face;
}

TTF_Font* FontLibrary::open(const FontFace& face, double pixelSize, bool hinted) {
    // Quarter-pixel steps let nearby sizes share one opened font: 13.3 pixels becomes 53 quarters,
    // which opens at 53 × 18 / 72 = 13.25 pixels. The minimum of 1 keeps a tiny or zero size
    // openable.
    const int quarters = std::max(1, static_cast<int>(std::lround(pixelSize * 4)));
    const auto loop = platform::RunLoop::main();
    const double now = loop ? loop->now() : 0;
    for (auto it = opened_.begin(); it != opened_.end(); ++it) {
        if (it->face == &face && it->quarterPixels == quarters && it->hinted == hinted) {
            it->lastUsed = now;
            // Moving the entry to the front keeps the list in order of use, which the trimming
            // below relies on.
            opened_.splice(opened_.begin(), opened_, it);
            return opened_.front().font;
        }
    }
    // Points × 4 at 18 dots per inch is quarter pixels.
    TTF_Font* font = openFontFace(face, quarters, 18);
    if (!font) {
        return nullptr;
    }
    TTF_SetFontHinting(font, hinted ? TTF_HINTING_LIGHT_SUBPIXEL : TTF_HINTING_NONE);
    TTF_SetFontKerning(font, 1);
    opened_.push_front({&face, quarters, hinted, font, now});
    // Closes from the back, so the font just opened at the front is not the one to go.
    while (opened_.size() > maxOpened) {
        TTF_CloseFont(opened_.back().font);
        opened_.pop_back();
    }
    // One timer serves all sizes. While it is waiting a new size needs none of its own, since
    // closeIdle() looks at the whole list and sets the next.
    if (!idleClose_.isActive()) {
        scheduleIdleClose(idleSeconds);
    }
    return font;
}

void FontLibrary::scheduleIdleClose(double delay) {
    // Without a main run loop (tools, some tests) sizes stay open until the library goes.
    if (const auto loop = platform::RunLoop::main()) {
        idleClose_ = loop->schedule(delay, [this] { closeIdle(); });
    }
}

// Use only updates lastUsed and leaves the timer alone, so each pass works out the deadlines
// afresh. At 12.0 s a size last used at 10.0 is closed, while one used at 11.5 sets the next pass
// for 13.5.
void FontLibrary::closeIdle() {
    const auto loop = platform::RunLoop::main();
    if (!loop) {
        return;
    }
    // A screen's text is drawn once and kept as pictures, so at rest its sizes sit unused while each
    // holds its own copy of the face's shaping tables and a glyph cache.
    const double now = loop->now();
    std::optional<double> nextDeadline;
    bool closed = false;
    for (auto it = opened_.begin(); it != opened_.end();) {
        const double deadline = it->lastUsed + idleSeconds;
        if (deadline <= now) {
            TTF_CloseFont(it->font);
            it = opened_.erase(it);
            closed = true;
        } else {
            nextDeadline = std::min(nextDeadline.value_or(deadline), deadline);
            ++it;
        }
    }
    if (closed) {
        platform::returnFreedMemory();
    }
    // With no size left no timer is set; the next open() starts it again.
    if (nextDeadline) {
        // Never sooner than a millisecond: a clock that cannot quite reach a deadline must still move on.
        scheduleIdleClose(std::max(*nextDeadline - now, 0.001));
    }
}

// Asks at the size and hinting measure() uses, so both share one opened font.
bool FontLibrary::hasGlyph(const FontFace& face, char32_t character) {
    TTF_Font* font = open(face, referencePixels, false);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(character));
}

void FontLibrary::reportMissingGlyph(char32_t character) {
    if (!missingGlyphs_.insert(character).second) {
        return;
    }
    // Room for the longest code point, "U+10FFFF"; short ones are padded, as in "U+0041".
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    platform::Diagnostics::report("no glyph for character", code);
}

// Width grows in proportion to size here, so one measurement serves every point size: 320 pixels
// at 128 is 2.5 per point, or 42.5 at 17 points.
double FontLibrary::measure(const FontFace& face, double pointSize, const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    const auto key = std::pair{&face, text};
    if (auto found = widths_.find(key); found != widths_.end()) {
        return found->second * pointSize;
    }
    TTF_Font* font = open(face, referencePixels, false);
    int width = 0, height = 0;
    // A failure gives 0 and is not kept, so the next call tries again.
    if (!font || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) {
        return 0;
    }
    // Emptied whole rather than entry by entry; the only cost is measuring again.
    if (widths_.size() > 20000) {
        widths_.clear();
    }
    const double perPoint = width / referencePixels;
    widths_[key] = perPoint;
    return perPoint * pointSize;
}

} // namespace ui
