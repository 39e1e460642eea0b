/*
 * Checks which paths MappedFile agrees to open and that its pages can be dropped from memory and
 * read again. The fixture writes a 256 KiB file of predictable bytes into a scratch folder before
 * each test, so content can be verified without keeping a copy.
 */
#include "Platform/Core/MappedFile.hpp"
#include "Tests/Support/Platform/ResidentMemory.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using platform::testing::residentKilobytesOf;

class MappedFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::ofstream file(path_, std::ios::binary);
        for (std::size_t index = 0; index < bytes_; ++index) {
            // The pattern repeats every 251 bytes, which does not divide a page size, so a page
            // read from the wrong offset would show. Index 36 gives 252 % 251 = 1.
            file.put(static_cast<char>(index * 7 % 251));
        }
    }
    static constexpr std::size_t bytes_ = 256 * 1024;
    platform::testing::ScratchFolder folder_;
    std::filesystem::path path_ = folder_ / "mapped";
};

} // namespace

TEST_F(MappedFileTest, OnlyARegularFileWithinTheLimitMaps) {
    EXPECT_NE(platform::MappedFile::open(path_, bytes_), nullptr);
    // The limit is inclusive: a file of exactly bytes_ opens, but a limit one byte lower refuses
    // it.
    EXPECT_EQ(platform::MappedFile::open(path_, bytes_ - 1), nullptr);
    EXPECT_EQ(platform::MappedFile::open(path_.parent_path(), bytes_), nullptr);
    EXPECT_EQ(platform::MappedFile::open(path_.string() + "-missing", bytes_), nullptr);
}

TEST_F(MappedFileTest, DroppedPagesLeaveMemoryAndReadBackFromTheFile) {
    const auto file = platform::MappedFile::open(path_, bytes_);
    ASSERT_NE(file, nullptr);
    unsigned sum = 0;
    for (std::size_t index = 0; index < file->size(); ++index) {
        // Reading each byte faults its page in, which the resident size below depends on.
        sum += static_cast<unsigned>(file->data()[index]);
    }
    EXPECT_GE(residentKilobytesOf(file->data()), 256);

    file->dropResidentPages();
    EXPECT_EQ(residentKilobytesOf(file->data()), 0);

    unsigned again = 0;
    for (std::size_t index = 0; index < file->size(); ++index) {
        EXPECT_EQ(static_cast<unsigned>(file->data()[index]), index * 7 % 251) << "byte " << index;
        again += static_cast<unsigned>(file->data()[index]);
        // Stops at the first failure instead of reporting up to 262144 bytes.
        if (testing::Test::HasFailure()) {
            break;
        }
    }
    EXPECT_EQ(again, sum);
}
