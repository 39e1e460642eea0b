/*
 * Checks the collection helpers for lookup, cutting into pieces, in-place edits and removing
 * duplicates, and the two Bool helpers that run a closure conditionally. Bad input to the lookup
 * or the cutting gives an empty result and does not throw. Cutting also reports lengths that don't
 * divide the count, which a ScopedErrorTracker collects for comparison.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/CollectionExtensions.hpp"

#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/BoolExtensions.hpp"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>

namespace pellwyn {
namespace {

TEST(CollectionExtensionsTests, ElementAtAnswersNothingOutsideTheIndices) {
    const std::vector<std::string> letters{"a", "b", "c"};
    // The index is signed and 64 bits wide, so negative and extreme values must be turned down
    // without wrapping round to a valid position.
    const struct {
        std::int64_t index;
        std::optional<std::string> element;
    } cases[] = {{0, "a"},
                 {2, "c"},
                 {3, std::nullopt},
                 {-1, std::nullopt},
                 {INT64_MIN, std::nullopt},
                 {INT64_MAX, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(elementAt(letters, c.index), c.element) << c.index;
    }
    EXPECT_EQ(elementAt(std::vector<int>{}, 0), std::nullopt);
    EXPECT_EQ(elementAt(std::array<int, 2>{4, 5}, 1), 5);
}

TEST(CollectionExtensionsTests, ChunkedCutsOnlyWhatDividesEvenly) {
    const std::vector<int> six{1, 2, 3, 4, 5, 6};
    // A report depends on the remainder, not on the pieces being empty. Six by -4 leaves a
    // remainder and is reported, while six by -2 divides evenly and quietly gives nothing. Six by
    // 0 is reported, but an empty collection is not, even with length 0.
    const struct {
        std::vector<int> values;
        std::int64_t length;
        std::vector<std::vector<int>> pieces;
        bool reported;
    } cases[] = {
        {six, 2, {{1, 2}, {3, 4}, {5, 6}}, false},
        {six, 6, {six}, false},
        {six, 1, {{1}, {2}, {3}, {4}, {5}, {6}}, false},
        {six, 4, {}, true},
        {six, 7, {}, true},
        {six, 0, {}, true},
        {six, -4, {}, true},
        {six, -2, {}, false},
        {{}, 3, {}, false},
        {{}, 0, {}, false},
    };
    for (const auto& c : cases) {
        // A new tracker for each row keeps one row's report from counting towards the next.
        testing::ScopedErrorTracker errors;
        EXPECT_EQ(chunked(c.values, c.length), c.pieces) << c.values.size() << " by " << c.length;
        EXPECT_EQ(errors.domains(), c.reported ? std::vector<std::string>{"[Assertion]: Mod Should Be Zero"}
                                               : std::vector<std::string>{})
            << c.values.size() << " by " << c.length;
    }
}

TEST(CollectionExtensionsTests, ChunkedPassesEachPieceThroughTheTransform) {
    const std::vector<int> six{1, 2, 3, 4, 5, 6};
    // The transform gets a whole piece and its result takes the piece's place: 1+2+3 = 6 and 4+5+6
    // = 15.
    const auto sums = chunked(
        six, 3, [](std::vector<int> piece) { return std::accumulate(piece.begin(), piece.end(), 0); });
    EXPECT_EQ(sums, (std::vector<int>{6, 15}));
}

TEST(CollectionExtensionsTests, MutateEachEditsInPlaceWithoutTouchingCopies) {
    std::vector<int> values{1, 2, 3};
    const auto copy = values;
    // The closure must take its element by reference; with a value parameter the additions would
    // be lost.
    mutateEach(values, [](int& value) { value += 1; });
    EXPECT_EQ(values, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(copy, (std::vector<int>{1, 2, 3}));
}

TEST(CollectionExtensionsTests, UniqueKeepsFirstOccurrencesInOrder) {
    // The result follows first appearance and isn't sorted: the second 3 and the second 1 are
    // dropped, leaving 3, 1, 2.
    EXPECT_EQ(unique(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(unique(std::vector<std::string>{}), std::vector<std::string>{});
}

TEST(BoolExtensionsTests, RunsTheClosureOnlyForTheMatchingValue) {
    const struct {
        bool value;
        int ifTrueRuns;
        int ifFalseRuns;
    } cases[] = {{true, 1, 0}, {false, 0, 1}};
    // Both helpers run on each value, so a closure that ran for the wrong value would show up as a
    // count of 1 instead of 0.
    for (const auto& c : cases) {
        int trueRuns = 0;
        int falseRuns = 0;
        ifTrue(c.value, [&] { ++trueRuns; });
        ifFalse(c.value, [&] { ++falseRuns; });
        EXPECT_EQ(trueRuns, c.ifTrueRuns);
        EXPECT_EQ(falseRuns, c.ifFalseRuns);
    }
}

} // namespace
} // namespace pellwyn
