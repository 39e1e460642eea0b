/*
 * Checks that each font helper yields a system font of the right size and weight, and that the
 * font library resolves it to the matching Inter face.
 */
#include "Utils/UtilsCore/Sources/Extensions/UIKit/FontExtensions.hpp"

#include "Platform/UI/FontLibrary.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pellwyn {
namespace {

TEST(FontExtensionsTests, EachWeightIsTheSystemFaceOfThatWeight) {
    // The face names don't always follow the weight names: thin resolves to ExtraLight and heavy
    // to ExtraBold.
    const struct {
        ui::Font font;
        ui::FontWeight weight;
        std::string face;
    } cases[] = {
        {font::thin(10), ui::FontWeight::thin, "Inter-ExtraLight"},
        {font::light(11), ui::FontWeight::light, "Inter-Light"},
        {font::regular(12), ui::FontWeight::regular, "Inter-Regular"},
        {font::medium(13), ui::FontWeight::medium, "Inter-Medium"},
        {font::semibold(14), ui::FontWeight::semibold, "Inter-SemiBold"},
        {font::bold(15), ui::FontWeight::bold, "Inter-Bold"},
        {font::heavy(16), ui::FontWeight::heavy, "Inter-ExtraBold"},
        {font::system(17, ui::FontWeight::black), ui::FontWeight::black, "Inter-Black"},
    };
    ui::FontLibrary library;
    // Goes up by one per row, in step with the sizes in the table, so the rows must stay in order
    // and each new one needs the next size.
    double size = 10;
    for (const auto& c : cases) {
        EXPECT_TRUE(c.font.isSystem()) << c.face;
        EXPECT_EQ(c.font.pointSize, size++) << c.face;
        EXPECT_EQ(c.font.weight, c.weight) << c.face;
        const auto* face = library.face(c.font);
        ASSERT_TRUE(face) << c.face;
        // The stem is the file name without folder or extension.
        EXPECT_EQ(face->path.stem(), c.face);
    }
}

} // namespace
} // namespace pellwyn
