// Measures laid-out text; the toolkit's text engine implements it, tests use a fake.
#pragma once

#include "Platform/Geometry/Size.hpp"
#include "Platform/UI/AttributedString.hpp"

#include <optional>

namespace ui {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The size the text needs when laid out, wrapped at `maxWidth` when one is given, measured from the
    // line origins (line height × lines, widest line).
    virtual Size boundingSize(const AttributedString& text,
                              std::optional<double> maxWidth = std::nullopt) const = 0;
};

} // namespace ui
