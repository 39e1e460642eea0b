// A text measurer with simple, predictable metrics: each character is half its font size wide plus its
// kern, each line 1.25 × the largest font size on it tall; lines break at "\n" and, given a width, before
// the character that would pass it. Characters without a font use the toolkit's default font.
#pragma once

#include "Platform/UI/TextMeasurer.hpp"

#include <vector>

namespace pellwyn::testing {

class FakeTextMeasurer final : public ui::TextMeasurer {
public:
    ui::Size boundingSize(const ui::AttributedString& text,
                          std::optional<double> maxWidth = std::nullopt) const override;

    // Every text measured, in order.
    mutable std::vector<ui::AttributedString> measured;
};

} // namespace pellwyn::testing
