/*
 * Checks running a closure on a present value and the ways of taking a value out of an optional.
 * They differ in what an empty one does: unwrap throws OptionalTypeError, unwrapOrThrow throws the
 * caller's error, and forceUnwrap ends the process with a message.
 */
#include "Utils/UtilsCore/Sources/Extensions/Foundation/OptionalExtensions.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace pellwyn {
namespace {

TEST(OptionalExtensionsTests, IfSomeRunsOnlyWithAValue) {
    int seen = 0;
    ifSome(std::optional<int>(4), [&](int value) { seen = value; });
    EXPECT_EQ(seen, 4);
    ifSome(std::optional<int>(), [&](int) { seen = -1; });
    EXPECT_EQ(seen, 4);
}

TEST(OptionalExtensionsTests, UnwrapGivesTheValueOrFailsWithUnexpectedNil) {
    EXPECT_EQ(unwrap(std::optional<std::string>("board_1")), "board_1");
    try {
        (void)unwrap(std::optional<int>());
        // Reached only if unwrap returned. The try block is used instead of EXPECT_THROW so that
        // the caught error can be inspected.
        ADD_FAILURE() << "unwrapped nothing";
    } catch (const OptionalTypeError& error) {
        EXPECT_EQ(error, OptionalTypeError::unexpectedNil());
        EXPECT_EQ(error.kind(), OptionalTypeError::Case::unexpectedNil);
    }
}

TEST(OptionalExtensionsTests, UnwrapOrThrowFailsWithTheCallersError) {
    EXPECT_EQ(unwrapOrThrow(std::optional<int>(2), std::logic_error("missing")), 2);
    EXPECT_THROW((void)unwrapOrThrow(std::optional<int>(), std::logic_error("missing")), std::logic_error);
}

TEST(OptionalExtensionsTests, UnwrapMovesOutValuesThatCannotBeCopied) {
    // Passing a temporary lets the pointer be moved out; a copy would not compile.
    auto value = unwrap(std::optional<std::unique_ptr<int>>(std::make_unique<int>(9)));
    EXPECT_EQ(*value, 9);
}

TEST(OptionalExtensionsDeathTest, ForceUnwrapOfNothingStopsWithTheMessage) {
    EXPECT_EQ(forceUnwrap(std::optional<int>(1), "present"), 1);
    // GoogleTest runs the statement in a child process, so the abort doesn't end the test run, and
    // matches the message against its error output.
    EXPECT_DEATH((void)forceUnwrap(std::optional<int>(), "scene has no level"),
                 "Fatal error: scene has no level");
}

} // namespace
} // namespace pellwyn
