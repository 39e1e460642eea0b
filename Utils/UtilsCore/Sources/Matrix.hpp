// A rectangular grid of values stored row by row in one flat list: cell (row, column) is at
// row × columns + column. Copies share the list until one of them writes.
//
// Two families of access: the optional one (elementAt, rowAt, columnAt, initGrid, initRows, firstWhere)
// answers nothing outside the matrix; the direct one (getElementAt, setElementAt, row, column, the
// constructor) treats a position outside it as the caller's broken promise and stops the program.
// Which board coordinate is the row and which the column is the caller's business.
#pragma once

#include "Platform/Core/Hashing.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/CollectionExtensions.hpp"
#include "Utils/UtilsCore/Sources/FatalError.hpp"
#include "Utils/UtilsCore/Sources/JsonCoder.hpp"
#include "Utils/UtilsCore/Sources/JsonObjectDecoder.hpp"
#include "Utils/UtilsCore/Sources/JsonObjectEncoder.hpp"
#include "Utils/UtilsCore/Sources/MatrixPosition.hpp"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace pellwyn {

namespace detail {

// rows × columns, or nothing when a dimension is negative or the product overflows.
inline std::optional<std::int64_t> matrixCount(std::int64_t rows, std::int64_t columns) {
    std::int64_t count = 0;
    if (rows < 0 || columns < 0 || __builtin_mul_overflow(rows, columns, &count)) {
        return std::nullopt;
    }
    return count;
}

} // namespace detail

template <typename T>
class Matrix {
public:
    // 0 × 0, empty.
    Matrix() = default;
    Matrix(const Matrix&) = default;
    Matrix& operator=(const Matrix&) = default;
    // The matrix moved from is left 0 × 0 and empty, safe to query and to write into again.
    Matrix(Matrix&& other) noexcept
        : rows_(std::exchange(other.rows_, 0)), columns_(std::exchange(other.columns_, 0)),
          grid_(std::move(other.grid_)) {}
    Matrix& operator=(Matrix&& other) noexcept {
        if (this != &other) {
            rows_ = std::exchange(other.rows_, 0);
            columns_ = std::exchange(other.columns_, 0);
            grid_ = std::move(other.grid_);
        }
        return *this;
    }

    // Every cell holds a copy of the value; negative dimensions or an overflowing size stop the program.
    Matrix(std::int64_t rows, std::int64_t columns, const T& value) : rows_(rows), columns_(columns) {
        const auto count = detail::matrixCount(rows, columns);
        precondition(count.has_value(), "invalid matrix dimensions");
        grid_ = std::make_shared<std::vector<T>>(static_cast<std::size_t>(*count), value);
    }

    // The matrix over a flat list, or nothing unless the list holds exactly rows × columns elements.
    static std::optional<Matrix> initGrid(std::int64_t rows, std::int64_t columns, std::vector<T> grid) {
        const auto count = detail::matrixCount(rows, columns);
        if (!count || static_cast<std::uint64_t>(*count) != grid.size()) {
            return std::nullopt;
        }
        return Matrix(rows, columns, std::make_shared<std::vector<T>>(std::move(grid)));
    }

    // The matrix whose rows are the lists, or nothing when they differ in length. No rows give 0 × 0;
    // empty rows give that many rows of 0 columns.
    static std::optional<Matrix> initRows(const std::vector<std::vector<T>>& rows) {
        const std::size_t columns = rows.empty() ? 0 : rows.front().size();
        std::vector<T> grid;
        grid.reserve(rows.size() * columns);
        for (const auto& row : rows) {
            if (row.size() != columns) {
                return std::nullopt;
            }
            grid.insert(grid.end(), row.begin(), row.end());
        }
        return initGrid(static_cast<std::int64_t>(rows.size()), static_cast<std::int64_t>(columns),
                        std::move(grid));
    }

