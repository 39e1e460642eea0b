/*
 * Checks loading boards by name from a bundle, in two layers: load throws when the file is missing
 * or cannot be decoded, while board turns such failures, and boards with issues, into an empty
 * optional plus a soft assertion. The fixture writes small board files into a temporary folder and
 * the tests open it as a bundle; the plain tests call board without a bundle and so read the
 * application's own levels.
 */
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Sources/Common/Model/Board/BoardAsset.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/JsonError.hpp"
#include "Utils/UtilsCore/Sources/OptionalTypeError.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace pellwyn;
using namespace pellwyn::fixtures;

namespace {

class BoardAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed and the test's name go into the path, so tests of this fixture do not share a
        // folder. TearDown can then remove it whole.
        folder = std::filesystem::temp_directory_path() /
                 ("board_asset_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "Boards");
        // One figure faces right on a 3 by 1 board, from x 0 to x 2, and the taps at x 0 and x 1
        // are its stored solution.
        write("good", R"({"size":{"width":3,"height":1},"figures":[{"id":0,"direction":"right",)"
                      R"("position":{"x":0,"y":0},"finish":{"x":2,"y":0}}],"tools":[],)"
                      R"("solution":{"pellwyn":[{"x":0,"y":0},{"x":1,"y":0}]}})");
        // Well-formed JSON without the solution member, so it is the decoding that fails.
        write("broken", R"({"size":{"width":3,"height":1},"figures":[],"tools":[]})");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void write(const std::string& name, const std::string& text) {
        // The result converts to false on success. A failed ASSERT ends just this helper, not the
        // test that called it.
        ASSERT_FALSE(platform::FileSystem::writeAtomically(folder / "Boards" / (name + ".json"), text));
    }

    std::filesystem::path folder;
};

TEST_F(BoardAssetTest, LoadsTheBoardWithItsStoredSolution) {
    const platform::Bundle bundle(folder);
    EXPECT_EQ(BoardAsset{"good"}.load(bundle),
              makeBoard({3, 1}, {figure(orange, right, {0, 0}, {2, 0})}, {}, {{0, 0}, {1, 0}}));
}

TEST_F(BoardAssetTest, LoadFailsForAMissingOrBrokenFile) {
    const platform::Bundle bundle(folder);
    // Caught by hand, since EXPECT_THROW checks the type alone and here the error's value matters
    // too.
    try {
        BoardAsset{"board_99"}.load(bundle);
        ADD_FAILURE() << "loaded a missing board";
    } catch (const OptionalTypeError& error) {
        EXPECT_EQ(error, OptionalTypeError::unexpectedNil());
    }
    EXPECT_THROW(BoardAsset{"broken"}.load(bundle), JsonDecodingError);
}

TEST_F(BoardAssetTest, ABoardWithIssuesIsNoLevel) {
    // Each plays badly: nothing to move (solved in no taps), or a figure that can never be reached.
    write("empty", R"({"size":{"width":3,"height":1},"figures":[],"tools":[],"solution":{"pellwyn":[]}})");
    // On a 3 by 1 board x runs from 0 to 2, so the start at 5 and the finish at 6 both lie
    // outside.
    write("outside", R"({"size":{"width":3,"height":1},"figures":[{"id":0,"direction":"right",)"
                     R"("position":{"x":5,"y":0},"finish":{"x":6,"y":0}}],"tools":[],)"
                     R"("solution":{"pellwyn":[{"x":5,"y":0}]}})");
    const platform::Bundle bundle(folder);
    pellwyn::testing::ScopedErrorTracker errors;
    EXPECT_EQ(BoardAsset{"empty"}.board(bundle), std::nullopt);
    EXPECT_EQ(BoardAsset{"outside"}.board(bundle), std::nullopt);
    EXPECT_TRUE(BoardAsset{"good"}.board(bundle).has_value());
    // Two reports for three boards: the good one adds none. The count is asserted first because
    // the messages are then read by index.
    ASSERT_EQ(errors.domains(), std::vector<std::string>(2, "[Assertion]: Invalid Board"));
    // The message is the asset's name, a colon, and the issues joined with commas.
    EXPECT_EQ(errors.reports()[0].parameters.at("message"), "empty: solvedOnStart, noFigures");
    EXPECT_EQ(errors.reports()[1].parameters.at("message"), "outside: wrongSolution, tilesOutside");
}

TEST(BoardAsset, BoardReportsAFailureAsASoftAssertion) {
    pellwyn::testing::ScopedErrorTracker errors;
    // A missing file goes by a different domain than a board that decodes but has issues, and its
    // message is the bare name.
    EXPECT_EQ(BoardAsset{"no_such_board"}.board(), std::nullopt);
    ASSERT_EQ(errors.domains(), std::vector<std::string>{"[Assertion]: Failed To Decode Board"});
    EXPECT_EQ(errors.reports()[0].parameters.at("message"), "no_such_board");
}

TEST(BoardAsset, EveryShippedLevelLoadsFromTheApplicationBundle) {
    pellwyn::testing::ScopedErrorTracker errors;
    for (int id = 1; id <= 40; ++id) {
        const std::optional<Board> board = BoardAsset{"board_" + std::to_string(id)}.board();
        // Stops at the first level that does not load, since the next line reads the board.
        ASSERT_TRUE(board.has_value()) << id;
        EXPECT_TRUE(board->issues().empty()) << id;
    }
    EXPECT_TRUE(errors.reports().empty());
}

} // namespace
