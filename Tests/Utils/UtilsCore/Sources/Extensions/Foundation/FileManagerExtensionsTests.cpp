/*
 * Checks writing, removing and creating files and folders on the real file system. Each test works
 * in its own folder, which the fixture empties before the test and deletes after it. Writing fails
 * with an exception where the target can't be replaced, while removing and creating tolerate a
 * target that is already gone or already there.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/FileManagerExtensions.hpp"

#include "Platform/Core/FileSystem.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace pellwyn {
namespace {

namespace fs = std::filesystem;

class FileManagerExtensionsTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so tests of this fixture don't share files.
        root = fs::path(::testing::TempDir()) /
               ("files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left behind, since TearDown would not
        // have run then.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    static platform::Bytes bytes(std::string_view text) { return platform::Bytes(text.begin(), text.end()); }
    static std::string contents(const fs::path& file) {
        return platform::FileSystem::read(file).value_or("<none>");
    }

    fs::path root;
};

TEST_F(FileManagerExtensionsTests, WriteReplacesTheContentAndLeavesNoTemporaryFile) {
    const auto file = root / "board.json";
    write(bytes("old"), file);
    write(bytes("{\"size\":1}"), file);
    EXPECT_EQ(contents(file), "{\"size\":1}");
    // Listing the whole folder would reveal any helper file that write had left next to the
    // target.
    const std::vector<fs::path> entries{fs::directory_iterator(root), fs::directory_iterator()};
    EXPECT_EQ(entries, std::vector<fs::path>{file});
}

TEST_F(FileManagerExtensionsTests, WriteIntoAMissingFolderFailsAndCreatesNothing) {
    const auto file = root / "missing" / "board.json";
    EXPECT_THROW(write(bytes("x"), file), fs::filesystem_error);
    // The parent folder is not created on the way; callers have to make it first.
    EXPECT_FALSE(fs::exists(root / "missing"));
}

TEST_F(FileManagerExtensionsTests, WriteOverAFolderFailsAndKeepsTheFolder) {
    const auto folder = root / "taken";
    fs::create_directories(folder / "inner");
    EXPECT_THROW(write(bytes("x"), folder), fs::filesystem_error);
    EXPECT_TRUE(fs::is_directory(folder / "inner"));
}

TEST_F(FileManagerExtensionsTests, RemoveIfExistsRemovesWhateverIsThere) {
    const auto file = root / "file";
    const auto folder = root / "folder";
    const auto link = root / "dangling";
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the next step.
    std::ofstream(file) << "x";
    fs::create_directories(folder / "deep");
    std::ofstream(folder / "deep" / "f") << "y";
    fs::create_symlink(root / "nowhere", link);
    for (const auto& path : {file, folder, link, root / "never-there"}) {
        EXPECT_NO_THROW(removeIfExists(path)) << path;
        // symlink_status looks at the link itself. Plain exists follows it and would call the
        // dangling link absent even if it had not been removed.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
    }
}

TEST_F(FileManagerExtensionsTests, CreateDirectoryIfNeededMakesParentsAndLeavesExistingThings) {
    const auto nested = root / "a" / "b" / "c";
    createDirectoryIfNeeded(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_NO_THROW(createDirectoryIfNeeded(nested));
    const auto file = root / "plain";
    std::ofstream(file) << "keep";
    // A plain file at the path counts as already existing: no exception, no folder, and its
    // content stays.
    EXPECT_NO_THROW(createDirectoryIfNeeded(file));
    EXPECT_EQ(contents(file), "keep");
}

} // namespace
} // namespace pellwyn