    std::int64_t rows() const { return rows_; }
    std::int64_t columns() const { return columns_; }
    const std::vector<T>& grid() const {
        static const std::vector<T> none;
        return grid_ ? *grid_ : none;
    }
    std::int64_t count() const { return rows_ * columns_; }

    bool contains(std::int64_t row, std::int64_t column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }
    bool contains(const MatrixPosition& position) const { return contains(position.row, position.column); }

    // A const reference (a plain value for bool, which std::vector packs).
    using ConstReference = typename std::vector<T>::const_reference;

    ConstReference getElementAt(std::int64_t row, std::int64_t column) const {
        return grid()[checkedIndex(row, column)];
    }
    ConstReference getElementAt(const MatrixPosition& position) const {
        return getElementAt(position.row, position.column);
    }
    ConstReference operator[](const MatrixPosition& position) const { return getElementAt(position); }

    // Writes into the matrix's own storage (copied first only while another matrix shares it).
    void setElementAt(std::int64_t row, std::int64_t column, T value) {
        const auto index = checkedIndex(row, column);
        uniqueGrid()[index] = std::move(value);
    }
    void setElementAt(const MatrixPosition& position, T value) {
        setElementAt(position.row, position.column, std::move(value));
    }

    // Lets the closure change the element in place.
    template <std::invocable<T&> F>
    void modifyElementAt(const MatrixPosition& position, F&& change) {
        const auto index = checkedIndex(position.row, position.column);
        changeElement(uniqueGrid(), index, change);
    }

    // The element, or nothing unless the matrix contains the position. Row and column are each tested,
    // so a column past the last never reads from the next row.
    std::optional<T> elementAt(const MatrixPosition& position) const {
        if (!contains(position)) {
            return std::nullopt;
        }
        return grid()[flatIndex(position.row, position.column)];
    }

    std::vector<T> row(std::int64_t index) const {
        precondition(index >= 0 && index < rows_, "matrix row out of range");
        const auto begin = grid().begin() + static_cast<std::ptrdiff_t>(index * columns_);
        return std::vector<T>(begin, begin + static_cast<std::ptrdiff_t>(columns_));
    }
    std::optional<std::vector<T>> rowAt(std::int64_t index) const {
        if (index < 0 || index >= rows_) {
            return std::nullopt;
        }
        return row(index);
    }

    // Top to bottom; empty when there are no rows. A matrix without columns has no column to walk.
    std::vector<T> column(std::int64_t index) const {
        precondition(columns_ > 0, "matrix without columns");
        if (rows_ == 0) {
            return {};
        }
        precondition(index >= 0 && index < columns_, "matrix column out of range");
        std::vector<T> result;
        result.reserve(static_cast<std::size_t>(rows_));
        for (std::int64_t r = 0; r < rows_; ++r) {
            result.push_back(grid()[flatIndex(r, index)]);
        }
        return result;
    }
    std::optional<std::vector<T>> columnAt(std::int64_t index) const {
        if (index < 0 || index >= columns_) {
            return std::nullopt;
        }
        return column(index);
    }

    // The rows in order; none for a matrix without columns.
    std::vector<std::vector<T>> allRows() const { return chunked(grid(), columns_); }

    // Each element in flat order. A failure of a closure ends the walk and is passed on.
    template <std::invocable<const T&> F>
    void forEach(F&& visit) const {
        for (const auto& element : grid()) {
            visit(element);
        }
    }
    // Rows in increasing order, and inside each row the columns in increasing order.
    template <std::invocable<std::int64_t, std::int64_t, const T&> F>
    void forEachPosition(F&& visit) const {
        for (std::int64_t r = 0; r < rows_; ++r) {
            for (std::int64_t c = 0; c < columns_; ++c) {
                visit(r, c, grid()[flatIndex(r, c)]);
            }
        }
    }
    template <std::invocable<const T&> F>
    auto map(F&& transform) const -> Matrix<std::decay_t<std::invoke_result_t<F&, const T&>>> {
        using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
        std::vector<U> mapped;
        mapped.reserve(grid().size());
        for (const auto& element : grid()) {
            mapped.push_back(transform(element));
        }
        return *Matrix<U>::initGrid(rows_, columns_, std::move(mapped));
    }
    // Lets the closure change every element in place, in flat order.
    template <std::invocable<T&> F>
    void mutateEach(F&& change) {
        auto& grid = uniqueGrid();
        for (std::size_t index = 0; index < grid.size(); ++index) {
            changeElement(grid, index, change);
        }
    }
    template <std::invocable<const T&> F>
    std::optional<T> firstWhere(F&& matches) const {
        for (const auto& element : grid()) {
            if (matches(element)) {
                return element;
            }
        }
        return std::nullopt;
    }

