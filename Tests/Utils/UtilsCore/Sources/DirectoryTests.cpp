/*
 * Checks how a Directory is coded in JSON and which path each one resolves to. The path test pins
 * the environment variables that the answer depends on, so it gives the same result for any user
 * or machine.
 */
#include "Utils/UtilsCore/Sources/Directory.hpp"

#include "Platform/Core/ScopedEnvironmentVariable.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pellwyn {
namespace {

// Names are matched exactly, including case, and a number is not accepted as an index. The
// failures come back as an empty optional, because the IfPossible variant is used here.
TEST(DirectoryTests, CodedByItsNameOnly) {
    const struct {
        const char* json;
        std::optional<Directory> directory;
    } cases[] = {
        {R"("documents")", Directory::documents}, {R"("caches")", Directory::caches},
        {R"("temporary")", Directory::temporary}, {R"("Documents")", std::nullopt},
        {R"("downloads")", std::nullopt},         {"1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromJSONDataIfPossible<Directory>(std::string_view(c.json)), c.directory) << c.json;
    }
    const auto data = toJSONData(Directory::caches);
    EXPECT_EQ(std::string(data.begin(), data.end()), R"("caches")");
}

// Each case sets the variables itself, so the answer does not hang on how the tests were started.
TEST(DirectoryTests, PathsFollowTheUsersFolders) {
    using platform::ScopedEnvironmentVariable;
    // An absolute value is used as it is, with "pellwyn" appended. An unset, empty or relative one
    // is ignored in favour of the default folder under HOME, so "data" leads to
    // /home/player/.local/share/pellwyn.
    const struct {
        const char* name;
        std::optional<std::string> dataHome;
        std::optional<std::string> cacheHome;
        std::filesystem::path documents;
        std::filesystem::path caches;
    } cases[] = {
        {"both set", "/srv/data", "/srv/cache", "/srv/data/pellwyn", "/srv/cache/pellwyn"},
        {"neither set", std::nullopt, std::nullopt, "/home/player/.local/share/pellwyn",
         "/home/player/.cache/pellwyn"},
        {"empty", "", "", "/home/player/.local/share/pellwyn", "/home/player/.cache/pellwyn"},
        {"relative", "data", "cache", "/home/player/.local/share/pellwyn", "/home/player/.cache/pellwyn"},
    };
    ScopedEnvironmentVariable home("HOME", "/home/player");
    // The temporary folder must exist to be answered.
    const platform::testing::ScratchFolder scratch("pellwyn-directory");
    // Declared after `scratch`, so TMPDIR gets its old value back before the folder object is
    // destroyed.
    ScopedEnvironmentVariable temporary("TMPDIR", scratch.path().string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scoped to one pass of the loop, so no case inherits the variables of the one before. The
        // temporary path must be the same in every case.
        ScopedEnvironmentVariable data("XDG_DATA_HOME", c.dataHome);
        ScopedEnvironmentVariable cache("XDG_CACHE_HOME", c.cacheHome);
        EXPECT_EQ(path(Directory::documents), c.documents);
        EXPECT_EQ(path(Directory::caches), c.caches);
        EXPECT_EQ(path(Directory::temporary), scratch.path());
    }
}

} // namespace
} // namespace pellwyn
