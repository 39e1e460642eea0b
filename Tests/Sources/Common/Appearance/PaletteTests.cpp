/*
 * Compares four palette colours with their components written out by hand, so a changed shade
 * fails under its own name.
 */
#include "Sources/Common/Appearance/Palette.hpp"

#include <gtest/gtest.h>

namespace pellwyn {
namespace {

// The shared colours keep the components the screens always drew with.
TEST(PaletteTest, EachNamedColourHasItsComponents) {
    struct Case {
        const char* name;
        ui::Color named;
        ui::Color expected;
    };
    for (const auto& c : {
             Case{"ground", palette::ground(), {150 / 255.0, 198 / 255.0, 208 / 255.0, 1}},
             Case{"ink", palette::ink(), {0, 12 / 255.0, 36 / 255.0, 1}},
             Case{"teal", palette::teal(), {0.24313725490196078, 0.5372549019607843, 0.6, 1}},
             Case{"settings turquoise", palette::settingsTurquoise(), {176 / 255.0, 1, 250 / 255.0, 1}},
         }) {
        SCOPED_TRACE(c.name);
        // The comparison allows no tolerance. The long teal decimals are 62 and 137 over 255, and
        // its 0.6 is 153 over 255.
        EXPECT_EQ(c.named, c.expected);
    }
}

} // namespace
} // namespace pellwyn
