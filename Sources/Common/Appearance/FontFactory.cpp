/*
 * Turns a weight into a Montserrat face name and asks the library for that face before making the
 * font. Two tables name the weights, one for faces and one for reports, and they differ only at
 * heavy: "ExtraBold" against "Heavy".
 */
#include "Sources/Common/Appearance/FontFactory.hpp"

#include "Utils/UtilsCore/Sources/Extensions/UIKit/FontExtensions.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

namespace pellwyn::font {
namespace {

// How the weight is called in reports.
std::string weightName(ui::FontWeight weight) {
    switch (weight) {
    case ui::FontWeight::ultraLight:
        return "UltraLight";
    case ui::FontWeight::thin:
        return "Thin";
    case ui::FontWeight::light:
        return "Light";
    case ui::FontWeight::regular:
        return "Regular";
    case ui::FontWeight::medium:
        return "Medium";
    case ui::FontWeight::semibold:
        return "Semibold";
    case ui::FontWeight::bold:
        return "Bold";
    case ui::FontWeight::heavy:
        return "Heavy";
    case ui::FontWeight::black:
        return "Black";
    }
    // A value outside the listed weights ends here and is called regular.
    return "Regular";
}

} // namespace

std::string montserratFaceName(ui::FontWeight weight) {
    switch (weight) {
    case ui::FontWeight::ultraLight:
        return "UltraLight";
    case ui::FontWeight::thin:
        return "Thin";
    case ui::FontWeight::light:
        return "Light";
    case ui::FontWeight::regular:
        return "Regular";
    case ui::FontWeight::medium:
        return "Medium";
    case ui::FontWeight::semibold:
        return "Semibold";
    case ui::FontWeight::bold:
        return "Bold";
    case ui::FontWeight::heavy:
        return "ExtraBold";
    case ui::FontWeight::black:
        return "Black";
    }
    return "Regular";
}

ui::Font montserrat(double size, ui::FontWeight weight, ui::FontLibrary& library) {
    // The whole name must match a face in the library: heavy asks for "Montserrat-ExtraBold".
    const std::string name = "Montserrat-" + montserratFaceName(weight);
    if (!library.hasFace(name)) {
        // The report names the weight that was asked for, so a missing "ExtraBold" face is
        // reported as "Heavy".
        softAssertionFailure("font weight is not provided", weightName(weight));
        return font::system(size, weight);
    }
    return ui::Font{name, size, weight};
}

} // namespace pellwyn::font
