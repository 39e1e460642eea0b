/*
 * Checks how boards and their parts are read from JSON and written back. Good texts are compared
 * with boards built by the fixtures, and boards are encoded and read again to show that nothing is
 * lost. Texts that break a whole board sit in one table, failingCases, which feeds the
 * parameterised suite BoardReading: each must throw a JsonDecodingError whose path names the
 * place. The last test marks the border: reading checks form and upper limits, not whether a board
 * can be played.
 */
#include "Sources/Common/Model/Board/BoardCoding.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pellwyn;
using namespace pellwyn::fixtures;

namespace {

// Here the tool has base before barrier, while writing puts the record first, so the written text
// differs from this one. The failing table also builds on this text, by adding to its end or
// cutting off its first brace.
const std::string exampleBoard =
    R"({"size":{"width":4,"height":1},"figures":[{"id":0,"direction":"right","position":{"x":0,"y":0},)"
    R"("finish":{"x":2,"y":0}}],"tools":[{"base":"barrier","barrier":{"position":{"x":3,"y":0}}}],)"
    R"("solution":{"pellwyn":[{"x":0,"y":0},{"x":1,"y":0}]}})";

// A board whose text puts `piece` in the first tool's place.
std::string boardWithTool(const std::string& tool) {
    // The tool's text is pasted in as it is, so callers can pass incomplete or wrong records.
    return R"({"size":{"width":3,"height":3},"figures":[],"tools":[)" + tool +
           R"(],"solution":{"pellwyn":[]}})";
}

// `count` copies of a JSON value, comma-separated.
std::string repeated(const std::string& value, std::size_t count) {
    std::string list;
    for (std::size_t index = 0; index < count; ++index) {
        // The comma goes before each copy but the first: three copies of 7 give 7,7,7 and a count
        // of 0 gives an empty text.
        list += (index ? "," : "") + value;
    }
    return list;
}

// Counterpart of boardWithTool: the text becomes the board's first figure, so a failure inside it
// lies under $.figures[0].
std::string boardWithFigure(const std::string& figure) {
    return R"({"size":{"width":3,"height":3},"figures":[)" + figure +
           R"(],"tools":[],"solution":{"pellwyn":[]}})";
}

TEST(BoardCoding, ReadsTheExampleBoardAndWritesItBack) {
    const Board board = fromJSONData<Board>(exampleBoard);
    EXPECT_EQ(board, makeBoard({4, 1}, {figure(orange, right, {0, 0}, {2, 0})}, {barrier({3, 0})},
                               {{0, 0}, {1, 0}}));
    const platform::Bytes written = toJSONData(board);
    // Up to the tools member the text comes back byte for byte. From there the expected text is
    // spelled out, because barrier now comes before base.
    EXPECT_EQ(std::string(written.begin(), written.end()),
              exampleBoard.substr(0, exampleBoard.find(R"("tools")")) +
                  R"("tools":[{"barrier":{"position":{"x":3,"y":0}},)"
                  R"("base":"barrier"}],"solution":{"pellwyn":[)"
                  R"({"x":0,"y":0},{"x":1,"y":0}]}})");
    EXPECT_EQ(fromJSONData<Board>(written), board);
}

TEST(BoardCoding, EveryPieceSurvivesARoundTripInOrder) {
    // The values would show any tidying up: a cell outside the board at {-1, 3}, two tools in cell
    // {2, 2} and the tap {1, 1} given twice. Coding must not sort, merge or drop them.
    const Board board = makeBoard({7, 9},
                                  {figure(violet, up, {6, 8}, {0, 0}), figure(orange, left, {-1, 3}, {2, 2}),
                                   figure(blue, down, {1, 1}, {5, 5})},
                                  {gate({0, 0}, {2, 1}), dynamicRotator({1, 1}, down), portal({0, 4}, {3, 0}),
                                   portal({3, 0}, {0, 4}), staticRotator({2, 2}, right), barrier({2, 2})},
                                  {{1, 1}, {6, 8}, {1, 1}});
    EXPECT_EQ(fromJSONData<Board>(toJSONData(board)), board);
    // A default board, too, must write a text that reads back as equal.
    EXPECT_EQ(fromJSONData<Board>(toJSONData(Board{})), Board{});
}

TEST(BoardCoding, IgnoresUnknownMembersAndMemberOrder) {
    // Base picks the barrier, so the portal beside it is passed over. Unknown members sit at
    // several depths: in the solution, at the top, in a figure and in its position.
    const Board board = fromJSONData<Board>(
        R"({"solution":{"pellwyn":[],"extra":1},"tools":[{"portal":{"to":{"y":0,"x":1},"from":{"x":0,"y":0}},)"
        R"("barrier":{"position":{"x":1,"y":1}},"base":"barrier"}],"note":"hi","figures":[{"finish":{"x":2,"y":2},)"
        R"("position":{"x":1,"y":2,"z":3},"direction":"left","id":2,"colour":"violet"}],"size":{"height":3,"width":3}})");
    EXPECT_EQ(board, makeBoard({3, 3}, {figure(violet, left, {1, 2}, {2, 2})}, {barrier({1, 1})}));
}

TEST(BoardCoding, NumbersMustBeWholeSignedSixtyFourBitValues) {
    // 2.0 is accepted: the value has to be whole, but it may be written with a point.
    EXPECT_EQ(fromJSONData<Point>(R"({"x":-1,"y":2.0})"), (Point{-1, 2}));
    // Both ends of the range must arrive exactly. A detour through double would spoil this, as it
    // rounds 9223372036854775807 up to 9223372036854775808.
    EXPECT_EQ(fromJSONData<Point>(R"({"x":9223372036854775807,"y":-9223372036854775808})"),
              (Point{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}));
    // Refused in turn: a fraction, one step past either end of the range, an exponent too large
    // for 64 bits and one too large even for a double, text, a boolean, a missing y and a null y.
    for (const char* text :
         {R"({"x":1.5,"y":0})", R"({"x":9223372036854775808,"y":0})", R"({"x":-9223372036854775809,"y":0})",
          R"({"x":1e30,"y":0})", R"({"x":1e999,"y":0})", R"({"x":"1","y":0})", R"({"x":true,"y":0})",
          R"({"x":1})", R"({"x":1,"y":null})"}) {
        EXPECT_THROW(fromJSONData<Point>(text), JsonDecodingError) << text;
    }
}

TEST(BoardCoding, DirectionsMatchTheirNamesExactly) {
    for (Direction direction : allDirections) {
        EXPECT_EQ(fromJSONData<Direction>(toJSONData(direction)), direction);
    }
    // Pins the actual word, which the round trip above would miss if reader and writer changed
    // together.
    EXPECT_EQ(fromJSONData<Direction>(R"("left")"), left);
    // Other capitals, an unknown name, a leading space, an empty name and a bare number are all
    // refused; nothing is trimmed or folded.
    for (const char* text : {R"("Left")", R"("LEFT")", R"("west")", R"(" left")", R"("")", "0"}) {
        EXPECT_THROW(fromJSONData<Direction>(text), JsonDecodingError) << text;
    }
}

TEST(BoardCoding, ToolsReadTheMemberThatTheirKindNames) {
    // Both records are complete here, so it is base that settles which one is read.
    EXPECT_EQ(fromJSONData<Tool>(R"({"base":"barrier","barrier":{"position":{"x":1,"y":1}},)"
                                 R"("portal":{"from":{"x":0,"y":0},"to":{"x":1,"y":0}}})"),
              barrier({1, 1}));
    // Rotators share one base, and the type inside the record tells the dynamic one from the
    // static one.
    EXPECT_EQ(
        fromJSONData<Tool>(R"({"base":"rotator","rotator":{"position":{"x":1,"y":1},"direction":"down",)"
                           R"("type":"dynamic"}})"),
        dynamicRotator({1, 1}, down));
    // The gate's own barrier member is a plain cell, unlike the record of a barrier tool, which
    // wraps its cell in position.
    EXPECT_EQ(
        fromJSONData<Tool>(R"({"base":"gate","gate":{"platform":{"x":0,"y":0},"barrier":{"x":2,"y":1}}})"),
        gate({0, 0}, {2, 1}));
    // Written with the record before its kind.
    const platform::Bytes written = toJSONData(portal({0, 4}, {3, 0}));
    EXPECT_EQ(std::string(written.begin(), written.end()),
              R"({"portal":{"from":{"x":0,"y":4},"to":{"x":3,"y":0}},"base":"portal"})");
}

struct FailingCase {
    std::string name;
    std::string text;
    // Where the failure is, as the error names it.
    std::string path;
};

// GoogleTest finds this by name and argument type when it prints a parameter, so a failure shows
// the row's short name instead of the struct's contents.
void PrintTo(const FailingCase& example, std::ostream* out) {
    *out << example.name;
}

// Texts that must fail, each with the path expected from the error. A path starts at $, the whole
// text, and counts array elements from 0. A member with a wrong value is named itself, as in
// $.size.width. One that is missing or null is blamed on the object that lacks it: a null solution
// gives $ and a figure without finish gives $.figures[0].
std::vector<FailingCase> failingCases() {
    // A sound figure. One row puts it before a broken one, so that the path has to say figures[1];
    // another repeats it to go over the piece limit.
    const std::string figureOk =
        R"({"id":1,"direction":"left","position":{"x":2,"y":2},"finish":{"x":0,"y":2}})";
    // Limits are passed by one: a height of 65, maximumPieces + 1 figures, maximumTaps + 1 taps;
    // for the lists the path names the list, not the extra element. The NUL is added as a
    // std::string of length one, because a plain literal would be cut off at it on conversion. In
    // the nesting row substr(1) drops the example's opening brace, so its members follow the 200
    // nested arrays inside one object.
    return {
        {"not JSON", "{", "$"},
        {"an array at the top", "[]", "$"},
        {"no solution", R"({"size":{"width":1,"height":1},"figures":[],"tools":[]})", "$"},
        {"null solution", R"({"size":{"width":1,"height":1},"figures":[],"tools":[],"solution":null})", "$"},
        {"solution as an array",
         R"({"size":{"width":1,"height":1},"figures":[],"tools":[],"solution":[{"x":0,"y":0}]})",
         "$.solution"},
        {"size as text", R"({"size":"4x4","figures":[],"tools":[],"solution":{"pellwyn":[]}})", "$.size"},
        {"negative width as text",
         R"({"size":{"width":"-1","height":1},"figures":[],"tools":[],"solution":{"pellwyn":[]}})",
         "$.size.width"},
        {"figures as an object",
         R"({"size":{"width":1,"height":1},"figures":{},"tools":[],"solution":{"pellwyn":[]}})", "$.figures"},
        {"a bad tap point",
         R"({"size":{"width":1,"height":1},"figures":[],"tools":[],"solution":{"pellwyn":[{"x":0}]}})",
         "$.solution.pellwyn[0]"},
        {"figure id 3",
         boardWithFigure(R"({"id":3,"direction":"left","position":{"x":2,"y":2},"finish":{"x":0,"y":2}})"),
         "$.figures[0].id"},
        {"figure id -1",
         boardWithFigure(R"({"id":-1,"direction":"left","position":{"x":2,"y":2},"finish":{"x":0,"y":2}})"),
         "$.figures[0].id"},
        {"figure id as text",
         boardWithFigure(R"({"id":"1","direction":"left","position":{"x":2,"y":2},"finish":{"x":0,"y":2}})"),
         "$.figures[0].id"},
        {"figure id as a fraction",
         boardWithFigure(R"({"id":1.5,"direction":"left","position":{"x":2,"y":2},"finish":{"x":0,"y":2}})"),
         "$.figures[0].id"},
        {"figure without finish", boardWithFigure(R"({"id":1,"direction":"left","position":{"x":2,"y":2}})"),
         "$.figures[0]"},
        {"second figure broken",
         R"({"size":{"width":3,"height":3},"figures":[)" + figureOk +
             R"(,{"id":2,"direction":"north","position":{"x":1,"y":1},"finish":{"x":0,"y":0}}],)"
             R"("tools":[],"solution":{"pellwyn":[]}})",
         "$.figures[1].direction"},
        {"null figure", boardWithFigure("null"), "$.figures[0]"},
        {"unknown tool kind", boardWithTool(R"({"base":"spring","barrier":{"position":{"x":1,"y":1}}})"),
         "$.tools[0].base"},
        {"tool without base", boardWithTool(R"({"barrier":{"position":{"x":1,"y":1}}})"), "$.tools[0]"},
        {"tool without the member of its kind",
         boardWithTool(R"({"base":"rotator","portal":{"from":{"x":0,"y":0},"to":{"x":1,"y":0}}})"),
         "$.tools[0]"},
        {"unknown rotator type",
         boardWithTool(
             R"({"base":"rotator","rotator":{"position":{"x":1,"y":1},"direction":"up","type":"Static"}})"),
         "$.tools[0].rotator.type"},
        {"capitalised direction",
         boardWithTool(
             R"({"base":"rotator","rotator":{"position":{"x":1,"y":1},"direction":"Up","type":"static"}})"),
         "$.tools[0].rotator.direction"},
        {"portal end null", boardWithTool(R"({"base":"portal","portal":{"from":{"x":0,"y":0},"to":null}})"),
         "$.tools[0].portal"},
        {"a side above the limit",
         R"({"size":{"width":3,"height":65},"figures":[],"tools":[],"solution":{"pellwyn":[]}})",
         "$.size.height"},
        {"more figures than a board holds",
         R"({"size":{"width":3,"height":3},"figures":[)" + repeated(figureOk, Board::maximumPieces + 1) +
             R"(],"tools":[],"solution":{"pellwyn":[]}})",
         "$.figures"},
        {"more taps than a board replays",
         R"({"size":{"width":3,"height":3},"figures":[],"tools":[],"solution":{"pellwyn":[)" +
             repeated(R"({"x":0,"y":0})", Board::maximumTaps + 1) + "]}}",
         "$.solution.pellwyn"},
        {"garbage after a NUL", exampleBoard + std::string(1, '\0') + "garbage", "$"},
        {"a second document", exampleBoard + "{}", "$"},
        {"deep nesting, then a sibling",
         R"({"extra":)" + std::string(200, '[') + std::string(200, ']') + "," + exampleBoard.substr(1), "$"},
        {"gate cell out of range",
         boardWithTool(R"({"base":"gate","gate":{"platform":{"x":0,"y":0},"barrier":{"x":1e20,"y":1}}})"),
         "$.tools[0].gate.barrier.x"},
    };
}

// Holds no state; it is there to carry a row of the table into TEST_P.
class BoardReading : public testing::TestWithParam<FailingCase> {};

TEST_P(BoardReading, FailsTheWholeBoardAndNamesThePlace) {
    try {
        // Getting past this line means the text was read, which is the failure. An exception of
        // another type is not caught below, so GoogleTest fails the test for it.
        const Board board = fromJSONData<Board>(GetParam().text);
        ADD_FAILURE() << "read a board: " << testing::PrintToString(board);
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.path(), GetParam().path) << error.what();
    }
}

