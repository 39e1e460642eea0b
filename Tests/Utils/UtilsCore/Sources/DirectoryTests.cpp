#include "Utils/UtilsCore/Sources/Directory.hpp"

#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pellwyn {
namespace {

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

TEST(DirectoryTests, PathsFollowTheUsersFolders) {
    const std::filesystem::path dataHome = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path cacheHome = std::getenv("XDG_CACHE_HOME");
    EXPECT_EQ(path(Directory::documents), dataHome / "pellwyn");
    EXPECT_EQ(path(Directory::caches), cacheHome / "pellwyn");
    EXPECT_EQ(path(Directory::temporary), std::filesystem::temp_directory_path());
}

} // namespace
} // namespace pellwyn
