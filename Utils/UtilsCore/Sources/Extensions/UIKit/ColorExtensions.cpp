/*
 * Converts colours to and from hexadecimal and decimal text, measures and blends them, and makes
 * filled images. Parsing runs from trimming through a number reader to a check of the count or
 * length, and gives nothing when that check fails. The text writers hold or format each component
 * separately. The image makers all end in imageRounding, and lighter and darker both end in
 * blended.
 */
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ColorExtensions.hpp"

#include "Platform/Core/Hex.hpp"
#include "Platform/UI/AttributedString.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace pellwyn::color {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Returns a view into the caller's text, which must outlive it. The test for blanks is passed in
// because hexadecimal text also sheds line ends, while decimal pieces shed only spaces and tabs.
std::string_view trimmed(std::string_view text, bool (*blank)(char)) {
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The leading hexadecimal number of upper-case text, after an optional "0X"; saturates at the largest
// 32-bit value, and is 0 when no digit can be read.
std::uint32_t scanHex(std::string_view text) {
    // The prefix goes only when a digit follows it; otherwise the scan reads the "0" and stops at
    // the "X".
    if (text.size() > 2 && text[0] == '0' && text[1] == 'X' && platform::hexDigitValue(text[2])) {
        text.remove_prefix(2);
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        const auto digit = platform::hexDigitValue(c);
        if (!digit) {
            break;
        }
        // Capping at every step keeps the product within 64 bits however long the text is, and
        // once at the cap the value stays there.
        value = std::min<std::uint64_t>(value * 16 + *digit, std::numeric_limits<std::uint32_t>::max());
    }
    return static_cast<std::uint32_t>(value);
}

double channel(std::uint32_t value, int shift) {
    return static_cast<double>((value >> shift) & 0xFF) / 255.0;
}

// A component × 255 cut toward zero, held to a byte so the layout keeps two digits.
unsigned byte(double component) {
    const double scaled = component * 255;
    // Written as a negation so that NaN gives 0 too; converting NaN or a negative number to
    // unsigned would be undefined.
    if (!(scaled > 0)) {
        return 0;
    }
    return static_cast<unsigned>(std::min(scaled, 255.0));
}

// The shortest decimal that reads back to the same number, always with a fraction or an exponent.
std::string shortestDecimal(double value) {
    char buffer[64];
    const double magnitude = std::fabs(value);
    // Fixed form is kept to this range because a very large or tiny number would need more digits
    // than the buffer holds. Outside it the shorter form is chosen, such as "1e+22".
    const bool plain = value == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    const auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // to_chars writes 1.0 as "1", so the fraction is added here; infinity and NaN stay as words.
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

// The whole piece as a number: decimal or exponent form, an optional sign, "nan" and "inf".
std::optional<double> readNumber(std::string_view piece) {
    // from_chars does not accept a leading plus, so it is dropped. "+-1" keeps its plus and is
    // therefore rejected.
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-' && piece[1] != '+') {
        piece.remove_prefix(1);
    }
    if (piece.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const auto result = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The number must use up the whole piece: "0.5x" stops before the end and gives nothing.
    if (result.ec != std::errc() || result.ptr != piece.data() + piece.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

double brightness(const ui::Color& color) {
    // The weights add up to 1000, so white gives 1. Pure green gives 0.587 and counts as light,
    // pure red 0.299 and does not.
    return (299 * color.red + 587 * color.green + 114 * color.blue) / 1000;
}

bool isLight(const ui::Color& color) {
    return brightness(color) > 0.5;
}

std::array<double, 4> rgba(const ui::Color& color) {
    return {color.red, color.green, color.blue, color.alpha};
}

Hsba hsba(const ui::Color& color) {
    const double maximum = std::max({color.red, color.green, color.blue});
    const double minimum = std::min({color.red, color.green, color.blue});
    const double delta = maximum - minimum;
    // Black has a maximum of 0, so its saturation is set to 0 without dividing; greys have no
    // delta and keep hue 0.
    Hsba result{0, maximum > 0 ? delta / maximum : 0, maximum, color.alpha};
    if (delta > 0) {
        double sixths = 0;
        // The largest component picks the sector: red sits at 0 sixths, green at 2, blue at 4, and
        // the other two shift it by up to one. (1, 0, 0.5) gives −0.5 sixths, or −0.083, which
        // wraps to about 0.917.
        if (maximum == color.red) {
            sixths = (color.green - color.blue) / delta;
        } else if (maximum == color.green) {
            sixths = 2 + (color.blue - color.red) / delta;
        } else {
            sixths = 4 + (color.red - color.green) / delta;
        }
        result.hue = sixths / 6;
        if (result.hue < 0) {
            result.hue += 1;
        }
    }
    return result;
}

std::string hexString(const ui::Color& color) {
    char buffer[16];
    if (color.alpha >= 1) {
        std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", byte(color.red), byte(color.green),
                      byte(color.blue));
    } else {
        // Each byte is at most 255, so eight digits and the terminator fit the buffer.
        std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", byte(color.red), byte(color.green),
                      byte(color.blue), byte(color.alpha));
    }
    return buffer;
}

std::string componentsText(const ui::Color& color) {
    return shortestDecimal(color.red) + " " + shortestDecimal(color.green) + " " +
           shortestDecimal(color.blue) + " " + shortestDecimal(color.alpha);
}

bool isSimilar(const ui::Color& color, const std::optional<ui::Color>& other, double tolerance) {
    if (!other) {
        return false;
    }
    const double distance =
        std::sqrt(std::pow(color.red - other->red, 2) + std::pow(color.green - other->green, 2) +
                  std::pow(color.blue - other->blue, 2) + std::pow(color.alpha - other->alpha, 2));
    // With components in 0…1 the distance is at most √4 = 2, so the tolerance is a share of that
    // span. Opaque black and white are √3 ≈ 1.73 apart and need a tolerance above about 0.87.
    return distance < 2 * tolerance;
}

std::optional<ui::Color> initHex(std::string_view text) {
    // Upper case comes before scanning because scanHex looks for "0X" in capitals only.
    std::string upper(trimmed(text, isBlank));
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    std::string_view digits = upper;
    if (!digits.empty() && digits.front() == '#') {
        digits.remove_prefix(1);
    }
    const std::uint32_t value = scanHex(digits);
    // The length counts characters, whatever they are, not the digits read.
    switch (ui::AttributedString::characterCount(std::string(digits))) {
    case 8:
        // "80FF0040" splits into 80, FF, 00 and 40, an alpha of 64 / 255 ≈ 0.25. Six digits leave
        // the top byte unused, so red then starts at bit 16.
        return ui::Color{channel(value, 24), channel(value, 16), channel(value, 8), channel(value, 0)};
    case 6:
        return ui::Color{channel(value, 16), channel(value, 8), channel(value, 0), 1};
    default:
        softAssertionFailure("incorrect hex format");
        return std::nullopt;
    }
}

std::optional<ui::Color> initComponents(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    // An empty separator would match at the same place without end, so the text is kept as one
    // piece, which the count check below turns away.
    if (separator.empty()) {
        pieces.push_back(text);
    } else {
        std::size_t start = 0;
        for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
            pieces.push_back(text.substr(start, at - start));
            start = at + separator.size();
        }
        pieces.push_back(text.substr(start));
    }
    std::vector<double> values;
    for (const auto piece : pieces) {
        if (const auto value = readNumber(trimmed(piece, [](char c) { return c == ' ' || c == '\t'; }))) {
            values.push_back(*value);
        }
    }
    // Comparing with the number of pieces catches unreadable ones: "1,x,0,1" would otherwise pass
    // as three valid components.
    if (values.size() != pieces.size() || (values.size() != 3 && values.size() != 4)) {
        return std::nullopt;
    }
    // NaN fails both comparisons, so it counts as outside.
    if (!std::all_of(values.begin(), values.end(), [](double v) { return v >= 0 && v <= 1; })) {
        return std::nullopt;
    }
    return ui::Color{values[0], values[1], values[2], values.size() == 4 ? values[3] : 1.0};
}

ui::Color blended(const ui::Color& color, const ui::Color& other, double t) {
    // t is the share of the colour itself: 1 keeps it, 0 gives the other. Black made lighter with
    // 0.75 has components of 0.25, so a smaller t lightens more.
    const auto mix = [t](double own, double theirs) { return own * t + theirs * (1 - t); };
    return {mix(color.red, other.red), mix(color.green, other.green), mix(color.blue, other.blue),
            mix(color.alpha, other.alpha)};
}

ui::Color lighter(const ui::Color& color, double t) {
    return blended(color, ui::Color::whiteColor(), t);
}

ui::Color darker(const ui::Color& color, double t) {
    // Alpha is mixed as well, so a translucent colour also turns more opaque: 0.5 at t = 0.5
    // becomes 0.75.
    return blended(color, ui::Color::black(), t);
}

std::shared_ptr<const ui::Image> image(const ui::Color& color) {
    // Zero radii leave the corners square.
    return imageRounding(color, {1, 1}, ui::allCorners, {0, 0});
}

std::shared_ptr<const ui::Image> roundedImage(const ui::Color& color, ui::Size size, double cornerRadius) {
    return imageRounding(color, size, ui::allCorners, {cornerRadius, cornerRadius});
}

std::shared_ptr<const ui::Image> imageRounding(const ui::Color& color, ui::Size size, unsigned corners,
                                               ui::Size cornerRadii) {
    // Images are drawn at whatever scale they are shown at, so no screen scale is fixed here.
    if (!(size.width > 0 && size.height > 0)) {
        return ui::Image::empty();
    }
    auto made = ui::Image::rounded(color, size, cornerRadii, corners);
    // A null from the drawing call is replaced as well, so callers can use the result without a
    // check.
    return made ? made : ui::Image::empty();
}

} // namespace pellwyn::color
