/*
 * Checks that font::montserrat turns a size and a weight into the matching named face, and that a
 * face the library lacks becomes the system font of the same size and weight plus one error
 * report. Both tests walk the same weights table, first against the shared library and then
 * against a library built on an empty folder. A fresh tracker is opened for each row, so the
 * report count belongs to a single call.
 */
#include "Platform/Core/Diagnostics.hpp"
#include "Sources/Common/Appearance/FontFactory.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

namespace pellwyn {
namespace {

struct WeightCase {
    ui::FontWeight weight;
    const char* name;
    // How a missing face of this weight is reported.
    const char* reported;
};

// The reported word follows the weight, not the face: heavy asks for Montserrat-ExtraBold but is
// reported as Heavy.
const WeightCase weights[] = {
    {ui::FontWeight::ultraLight, "Montserrat-UltraLight", "UltraLight"},
    {ui::FontWeight::thin, "Montserrat-Thin", "Thin"},
    {ui::FontWeight::light, "Montserrat-Light", "Light"},
    {ui::FontWeight::regular, "Montserrat-Regular", "Regular"},
    {ui::FontWeight::medium, "Montserrat-Medium", "Medium"},
    {ui::FontWeight::semibold, "Montserrat-Semibold", "Semibold"},
    {ui::FontWeight::bold, "Montserrat-Bold", "Bold"},
    {ui::FontWeight::heavy, "Montserrat-ExtraBold", "Heavy"},
    {ui::FontWeight::black, "Montserrat-Black", "Black"},
};

TEST(FontFactoryTest, EachWeightAsksForItsFace) {
    for (const auto& c : weights) {
        SCOPED_TRACE(c.name);
        // Picks the branch below, so a face left out of the bundle is still checked, through its
        // fallback.
        const bool shipped = ui::FontLibrary::shared().hasFace(c.name);
        testing::ScopedErrorTracker errors;
        const ui::Font font = font::montserrat(20, c.weight);
        EXPECT_DOUBLE_EQ(font.pointSize, 20);
        if (shipped) {
            EXPECT_EQ(font.name, c.name);
            EXPECT_TRUE(errors.reports().empty());
        } else {
            EXPECT_EQ(font, ui::Font::system(20, c.weight));
            // Asserted rather than expected, because the next line indexes the first report.
            ASSERT_EQ(errors.reports().size(), 1u);
            EXPECT_EQ(errors.reports()[0].parameters.at("message"), c.reported);
        }
    }
    // The faces the screens use ship with the game.
    for (const auto weight : {ui::FontWeight::regular, ui::FontWeight::medium, ui::FontWeight::semibold,
                              ui::FontWeight::bold, ui::FontWeight::heavy}) {
        EXPECT_FALSE(font::montserrat(15, weight).isSystem());
    }
}

TEST(FontFactoryTest, WithoutTheFamilyEveryWeightFallsBackToTheSystemFontAndSaysWhichWeight) {
    platform::testing::ScratchFolder empty;
    platform::ScopedDiagnosticsSink quiet([](const platform::Report&) {});
    // Passed as the third argument below, in place of the shared library.
    ui::FontLibrary library{platform::Bundle(empty.path())};
    for (const auto& c : weights) {
        SCOPED_TRACE(c.name);
        testing::ScopedErrorTracker errors;
        EXPECT_EQ(font::montserrat(18, c.weight, library), ui::Font::system(18, c.weight));
        ASSERT_EQ(errors.reports().size(), 1u);
        EXPECT_EQ(errors.reports()[0].domain, "[Assertion]: Font Weight Is Not Provided");
        EXPECT_EQ(errors.reports()[0].parameters.at("message"), c.reported);
    }
}

} // namespace
} // namespace pellwyn
