/*
 * Checks that memory pages can be brought in ahead of their first write, and that zero-filled
 * vectors built this way have the right size and content. The fixture maps eight untouched pages
 * and asks the kernel through mincore which of them are resident, so a test can tell exactly which
 * pages a call touched.
 */
#include "Platform/Core/PagePopulation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
// Lets the tests build with headers that lack the name; whether the running kernel knows the
// request is found out by trying it.
#define MADV_POPULATE_WRITE 23
#endif

namespace platform {
namespace {

// A fresh anonymous mapping, its pages not yet touched, gone with the fixture.
class FreshPages : public ::testing::Test {
protected:
    void SetUp() override {
        page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        mapping = ::mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(mapping, MAP_FAILED);
        bytes = static_cast<unsigned char*>(mapping);
    }
    void TearDown() override { ::munmap(mapping, pages * page); }

    // The kernel fills in one byte per page, whose lowest bit says whether the page is in memory.
    std::vector<bool> resident() const {
        std::vector<unsigned char> flags(pages);
        EXPECT_EQ(::mincore(mapping, pages * page, flags.data()), 0);
        std::vector<bool> result;
        for (const unsigned char flag : flags) {
            result.push_back((flag & 1) != 0);
        }
        return result;
    }

    static constexpr std::size_t pages = 8;
    std::size_t page = 0;
    void* mapping = nullptr;
    unsigned char* bytes = nullptr;
};

TEST_F(FreshPages, ARangeFromTheMiddleOfAPageBringsInItsPagesOnlyAndKeepsWhatTheyHold) {
    // Tries the request on the last page and skips the test if it fails. Success leaves page 7
    // resident, hence the final true in the expected list.
    if (::madvise(bytes + 7 * page, page, MADV_POPULATE_WRITE) != 0) {
        GTEST_SKIP() << "the kernel cannot fill in pages ahead";
    }
    // A value written beforehand shows that populating does not wipe a page already in use.
    bytes[2 * page + 5] = 42;
    // From inside page 2 to inside page 5.
    EXPECT_TRUE(populatePagesForWriting(bytes + 2 * page + 100, 3 * page));
    EXPECT_EQ(resident(), (std::vector<bool>{false, false, true, true, true, true, false, true}));
    EXPECT_EQ(bytes[2 * page + 5], 42);
    EXPECT_EQ(bytes[4 * page], 0);
}

TEST_F(FreshPages, NothingToDoOrARangeRunningIntoAHoleIsRefused) {
    EXPECT_FALSE(populatePagesForWriting(nullptr, page));
    EXPECT_FALSE(populatePagesForWriting(bytes, 0));
    // Unmaps pages 6 and 7, so the range below starts in a mapped page and ends in the hole. The
    // later munmap in TearDown accepts a range with a gap.
    ASSERT_EQ(::munmap(bytes + 6 * page, 2 * page), 0);
    EXPECT_FALSE(populatePagesForWriting(bytes + 5 * page, 2 * page));
}

TEST(PopulatedZeroes, HoldsThatManyZeroes) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Covers an empty vector, a single value, one value more than fits a page (1025 for 4096
    // bytes) and 4 MiB.
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, page / 4 + 1, std::size_t{1} << 20}) {
        const auto values = populatedZeroes<std::uint32_t>(count);
        ASSERT_EQ(values.size(), count);
        EXPECT_EQ(std::count(values.begin(), values.end(), 0u), static_cast<std::ptrdiff_t>(count));
    }
}

} // namespace
} // namespace platform