// Makes a separate test of each row, so one failing text does not hide the rest.
INSTANTIATE_TEST_SUITE_P(BoardCoding, BoardReading, testing::ValuesIn(failingCases()));

TEST(BoardCoding, ReadingChecksFormsOnly) {
    // Negative cells, no pieces, an empty solution and a solution that does not solve the board all read.
    const Board board = fromJSONData<Board>(
        R"({"size":{"width":-2,"height":0},"figures":[{"id":0,"direction":"up","position":{"x":-5,"y":9},)"
        R"("finish":{"x":-5,"y":9}},{"id":0,"direction":"up","position":{"x":0,"y":0},"finish":{"x":1,"y":1}}],)"
        R"("tools":[],"solution":{"pellwyn":[{"x":7,"y":7}]}})");
    // Both figures have id 0, and the first starts on its own finish; neither stops the reading.
    EXPECT_EQ(board.figures.size(), 2u);
    // A negative and a zero side pass here, while the failing table refuses a side of 65. Code
    // that uses a board it has just read cannot count on positive sides.
    EXPECT_EQ(board.size, (Size{-2, 0}));

    // The bounds themselves read.
    const Board largest = fromJSONData<Board>(
        R"({"size":{"width":64,"height":64},"figures":[],"tools":[],"solution":{"pellwyn":[)" +
        repeated(R"({"x":63,"y":63})", Board::maximumTaps) + "]}}");
    // The text says 64, so this also ties maximumSide to that number. With the failing row for 65
    // it fixes the limit from both sides.
    EXPECT_EQ(largest.size, (Size{Board::maximumSide, Board::maximumSide}));
    // The same pairing for taps: maximumTaps of them read, and one more fails in the table.
    EXPECT_EQ(largest.solution.pellwyn.size(), Board::maximumTaps);
}

} // namespace