    bool operator==(const Matrix& other) const requires std::equality_comparable<T> {
        return rows_ == other.rows_ && columns_ == other.columns_ && grid() == other.grid();
    }

private:
    template <typename>
    friend class Matrix;

    Matrix(std::int64_t rows, std::int64_t columns, std::shared_ptr<std::vector<T>> grid)
        : rows_(rows), columns_(columns), grid_(std::move(grid)) {}

    // Inside the matrix the index cannot overflow: it is below rows × columns, which was checked.
    std::size_t flatIndex(std::int64_t row, std::int64_t column) const {
        return static_cast<std::size_t>(row * columns_ + column);
    }
    std::size_t checkedIndex(std::int64_t row, std::int64_t column) const {
        precondition(contains(row, column), "matrix position out of range");
        return flatIndex(row, column);
    }
    template <typename F>
    static void changeElement(std::vector<T>& grid, std::size_t index, F& change) {
        if constexpr (std::is_same_v<T, bool>) {
            bool value = grid[index];
            change(value);
            grid[index] = value;
        } else {
            change(grid[index]);
        }
    }
    std::vector<T>& uniqueGrid() {
        if (!grid_) {
            grid_ = std::make_shared<std::vector<T>>();
        } else if (grid_.use_count() > 1) {
            grid_ = std::make_shared<std::vector<T>>(*grid_);
        }
        return *grid_;
    }

    std::int64_t rows_ = 0;
    std::int64_t columns_ = 0;
    // Null stands for no elements (a new or moved-from matrix).
    std::shared_ptr<std::vector<T>> grid_;
};

// {"rows": integer, "columns": integer, "grid": [elements row by row]}; decoding also fails when the
// grid does not hold exactly rows × columns elements or a dimension is negative.
template <JsonCodable T>
struct JsonCoder<Matrix<T>> {
    static Json encode(const Matrix<T>& matrix) {
        return JsonObjectEncoder()
            .encode("rows", matrix.rows())
            .encode("columns", matrix.columns())
            .encode("grid", matrix.grid())
            .json();
    }
    static Matrix<T> decode(const Json& json) {
        const JsonObjectDecoder object(json);
        const auto rows = object.decode<std::int64_t>("rows");
        const auto columns = object.decode<std::int64_t>("columns");
        auto grid = object.decode<std::vector<T>>("grid");
        auto matrix = Matrix<T>::initGrid(rows, columns, std::move(grid));
        if (!matrix) {
            throw JsonDecodingError("a " + std::to_string(rows) + " × " + std::to_string(columns) +
                                    " matrix cannot hold a grid of " +
                                    std::to_string(object.member("grid").size()) + " elements");
        }
        return std::move(*matrix);
    }
};

} // namespace pellwyn

template <typename T>
requires requires(const T& value) {
    std::hash<T>{}(value);
}
struct std::hash<pellwyn::Matrix<T>> {
    std::size_t operator()(const pellwyn::Matrix<T>& matrix) const noexcept {
        std::size_t seed = platform::hashValues(matrix.rows(), matrix.columns(), matrix.grid().size());
        for (const auto& element : matrix.grid()) {
            platform::hashCombine(seed, std::hash<T>{}(element));
        }
        return seed;
    }
};
