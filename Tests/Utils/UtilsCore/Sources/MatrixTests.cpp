/*
 * Checks a matrix that keeps its cells row by row in one flat grid: how it is built or refused,
 * read, walked, mapped, copied, moved, compared, hashed and passed through JSON. Two styles of
 * access run through the tests. elementAt, rowAt and columnAt answer nullopt outside the matrix,
 * while getElementAt, row and column stop the process, which the death test at the end checks by
 * message. The factories initGrid and initRows return an optional, and the tests dereference it at
 * once where the shape is known to fit.
 */
#include "Utils/UtilsCore/Sources/Matrix.hpp"

#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <unordered_set>

namespace pellwyn {
namespace {

using Letters = Matrix<std::string>;

// 3 × 2 over a…f:  a b / c d / e f
Letters threeByTwo() {
    // The dereference relies on six elements filling 3 × 2 exactly; for a count that doesn't fit,
    // initGrid returns nullopt and there would be nothing to dereference.
    return *Letters::initGrid(3, 2, {"a", "b", "c", "d", "e", "f"});
}

TEST(MatrixTests, EmptyMatrixHasNothingInIt) {
    const Matrix<int> empty;
    EXPECT_EQ(empty.rows(), 0);
    EXPECT_EQ(empty.columns(), 0);
    EXPECT_TRUE(empty.grid().empty());
    EXPECT_EQ(empty.count(), 0);
    EXPECT_FALSE(empty.contains(0, 0));
    int visits = 0;
    empty.forEachPosition([&](auto, auto, int) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_TRUE(empty.allRows().empty());
}

TEST(MatrixTests, FilledMatrixStoresRowByRow) {
    Matrix<int> matrix(2, 3, 7);
    EXPECT_EQ(matrix.grid(), std::vector<int>(6, 7));
    matrix.setElementAt(1, 2, 9);
    // Position (1, 2) with three columns is index 1 * 3 + 2 = 5, the last cell of the grid.
    EXPECT_EQ(matrix.grid()[5], 9);
    EXPECT_EQ(matrix.getElementAt(MatrixPosition{1, 2}), 9);
}

TEST(MatrixTests, GridMustMatchTheShape) {
    // Comparing the product with the element count is not enough. -2 × -3 gives 6 and would match
    // six elements, so negative sizes have to be refused by themselves. INT64_MAX × INT64_MAX
    // overflows, and wrapped to 64 bits it is 1, which would match the single element of the last
    // case. Zero sizes are valid as long as the grid is empty.
    const struct {
        std::int64_t rows, columns;
        std::size_t elements;
        bool made;
    } cases[] = {
        {2, 3, 6, true},          {2, 3, 5, false},
        {2, 3, 7, false},         {0, 0, 0, true},
        {3, 0, 0, true},          {-2, -3, 6, false},
        {-1, 0, 0, false},        {0, -1, 0, false},
        {INT64_MAX, 2, 0, false}, {INT64_MAX, INT64_MAX, 1, false},
    };
    for (const auto& c : cases) {
        const auto matrix = Matrix<int>::initGrid(c.rows, c.columns, std::vector<int>(c.elements, 1));
        EXPECT_EQ(matrix.has_value(), c.made) << c.rows << " × " << c.columns << " over " << c.elements;
    }
}

TEST(MatrixTests, RowsMustShareOneLength) {
    const struct {
        std::vector<std::vector<int>> rows;
        // Rows, columns and flat grid of the expected matrix, or nullopt where the rows differ in
        // length. Two empty rows still count as two rows, with zero columns.
        std::optional<std::tuple<std::int64_t, std::int64_t, std::vector<int>>> shape;
    } cases[] = {
        {{{1, 2}, {3, 4}, {5, 6}}, std::tuple{3, 2, std::vector<int>{1, 2, 3, 4, 5, 6}}},
        {{{1, 2}, {3}}, std::nullopt},
        {{{1}, {2, 3}}, std::nullopt},
        {{}, std::tuple{0, 0, std::vector<int>{}}},
        {{{}, {}}, std::tuple{2, 0, std::vector<int>{}}},
    };
    for (const auto& c : cases) {
        const auto matrix = Matrix<int>::initRows(c.rows);
        // An ASSERT, because the comparison below dereferences the expected shape and may do so
        // only when both sides hold a value.
        ASSERT_EQ(matrix.has_value(), c.shape.has_value()) << c.rows.size();
        if (matrix) {
            EXPECT_EQ(std::tuple(matrix->rows(), matrix->columns(), matrix->grid()), *c.shape);
        }
    }
}

TEST(MatrixTests, ElementAtAnswersOnlyInsideTheMatrix) {
    const auto matrix = *Matrix<int>::initGrid(3, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    // Several of these positions would land inside the nine cells if only the flat index were
    // checked: (0, 3) gives 3, (1, -1) gives 2 and (-1, 5) gives 2. Row and column must each be in
    // range, and they must be checked before the multiplication, which INT64_MAX would overflow.
    const struct {
        MatrixPosition position;
        std::optional<int> element;
    } cases[] = {
        {{0, 0}, 0},
        {{1, 1}, 4},
        {{2, 2}, 8},
        {{0, 3}, std::nullopt},
        {{1, -1}, std::nullopt},
        {{0, -1}, std::nullopt},
        {{2, 3}, std::nullopt},
        {{3, 0}, std::nullopt},
        {{-1, 5}, std::nullopt},
        {{INT64_MAX, INT64_MAX}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matrix.elementAt(c.position), c.element) << c.position.row << "," << c.position.column;
        // contains and elementAt must agree on each position, so a caller may use either one as
        // the guard.
        EXPECT_EQ(matrix.contains(c.position), c.element.has_value())
            << c.position.row << "," << c.position.column;
    }
}

TEST(MatrixTests, RowsAndColumnsCutFromTheGrid) {
    const auto matrix = threeByTwo();
    // Column 1 takes every second cell starting at index 1, so indexes 1, 3 and 5: b, d, f.
    EXPECT_EQ(matrix.column(1), (std::vector<std::string>{"b", "d", "f"}));
    EXPECT_EQ(matrix.row(2), (std::vector<std::string>{"e", "f"}));
    EXPECT_EQ(matrix.rowAt(0), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(matrix.rowAt(3), std::nullopt);
    EXPECT_EQ(matrix.rowAt(-1), std::nullopt);
    EXPECT_EQ(matrix.columnAt(2), std::nullopt);
    EXPECT_EQ(matrix.columnAt(0), (std::vector<std::string>{"a", "c", "e"}));
    EXPECT_EQ(matrix.allRows(), (std::vector<std::vector<std::string>>{{"a", "b"}, {"c", "d"}, {"e", "f"}}));
}

// Three empty rows make a 3 × 0 matrix. Row 1 exists and is empty, yet allRows gives no rows at
// all instead of three empty ones. The tracker is created before the first matrix call so that it
// covers all of them.
TEST(MatrixTests, MatrixWithoutColumnsHasNoRowsToCutAndReportsNothing) {
    testing::ScopedErrorTracker errors;
    const auto matrix = *Matrix<int>::initRows({{}, {}, {}});
    EXPECT_TRUE(matrix.allRows().empty());
    EXPECT_EQ(matrix.columnAt(0), std::nullopt);
    EXPECT_EQ(matrix.row(1), std::vector<int>{});
    EXPECT_TRUE(errors.reports().empty());
}

TEST(MatrixTests, WalksVisitRowsThenColumns) {
    const auto matrix = *Matrix<int>::initGrid(2, 2, {1, 2, 3, 4});
    std::vector<std::tuple<std::int64_t, std::int64_t, int>> visits;
    matrix.forEachPosition(
        [&](std::int64_t r, std::int64_t c, int value) { visits.emplace_back(r, c, value); });
    EXPECT_EQ(visits, (std::vector<std::tuple<std::int64_t, std::int64_t, int>>{
                          {0, 0, 1}, {0, 1, 2}, {1, 0, 3}, {1, 1, 4}}));
    std::vector<int> order;
    matrix.forEach([&](int value) { order.push_back(value); });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    // Both 3 and 4 pass the test; the answer is 3 because the search follows grid order and stops
    // at the first match.
    EXPECT_EQ(matrix.firstWhere([](int value) { return value > 2; }), 3);
    EXPECT_EQ(matrix.firstWhere([](int value) { return value > 9; }), std::nullopt);
}

TEST(MatrixTests, MapKeepsTheShape) {
    // The result has another element type than the source. Only "c", at row 1 and column 0, maps
    // to 2, so the 2 has to turn up at index 2.
    const auto lengths = threeByTwo().map([](const std::string& letter) { return letter == "c" ? 2 : 1; });
    EXPECT_EQ(lengths, *Matrix<int>::initGrid(3, 2, {1, 1, 2, 1, 1, 1}));
}

TEST(MatrixTests, CopiesShareTheGridUntilOneWrites) {
    auto original = threeByTwo();
    const auto copy = original;
    // Equal addresses show that copying duplicated no cells. The writes below must therefore give
    // the writer a grid of its own first, or they would show through in the copy.
    EXPECT_EQ(&copy.grid(), &original.grid());
    original.setElementAt(MatrixPosition{0, 0}, "z");
    original.modifyElementAt({2, 1}, [](std::string& letter) { letter += "!"; });
    // Taken after the two writes, so it starts from "z" and "f!". Its own mutateEach must then
    // leave the original without brackets.
    auto other = original;
    other.mutateEach([](std::string& letter) { letter = "(" + letter + ")"; });
    EXPECT_EQ(copy, threeByTwo());
    EXPECT_EQ(original.grid(), (std::vector<std::string>{"z", "b", "c", "d", "e", "f!"}));
    EXPECT_EQ(other.getElementAt(0, 1), "(b)");
}

TEST(MatrixTests, AMovedFromMatrixIsEmptyAndUsable) {
    using Move = void (*)(Letters & from, Letters & to);
    // Neither lambda captures anything, so both convert to the plain function pointer type and the
    // same checks can run for move construction and move assignment.
    const Move byConstruction = [](Letters& from, Letters& to) { to = Letters(std::move(from)); };
    const Move byAssignment = [](Letters& from, Letters& to) { to = std::move(from); };
    for (const auto move : {byConstruction, byAssignment}) {
        Letters from = threeByTwo();
        Letters to;
        move(from, to);
        EXPECT_EQ(to, threeByTwo());

        // What is left behind answers as an empty matrix, and takes a new value.
        EXPECT_EQ(from, Letters());
        EXPECT_EQ(from.count(), 0);
        EXPECT_TRUE(from.grid().empty());
        EXPECT_FALSE(from.contains(0, 0));
        EXPECT_FALSE(from.elementAt({0, 0}));
        EXPECT_FALSE(from.rowAt(0));
        EXPECT_FALSE(from.columnAt(0));
        EXPECT_TRUE(from.allRows().empty());
        // The predicate accepts anything, so an empty answer means that no element was offered to
        // it.
        EXPECT_FALSE(from.firstWhere([](const std::string&) { return true; }));
        int visits = 0;
        from.forEach([&](const std::string&) { ++visits; });
        from.forEachPosition([&](auto, auto, const std::string&) { ++visits; });
        // All three walks raise the same counter, so a single stray visit in one of them fails the
        // check below.
        from.mutateEach([&](std::string&) { ++visits; });
        EXPECT_EQ(visits, 0);
        EXPECT_EQ(from.map([](const std::string& letter) { return letter.size(); }), Matrix<std::size_t>());
        EXPECT_EQ(std::hash<Letters>{}(from), std::hash<Letters>{}(Letters()));
        EXPECT_EQ(toJSONData(from), toJSONData(Letters()));

        // Assigning and then writing shows that the moved-from object gets a full grid back and is
        // not stuck in its empty state.
        from = threeByTwo();
        from.setElementAt(0, 0, "z");
        EXPECT_EQ(from.getElementAt(0, 0), "z");
    }
}

TEST(MatrixTests, BooleanMatricesReadAndWrite) {
    Matrix<bool> marks(2, 2, false);
    // std::vector<bool> packs its bits and hands out proxies, so a bool& cannot bind to its
    // elements directly; both mutating calls still have to offer one and store the result. Here
    // only (1, 0) becomes true, and flipping all four then gives true, true, false, true.
    marks.modifyElementAt({1, 0}, [](bool& mark) { mark = !mark; });
    marks.mutateEach([](bool& mark) { mark = !mark; });
    EXPECT_EQ(marks.grid(), (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(marks.getElementAt(1, 0));
}

TEST(MatrixTests, EqualityAndHashIncludeTheShape) {
    const auto wide = *Matrix<int>::initGrid(1, 4, {1, 2, 3, 4});
    const auto square = *Matrix<int>::initGrid(2, 2, {1, 2, 3, 4});
    EXPECT_NE(wide, square);
    EXPECT_EQ(square, *Matrix<int>::initRows({{1, 2}, {3, 4}}));
    // The third entry equals square and must also hash like it to be dropped. The 1 × 4 matrix has
    // the same cells but stays, as its shape differs.
    const std::unordered_set<Matrix<int>> set{wide, square, *Matrix<int>::initRows({{1, 2}, {3, 4}})};
    EXPECT_EQ(set.size(), 2u);
}

TEST(MatrixTests, JsonHoldsShapeAndGridAndRejectsMismatches) {
    const auto square = *Matrix<int>::initGrid(2, 3, {1, 2, 3, 4, 5, 6});
    const auto data = toJSONData(square);
    // Compared as text, so the key order rows, columns, grid is fixed along with the values.
    EXPECT_EQ(std::string(data.begin(), data.end()), R"({"rows":2,"columns":3,"grid":[1,2,3,4,5,6]})");
    EXPECT_EQ(fromJSONData<Matrix<int>>(data), square);
    const auto line = *Matrix<int>::initGrid(1, 2, {8, 9});
    EXPECT_EQ(fromJSONData<Matrix<int>>(toJSONData(line)), line);

    // In order: a grid one element short, negative sizes whose product still matches, a missing
    // key, a string among the numbers, a fractional row count and a null grid. Each must raise the
    // decoding error and not produce a matrix.
    const char* invalid[] = {
        R"({"rows":2,"columns":3,"grid":[1,2,3,4,5]})",
        R"({"rows":-2,"columns":-3,"grid":[1,2,3,4,5,6]})",
        R"({"rows":2,"grid":[1,2]})",
        R"({"rows":1,"columns":2,"grid":[1,"2"]})",
        R"({"rows":1.5,"columns":2,"grid":[1,2]})",
        R"({"rows":1,"columns":2,"grid":null})",
    };
    for (const char* text : invalid) {
        EXPECT_THROW(fromJSONData<Matrix<int>>(std::string_view(text)), JsonDecodingError) << text;
    }
}

TEST(MatrixPositionTests, JsonAndHash) {
    // A position is a plain pair that knows no matrix, so a negative column is kept and encoded
    // like any other.
    const MatrixPosition position{2, -1};
    EXPECT_EQ(encodeJson(position).dump(), R"({"row":2,"column":-1})");
    EXPECT_EQ(fromJSONData<MatrixPosition>(std::string_view(R"({"column":-1,"row":2})")), position);
    EXPECT_THROW(fromJSONData<MatrixPosition>(std::string_view(R"({"row":2})")), JsonDecodingError);
    // (1, 2) and (2, 1) must stay apart while the repeated (1, 2) collapses, which leaves two.
    const std::unordered_set<MatrixPosition> set{{1, 2}, {2, 1}, {1, 2}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(MatrixDeathTest, DirectAccessOutsideTheMatrixStops) {
    const auto matrix = threeByTwo();
    // Index 0 * 2 + 2 = 2 lies inside the grid and holds "c", but column 2 does not exist, so the
    // access must stop instead of reading the next row.
    EXPECT_DEATH((void)matrix.getElementAt(0, 2), "matrix position out of range");
    EXPECT_DEATH((void)matrix.getElementAt(-1, 0), "matrix position out of range");
    EXPECT_DEATH((void)matrix.row(3), "matrix row out of range");
    EXPECT_DEATH((void)matrix.column(2), "matrix column out of range");
    // The constructor has no way to return nullopt, so sizes that initGrid would refuse stop the
    // process here.
    EXPECT_DEATH((void)Matrix<int>(-2, -3, 0), "invalid matrix dimensions");
    // A matrix of two rows and no columns has its own message, distinct from the one for a column
    // out of range.
    EXPECT_DEATH((void)Matrix<int>::initRows({{}, {}})->column(0), "matrix without columns");
}

} // namespace
} // namespace pellwyn
