/*
 * Runs the live file functions against real scratch folders on disk. The tests cover whole-file
 * replacement, errors that arrive as filesystem exceptions, and the making of folders. Each test
 * has its own folder, so no test sees the files of another.
 */
#include "Sources/Services/Files.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace pellwyn;

namespace {

platform::Bytes bytes(const std::string& text) {
    return platform::Bytes(text.begin(), text.end());
}

} // namespace

TEST(Files, WritingReplacesAWholeFileAndReadingGivesItBack) {
    platform::testing::ScratchFolder folder;
    const auto files = Files::live();
    const FilePath board{(folder / "board.json").string()};
    // The first text is longer than the second on purpose: if writing did not cut the old content,
    // its tail would follow "{}" in the read below.
    files.writeData(bytes("a much longer first version"), board);
    files.writeData(bytes("{}"), board);
    EXPECT_EQ(files.readData(board), bytes("{}"));
    EXPECT_EQ(std::filesystem::directory_iterator(folder.path())->path().filename(), "board.json")
        << "no temporary file is left beside it";
}

TEST(Files, FailuresComeBackAsFileSystemErrors) {
    platform::testing::ScratchFolder folder;
    const auto files = Files::live();
    EXPECT_THROW(files.readData({(folder / "missing.json").string()}), std::filesystem::filesystem_error);
    // A folder exists but cannot be read as a file, so it must fail like the missing one.
    EXPECT_THROW(files.readData({folder.path().string()}), std::filesystem::filesystem_error);
    EXPECT_THROW(files.writeData(bytes("{}"), {(folder / "no-such-folder" / "board.json").string()}),
                 std::filesystem::filesystem_error);
    // A failed write must not create the missing parent. Making folders is left to
    // createDirectory.
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

TEST(Files, FoldersAreMadeWithTheirParentsOnceAndTakeFiles) {
    platform::testing::ScratchFolder folder;
    const auto files = Files::live();
    // Neither of the two levels exists yet, so a single call has to make both.
    const auto nested = folder / "documents" / "boards";
    files.createDirectory({nested.string()});
    // Callers may ask for the same folder at each launch, since a repeated call is no error.
    EXPECT_NO_THROW(files.createDirectory({nested.string()}));
    const FilePath board{(nested / "board.json").string()};
    files.writeData(bytes("{}"), board);
    EXPECT_EQ(files.readData(board), bytes("{}"));
    // Something already there, even a file, is left as it is.
    EXPECT_NO_THROW(files.createDirectory(board));
    EXPECT_EQ(files.readData(board), bytes("{}"));
}
