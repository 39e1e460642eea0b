/*
 * Checks that a Target takes its version, build and names from a lookup over bundle keys, and that
 * the program's main target agrees with the build's constants.
 */
#include "Utils/UtilsCore/Sources/Target.hpp"

#include "BuildInfo.hpp"

#include <gtest/gtest.h>

#include <map>

namespace pellwyn {
namespace {

// Makes a target over a fixed set of keys; a key outside it yields an empty optional. The lambda
// copies the map because the parameter is gone once this returns.
Target targetOver(std::map<std::string, std::string> info) {
    return Target([info](const std::string& key) -> std::optional<std::string> {
        const auto found = info.find(key);
        return found == info.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
}

TEST(TargetTests, MissingKeysGiveEmptyTextsAndTheNameStandsInForTheDisplayName) {
    const auto full = targetOver({{"CFBundleShortVersionString", "1.2"},
                                  {"CFBundleVersion", "42"},
                                  {"CFBundleName", "Game"},
                                  {"CFBundleDisplayName", "The Game"}});
    EXPECT_EQ(full.version, "1.2");
    EXPECT_EQ(full.build, "42");
    EXPECT_EQ(full.name, "Game");
    EXPECT_EQ(full.displayName, "The Game");

    const auto partial = targetOver({{"CFBundleName", "Game"}});
    EXPECT_EQ(partial.version, "");
    EXPECT_EQ(partial.build, "");
    // Only the display name has another key to fall back on; version and build become empty.
    EXPECT_EQ(partial.displayName, "Game");
}

TEST(TargetTests, MainTargetReadsTheProgramsBundle) {
    const auto target = Target::main();
    EXPECT_EQ(target.version, platform::build::shortVersion);
    EXPECT_EQ(target.build, platform::build::buildNumber);
}

} // namespace
} // namespace pellwyn
