/*
 * Sounds are looked up in the main bundle by name without an extension, and the file found there
 * decides the format.
 */
#include "Platform/Core/Bundle.hpp"
#include "Sources/Services/Sound/SoundFile.hpp"

#include <gtest/gtest.h>

using namespace pellwyn;

TEST(SoundFile, NamesTheBundlesSoundWhateverItsFormat) {
    const auto& bundle = platform::Bundle::main();
    const auto click = SoundFile::named(bundle, "click", SoundType::fx);
    const auto ambient = SoundFile::named(bundle, "ambient", SoundType::music, 0.8f, true);
    // Both URLs are dereferenced below, so a missing file has to end the test here.
    ASSERT_TRUE(click.url && ambient.url);
    EXPECT_EQ(click.url->filename(), "click.wav");
    EXPECT_EQ(ambient.url->filename(), "ambient.mp3");
    EXPECT_EQ(ambient, (SoundFile{ambient.url, SoundType::music, 0.8f, true}));
    // An unknown name gives a sound file without a URL instead of an error.
    EXPECT_FALSE(SoundFile::named(bundle, "thunder", SoundType::fx).url);
}
