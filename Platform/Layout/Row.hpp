// One equation of the solver's tableau (internal to Solver): constant + sum of coefficient × symbol.
#pragma once

#include <cstdint>
#include <vector>

namespace ui::layout::detail {

// Solver-internal unknowns (variables, slacks, errors, markers) are numbered; numbers are reused.
using Symbol = std::uint32_t;
inline constexpr Symbol noSymbol = UINT32_MAX;

// Coefficients and constants closer to zero than this are rounding noise and treated as zero.
inline constexpr double epsilon = 1e-8;

inline bool nearZero(double value) {
    return value < epsilon && value > -epsilon;
}

struct Cell {
    Symbol symbol;
    double coefficient;
};

// As a tableau row it reads `basic = constant + Σ cells`; while being built, `0 = constant + Σ cells`.
// Cells are sorted by symbol and never hold a near-zero coefficient. Operations that merge rows take
// a scratch buffer from the caller so that a steady solver does not allocate. A 64-bit signature of the
// symbols held (a superset) answers most "is this symbol here?" questions without touching the cells,
// which is what scans over the whole tableau ask.
class Row {
public:
    double constant() const { return constant_; }
    const std::vector<Cell>& cells() const { return cells_; }
    bool hasCells() const { return !cells_.empty(); }
    // 0 when the symbol is absent.
    double coefficientFor(Symbol symbol) const { return mayHold(symbol) ? lookUp(symbol) : 0.0; }

    void setConstant(double constant) { constant_ = constant; }
    void addToConstant(double value);
    // Adds coefficient × symbol.
    void insert(Symbol symbol, double coefficient);
    // Adds coefficient × other.
    void insert(const Row& other, double coefficient, std::vector<Cell>& scratch);
    void remove(Symbol symbol);
    template <typename Predicate>
    void removeIf(Predicate predicate) {
        std::erase_if(cells_, predicate);
        resign();
    }
    void reverseSign();
    // Read as `0 = row`, rewrites it as `symbol = ...` (the symbol leaves the cells).
    void solveFor(Symbol symbol);
    // Read as `lhs = row` (rhs among the cells), rewrites it as `rhs = ...`.
    void solveFor(Symbol lhs, Symbol rhs);
    // Replaces the symbol by `row`; false when the symbol was absent.
    bool substitute(Symbol symbol, const Row& row, std::vector<Cell>& scratch) {
        return mayHold(symbol) && replace(symbol, row, scratch);
    }
    // Empty row; keeps the cell buffer for reuse.
    void clear();

private:
    static std::uint64_t bit(Symbol symbol) { return std::uint64_t{1} << (symbol & 63u); }
    bool mayHold(Symbol symbol) const { return (signature_ & bit(symbol)) != 0; }
    std::vector<Cell>::iterator find(Symbol symbol);
    double lookUp(Symbol symbol) const;
    bool replace(Symbol symbol, const Row& row, std::vector<Cell>& scratch);
    void resign();

    double constant_ = 0;
    std::vector<Cell> cells_;
    std::uint64_t signature_ = 0;
};

} // namespace ui::layout::detail
