#include "Platform/Core/RunLoop.hpp"
#include "Platform/UI/FontLibrary.hpp"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

namespace ui {
namespace {

int widthOf(TTF_Font* font, const char* text) {
    int width = 0, height = 0;
    return font && TTF_SizeUTF8(font, text, &width, &height) == 0 ? width : -1;
}

TEST(FontLibraryTest, SizesLeftUnusedAreClosedOnTheMainLoopAndOpenAgainAlike) {
    const auto loop = platform::RunLoop::makeManual();
    platform::RunLoop::MainScope scope(loop);
    FontLibrary library;
    const FontFace* face = library.face(Font::system(17, FontWeight::bold));
    ASSERT_NE(face, nullptr);

    const int small = widthOf(library.open(*face, 20, true), "Level 12");
    const int large = widthOf(library.open(*face, 40, true), "Level 12");
    ASSERT_GT(small, 0);
    EXPECT_GT(large, small);
    // The two, and the size text is measured at, opened with the face.
    EXPECT_EQ(library.openCount(), 3u);

    // Used again a second later, the small size outlives the large one by that second.
    loop->advance(1.0);
    library.open(*face, 20, true);
    loop->advance(FontLibrary::idleSeconds - 0.5);
    EXPECT_EQ(library.openCount(), 1u);
    loop->advance(1.0);
    EXPECT_EQ(library.openCount(), 0u);

    // Asked for again, a size measures as before, and nothing is left waiting once all are closed.
    EXPECT_EQ(widthOf(library.open(*face, 40, true), "Level 12"), large);
    loop->advance(FontLibrary::idleSeconds);
    EXPECT_EQ(library.openCount(), 0u);
    EXPECT_FALSE(loop->nextDeadline());
}

TEST(FontLibraryTest, WithoutAMainLoopSizesStayOpen) {
    FontLibrary library;
    const FontFace* face = library.face(Font::system(17));
    ASSERT_NE(face, nullptr);
    ASSERT_NE(library.open(*face, 20, false), nullptr);
    const auto loop = platform::RunLoop::makeManual();
    loop->advance(10 * FontLibrary::idleSeconds);
    EXPECT_EQ(library.openCount(), 2u);
}

} // namespace
} // namespace ui
