/*
 * Implements a linear row, a constant plus coefficient × symbol cells. Cells stay sorted by symbol
 * without repeats, so lookups use binary search and two rows add up in a single merge. Near-zero
 * results are snapped or dropped so that rounding remainders do not pass for real entries. The
 * signature gathers one bit(symbol) per cell, letting find skip symbols that cannot be present.
 */
#include "Platform/Layout/Row.hpp"

#include <algorithm>

namespace ui::layout::detail {

namespace {

double snapped(double value) {
    return nearZero(value) ? 0.0 : value;
}

bool bySymbol(const Cell& cell, Symbol symbol) {
    return cell.symbol < symbol;
}

} // namespace

void Row::resign() {
    // insert and remove leave the bit of an erased cell set, so the signature may claim too much
    // but must never miss a present symbol. Rebuilding makes it exact again.
    signature_ = 0;
    for (const auto& cell : cells_) {
        signature_ |= bit(cell.symbol);
    }
}

std::vector<Cell>::iterator Row::find(Symbol symbol) {
    if (!mayHold(symbol)) {
        return cells_.end();
    }
    auto it = std::lower_bound(cells_.begin(), cells_.end(), symbol, bySymbol);
    return it != cells_.end() && it->symbol == symbol ? it : cells_.end();
}

double Row::lookUp(Symbol symbol) const {
    auto it = std::lower_bound(cells_.begin(), cells_.end(), symbol, bySymbol);
    // An absent symbol reads as coefficient 0.
    return it != cells_.end() && it->symbol == symbol ? it->coefficient : 0.0;
}

void Row::addToConstant(double value) {
    constant_ = snapped(constant_ + value);
}

void Row::insert(Symbol symbol, double coefficient) {
    auto it = std::lower_bound(cells_.begin(), cells_.end(), symbol, bySymbol);
    if (it != cells_.end() && it->symbol == symbol) {
        it->coefficient += coefficient;
        if (nearZero(it->coefficient)) {
            cells_.erase(it);
        }
    } else if (!nearZero(coefficient)) {
        // The lower bound is the sorted position for the new cell, so no later sort is needed.
        cells_.insert(it, Cell{symbol, coefficient});
        signature_ |= bit(symbol);
    }
}

void Row::insert(const Row& other, double coefficient, std::vector<Cell>& scratch) {
    constant_ = snapped(constant_ + coefficient * other.constant_);
    scratch.clear();
    scratch.reserve(cells_.size() + other.cells_.size());
    std::uint64_t signature = 0;
    auto mine = cells_.begin();
    auto theirs = other.cells_.begin();
    while (mine != cells_.end() || theirs != other.cells_.end()) {
        // Symbols found only in this row are copied unchanged; the others take the scaled
        // coefficient, plus this row's own where both have the symbol.
        if (theirs == other.cells_.end() || (mine != cells_.end() && mine->symbol < theirs->symbol)) {
            signature |= bit(mine->symbol);
            scratch.push_back(*mine++);
            continue;
        }
        double value = coefficient * theirs->coefficient;
        if (mine != cells_.end() && mine->symbol == theirs->symbol) {
            value += mine->coefficient;
            ++mine;
        }
        if (!nearZero(value)) {
            signature |= bit(theirs->symbol);
            scratch.push_back(Cell{theirs->symbol, value});
        }
        ++theirs;
    }
    // After the swap scratch holds the old cells, and its storage can be reused by the next call.
    cells_.swap(scratch);
    signature_ = signature;
}

void Row::remove(Symbol symbol) {
    auto it = find(symbol);
    if (it != cells_.end()) {
        cells_.erase(it);
    }
}

void Row::reverseSign() {
    constant_ = -constant_;
    for (auto& cell : cells_) {
        cell.coefficient = -cell.coefficient;
    }
}

void Row::solveFor(Symbol symbol) {
    auto it = find(symbol);
    if (it == cells_.end()) {
        return;
    }
    // Treats the row as equal to zero and isolates the symbol: 0 = 6 + 2x - 4y has factor -0.5 and
    // becomes x = -3 + 2y. The cell for x is erased, as it is now the left side.
    const double factor = -1.0 / it->coefficient;
    cells_.erase(it);
    constant_ = snapped(constant_ * factor);
    for (auto& cell : cells_) {
        cell.coefficient *= factor;
    }
    std::erase_if(cells_, [](const Cell& cell) { return nearZero(cell.coefficient); });
    resign();
}

void Row::solveFor(Symbol lhs, Symbol rhs) {
    // Moves lhs to the other side first: a = 4 + 2b becomes 0 = 4 + 2b - a, and solving for b
    // gives b = -2 + 0.5a.
    insert(lhs, -1.0);
    solveFor(rhs);
}

bool Row::replace(Symbol symbol, const Row& row, std::vector<Cell>& scratch) {
    auto it = find(symbol);
    if (it == cells_.end()) {
        return false;
    }
    // Must be read before the erase invalidates the iterator. With x = 3 + y, a cell 2x is
    // replaced by adding 6 + 2y.
    const double coefficient = it->coefficient;
    cells_.erase(it);
    insert(row, coefficient, scratch);
    return true;
}

void Row::clear() {
    constant_ = 0;
    cells_.clear();
    signature_ = 0;
}

} // namespace ui::layout::detail
