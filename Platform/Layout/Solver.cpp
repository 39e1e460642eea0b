#include "Platform/Layout/Solver.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Layout/Row.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The tableau method of the Cassowary family: every constraint becomes an equation with its own
// slack, error and marker symbols; the tableau keeps each basic symbol solved in terms of the
// parametric ones, with every restricted (non-negative) basic symbol at a non-negative value. The
// objective is a sum of error symbols per priority level, compared level by level. Pivoting follows
// Bland's rule (lowest symbol number first on every choice), which cannot cycle.
//
// A parametric variable never appears in the objective or in a restricted row: a new row that holds
// a variable is always solved for a variable, and a variable's row is only pivoted on to drop a
// marker. So only restricted symbols ever enter the basis in the simplex steps.

namespace ui::layout {

using detail::Cell;
using detail::epsilon;
using detail::nearZero;
using detail::noSymbol;
using detail::Row;
using detail::Symbol;

// External symbols stand for variables and take any value; slack and error symbols are restricted
// to non-negative values; dummy symbols mark required equalities and are zero: one is basic only as the
// marker of a required equality that repeats others, its row then made of their dummies alone.
// Named, not anonymous: the solver's members use it.
namespace detail {
enum class Kind : std::uint8_t { unused, external, slack, error, dummy };
} // namespace detail
using detail::Kind;

namespace {

bool isFinite(const Expression& expression) {
    return std::isfinite(expression.constant()) &&
           std::all_of(expression.terms().begin(), expression.terms().end(),
                       [](const Term& term) { return std::isfinite(term.coefficient); });
}

std::string nameOf(const Variable& variable) {
    return variable.name().empty() ? std::string("(unnamed)") : variable.name();
}

} // namespace

class Solver::Impl {
public:
    bool addConstraint(const Constraint& constraint);
    void removeConstraint(const Constraint& constraint);
    bool hasConstraint(const Constraint& constraint) const { return constraints_.contains(key(constraint)); }

    bool addEditVariable(const Variable& variable, Strength strength);
    void removeEditVariable(const Variable& variable);
    bool hasEditVariable(const Variable& variable) const { return edits_.contains(key(variable)); }
    void suggestValue(const Variable& variable, double value);

    void updateVariables();
    Footprint footprint() const {
        return Footprint{constraints_.size(), variables_.size(), rows_.size(),
                         symbols_.size() - freeSymbols_.size(), levels_.size()};
    }

private:
    struct SymbolInfo {
        Kind kind = Kind::unused;
        std::int32_t row = -1; // index in rows_ while basic
        bool queued = false;   // waiting in infeasible_
    };
    struct BasicRow {
        Symbol basic;
        Row row;
    };
    // The symbols a constraint brought: its marker identifies its equation when it is removed.
    struct Tag {
        Symbol marker = noSymbol;
        Symbol other = noSymbol;
    };
    struct ConstraintEntry {
        Constraint constraint;
        Tag tag;
    };
    struct VariableEntry {
        Variable variable;
        Symbol symbol;
        int uses; // constraints (edits included) that mention the variable
    };
    struct EditEntry {
        Constraint constraint;
        double suggested;
    };
    // The objective of one optional priority: the sum of its constraints' errors.
    struct Level {
        double priority;
        int uses;
        Row row;
    };

    static const void* key(const Constraint& constraint) { return constraint.data_.get(); }
    static const void* key(const Variable& variable) { return variable.data_.get(); }

    // Symbols and rows.
    Kind kindOf(Symbol symbol) const { return symbols_[symbol].kind; }
    bool isRestricted(Symbol symbol) const { return kindOf(symbol) != Kind::external; }
    bool isPivotable(Symbol symbol) const {
        return kindOf(symbol) == Kind::slack || kindOf(symbol) == Kind::error;
    }
    Symbol newSymbol(Kind kind);
    void releaseSymbol(Symbol symbol);
    Row* rowOf(Symbol symbol);
    Row spareRow();
    void recycle(Row&& row);
    void addRow(Symbol basic, Row&& row);
    Row detachRow(Symbol basic);
    void purge(Symbol symbol);
    void sweep();
    void markInfeasible(Symbol basic);

    // Variables and priority levels.
    Symbol acquireVariable(const Variable& variable);
    void releaseVariables(const Constraint& constraint);
    double solvedValue(const Variable& variable);
    Level& acquireLevel(double priority);
    Level& levelOf(double priority);
    void releaseLevel(double priority);

    // Adding and removing.
    Row buildRow(const Constraint& constraint, Tag& tag);
    Symbol chooseSubject(const Row& row, const Tag& tag) const;
    bool hasOnlyDummies(const Row& row) const;
    Symbol anyPivotable(const Row& row) const;
    bool addWithArtificialVariable(Row&& row);
    void forget(const Constraint& constraint, const Tag& tag);
    void refuse(const Constraint& constraint);
    void eliminate(const ConstraintEntry& entry);
    Symbol markerLeavingRow(Symbol marker);
    Symbol dummyLeavingRow(Symbol marker) const;

    // Simplex.
    void solve();
    void optimize(std::span<Row* const> objective);
    void dualOptimize();
    Symbol primalEntering(std::span<Row* const> objective) const;
    Symbol primalLeaving(Symbol entering) const;
    Symbol dualEntering(const Row& row);
    void pivot(Symbol entering, Symbol leaving);
    void substitute(Symbol symbol, const Row& row);
    std::size_t pivotLimit() const { return 1000 + 20 * (rows_.size() + symbols_.size()); }

    std::vector<SymbolInfo> symbols_;
    std::vector<Symbol> freeSymbols_; // min-heap: the lowest free number is reused first
    bool released_ = false;           // released symbols may still have cells
    std::vector<BasicRow> rows_;
    std::vector<Row> spareRows_;
    std::vector<Level> levels_; // highest priority first
    Row artificial_;
    bool artificialActive_ = false;
    std::vector<Symbol> infeasible_; // min-heap
    std::unordered_map<const void*, ConstraintEntry> constraints_;
    std::unordered_map<const void*, std::size_t> variableIndex_;
    std::vector<VariableEntry> variables_;
    std::unordered_map<const void*, EditEntry> edits_;
    std::vector<std::weak_ptr<const Constraint::Data>> refused_;

    // Reused buffers, so that a steady solver does not allocate.
    std::vector<Cell> scratch_;
    std::vector<Row*> objective_;
    std::vector<double> ratio_;
    std::vector<double> bestRatio_;
};

// MARK: - Symbols and rows

Symbol Solver::Impl::newSymbol(Kind kind) {
    Symbol symbol;
    if (!freeSymbols_.empty()) {
        std::pop_heap(freeSymbols_.begin(), freeSymbols_.end(), std::greater<>());
        symbol = freeSymbols_.back();
        freeSymbols_.pop_back();
    } else {
        symbol = static_cast<Symbol>(symbols_.size());
        symbols_.emplace_back();
    }
    symbols_[symbol] = SymbolInfo{kind, -1, false};
    return symbol;
}

void Solver::Impl::releaseSymbol(Symbol symbol) {
    if (symbol == noSymbol) {
        return;
    }
    if (symbols_[symbol].row >= 0) {
        recycle(detachRow(symbol));
    }
    symbols_[symbol] = SymbolInfo{};
    freeSymbols_.push_back(symbol);
    released_ = true;
    std::push_heap(freeSymbols_.begin(), freeSymbols_.end(), std::greater<>());
}

Row* Solver::Impl::rowOf(Symbol symbol) {
    const auto index = symbols_[symbol].row;
    return index < 0 ? nullptr : &rows_[static_cast<std::size_t>(index)].row;
}

Row Solver::Impl::spareRow() {
    if (spareRows_.empty()) {
        return Row{};
    }
    Row row = std::move(spareRows_.back());
    spareRows_.pop_back();
    return row;
}

void Solver::Impl::recycle(Row&& row) {
    row.clear();
    spareRows_.push_back(std::move(row));
}

void Solver::Impl::addRow(Symbol basic, Row&& row) {
    symbols_[basic].row = static_cast<std::int32_t>(rows_.size());
    rows_.push_back(BasicRow{basic, std::move(row)});
}

Row Solver::Impl::detachRow(Symbol basic) {
    const auto index = static_cast<std::size_t>(symbols_[basic].row);
    Row row = std::move(rows_[index].row);
    if (index + 1 != rows_.size()) {
        rows_[index] = std::move(rows_.back());
        symbols_[rows_[index].basic].row = static_cast<std::int32_t>(index);
    }
    rows_.pop_back();
    symbols_[basic].row = -1;
    return row;
}

// Takes a symbol's column out of the tableau.
void Solver::Impl::purge(Symbol symbol) {
    for (auto& basic : rows_) {
        basic.row.remove(symbol);
    }
    for (auto& level : levels_) {
        level.row.remove(symbol);
    }
}

// A released symbol has no equation left, so any cell of it is rounding noise; such cells are harmless
// (the symbol never enters a basis) and are swept in one pass before a number is used again.
void Solver::Impl::sweep() {
    const auto isReleased = [this](const Cell& cell) { return kindOf(cell.symbol) == Kind::unused; };
    for (auto& basic : rows_) {
        basic.row.removeIf(isReleased);
    }
    for (auto& level : levels_) {
        level.row.removeIf(isReleased);
    }
    released_ = false;
}

void Solver::Impl::markInfeasible(Symbol basic) {
    if (symbols_[basic].queued) {
        return;
    }
    symbols_[basic].queued = true;
    infeasible_.push_back(basic);
    std::push_heap(infeasible_.begin(), infeasible_.end(), std::greater<>());
}

// MARK: - Variables and priority levels

Symbol Solver::Impl::acquireVariable(const Variable& variable) {
    auto [it, inserted] = variableIndex_.try_emplace(key(variable), variables_.size());
    if (inserted) {
        variables_.push_back(VariableEntry{variable, newSymbol(Kind::external), 0});
    }
    auto& entry = variables_[it->second];
    ++entry.uses;
    return entry.symbol;
}

// Variables no constraint mentions any more leave the solver, keeping their last written value.
void Solver::Impl::releaseVariables(const Constraint& constraint) {
    for (const auto& term : constraint.expression().terms()) {
        auto it = variableIndex_.find(key(term.variable));
        if (it == variableIndex_.end()) {
            continue;
        }
        const std::size_t index = it->second;
        if (--variables_[index].uses > 0) {
            continue;
        }
        releaseSymbol(variables_[index].symbol);
        variableIndex_.erase(it);
        if (index + 1 != variables_.size()) {
            variables_[index] = std::move(variables_.back());
            variableIndex_[key(variables_[index].variable)] = index;
        }
        variables_.pop_back();
    }
}

double Solver::Impl::solvedValue(const Variable& variable) {
    auto it = variableIndex_.find(key(variable));
    if (it == variableIndex_.end()) {
        return variable.value();
    }
    const Row* row = rowOf(variables_[it->second].symbol);
    return row ? row->constant() : 0.0;
}

Solver::Impl::Level& Solver::Impl::acquireLevel(double priority) {
    auto it = std::find_if(levels_.begin(), levels_.end(),
                           [priority](const Level& level) { return level.priority <= priority; });
    if (it == levels_.end() || it->priority != priority) {
        it = levels_.insert(it, Level{priority, 0, spareRow()});
    }
    ++it->uses;
    return *it;
}

Solver::Impl::Level& Solver::Impl::levelOf(double priority) {
    return *std::find_if(levels_.begin(), levels_.end(),
                         [priority](const Level& level) { return level.priority == priority; });
}

void Solver::Impl::releaseLevel(double priority) {
    auto it = std::find_if(levels_.begin(), levels_.end(),
                           [priority](const Level& level) { return level.priority == priority; });
    if (it != levels_.end() && --it->uses == 0) {
        // Whatever is left in the row is rounding noise of errors that are gone.
        recycle(std::move(it->row));
        levels_.erase(it);
    }
}

// MARK: - Adding and removing constraints

// The constraint as an equation `0 = row` in the current parametric symbols, with its new slack,
// error and marker symbols, and its errors added to the objective of its priority.
Row Solver::Impl::buildRow(const Constraint& constraint, Tag& tag) {
    Row row = spareRow();
    const Expression& expression = constraint.expression();
    row.setConstant(expression.constant());
    for (const auto& term : expression.terms()) {
        const Symbol symbol = acquireVariable(term.variable);
        if (const Row* basic = rowOf(symbol)) {
            row.insert(*basic, term.coefficient, scratch_);
        } else {
            row.insert(symbol, term.coefficient);
        }
    }

    Row* objective = constraint.isRequired() ? nullptr : &acquireLevel(constraint.strength().priority()).row;
    switch (constraint.relation()) {
    case Relation::lessOrEqual:
    case Relation::greaterOrEqual: {
        // expression + slack = 0 (<=) or expression - slack = 0 (>=); an error lets it be broken.
        const double sign = constraint.relation() == Relation::lessOrEqual ? 1.0 : -1.0;
        tag.marker = newSymbol(Kind::slack);
        row.insert(tag.marker, sign);
        if (objective) {
            tag.other = newSymbol(Kind::error);
            row.insert(tag.other, -sign);
            objective->insert(tag.other, 1.0);
        }
        break;
    }
    case Relation::equal:
        if (objective) {
            // expression = plus - minus, both errors counted.
            tag.marker = newSymbol(Kind::error);
            tag.other = newSymbol(Kind::error);
            row.insert(tag.marker, -1.0);
            row.insert(tag.other, 1.0);
            objective->insert(tag.marker, 1.0);
            objective->insert(tag.other, 1.0);
        } else {
            tag.marker = newSymbol(Kind::dummy);
            row.insert(tag.marker, 1.0);
        }
        break;
    }
    if (row.constant() < 0) {
        row.reverseSign();
    }
    return row;
}

// The symbol the new row can be solved for without losing feasibility: a variable, or a new slack or
// error whose value comes out non-negative.
Symbol Solver::Impl::chooseSubject(const Row& row, const Tag& tag) const {
    for (const auto& cell : row.cells()) {
        if (kindOf(cell.symbol) == Kind::external) {
            return cell.symbol;
        }
    }
    for (const Symbol symbol : {tag.marker, tag.other}) {
        if (symbol != noSymbol && isPivotable(symbol) && row.coefficientFor(symbol) < 0) {
            return symbol;
        }
    }
    return noSymbol;
}

bool Solver::Impl::hasOnlyDummies(const Row& row) const {
    return std::all_of(row.cells().begin(), row.cells().end(),
                       [this](const Cell& cell) { return kindOf(cell.symbol) == Kind::dummy; });
}

// A slack or error of the row, else any other symbol of it (then a dummy: the row holds no variable).
Symbol Solver::Impl::anyPivotable(const Row& row) const {
    for (const auto& cell : row.cells()) {
        if (isPivotable(cell.symbol)) {
            return cell.symbol;
        }
    }
    return row.hasCells() ? row.cells().front().symbol : noSymbol;
}

bool Solver::Impl::addConstraint(const Constraint& constraint) {
    const void* id = key(constraint);
    if (constraints_.contains(id)) {
        return false;
    }
    if (!isFinite(constraint.expression())) {
        platform::Diagnostics::report("Layout constraint with a value that is not a finite number left out",
                                      constraint.description());
        return false;
    }

    if (released_) {
        // Before numbers are reused, so that no stale cell can be taken for a new symbol.
        sweep();
    }
    Tag tag;
    Row row = buildRow(constraint, tag);
    Symbol subject = chooseSubject(row, tag);
    if (subject == noSymbol && hasOnlyDummies(row)) {
        if (!nearZero(row.constant())) {
            // A required equality that contradicts the required equalities already there.
            recycle(std::move(row));
            forget(constraint, tag);
            refuse(constraint);
            return false;
        }
        // Implied by the required equalities already there; kept so that it holds once they go.
        subject = tag.marker;
    }
    if (subject != noSymbol) {
        row.solveFor(subject);
        substitute(subject, row);
        addRow(subject, std::move(row));
    } else if (!addWithArtificialVariable(std::move(row))) {
        forget(constraint, tag);
        solve();
        refuse(constraint);
        return false;
    }
    constraints_.emplace(id, ConstraintEntry{constraint, tag});
    solve();
    return true;
}

// Finds a feasible solution that includes the row by minimising an artificial variable set equal to
// it; the row can hold exactly when that minimum is zero.
bool Solver::Impl::addWithArtificialVariable(Row&& row) {
    const Symbol artificial = newSymbol(Kind::slack);
    artificial_ = row;
    artificialActive_ = true;
    addRow(artificial, std::move(row));
    Row* objective = &artificial_;
    optimize(std::span<Row* const>(&objective, 1));
    const bool satisfiable = nearZero(artificial_.constant());
    artificialActive_ = false;
    artificial_.clear();

    if (rowOf(artificial)) {
        Row left = detachRow(artificial);
        const Symbol entering = satisfiable ? anyPivotable(left) : noSymbol;
        if (entering != noSymbol) {
            // The artificial variable is zero, so the row now reads `0 = row`: the new constraint.
            left.setConstant(0.0);
            left.solveFor(entering);
            substitute(entering, left);
            addRow(entering, std::move(left));
        } else {
            recycle(std::move(left));
        }
    }
    // Zero from now on: its column goes at once, as it is not rounding noise.
    purge(artificial);
    releaseSymbol(artificial);
    return satisfiable;
}

// Undoes what building a refused constraint's row did outside the tableau.
void Solver::Impl::forget(const Constraint& constraint, const Tag& tag) {
    releaseSymbol(tag.marker);
    releaseSymbol(tag.other);
    if (!constraint.isRequired()) {
        releaseLevel(constraint.strength().priority());
    }
    releaseVariables(constraint);
}

void Solver::Impl::refuse(const Constraint& constraint) {
    std::erase_if(refused_, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : refused_) {
        if (weak.lock() == constraint.data_) {
            return;
        }
    }
    refused_.push_back(constraint.data_);
    platform::Diagnostics::report("Unable to satisfy a required layout constraint; it is left out",
                                  constraint.description());
}

void Solver::Impl::removeConstraint(const Constraint& constraint) {
    auto it = constraints_.find(key(constraint));
    if (it == constraints_.end()) {
        return;
    }
    const ConstraintEntry entry = std::move(it->second);
    constraints_.erase(it);
    eliminate(entry);
    solve();
    releaseVariables(entry.constraint);
}

// Takes the constraint's equation out of the tableau: its errors leave the objective, and its marker,
// which only that equation holds, is made basic and its row dropped.
void Solver::Impl::eliminate(const ConstraintEntry& entry) {
    const Tag& tag = entry.tag;
    const bool required = entry.constraint.isRequired();
    const double priority = entry.constraint.strength().priority();
    if (!required) {
        Row& objective = levelOf(priority).row;
        for (const Symbol symbol : {tag.marker, tag.other}) {
            if (symbol == noSymbol || kindOf(symbol) != Kind::error) {
                continue;
            }
            if (const Row* row = rowOf(symbol)) {
                objective.insert(*row, -1.0, scratch_);
            } else {
                objective.insert(symbol, -1.0);
            }
        }
    }
    if (rowOf(tag.marker)) {
        recycle(detachRow(tag.marker));
    } else {
        Symbol leaving = kindOf(tag.marker) == Kind::dummy ? dummyLeavingRow(tag.marker) : noSymbol;
        if (leaving == noSymbol) {
            leaving = markerLeavingRow(tag.marker);
        }
        if (leaving != noSymbol) {
            Row row = detachRow(leaving);
            row.solveFor(leaving, tag.marker);
            substitute(tag.marker, row);
            recycle(std::move(row));
        }
    }
    // Without its equation the other symbol appears nowhere but in rounding noise.
    releaseSymbol(tag.marker);
    releaseSymbol(tag.other);
    if (!required) {
        releaseLevel(priority);
    }
}

// A required equality that repeats others is kept as the row of its own marker, written in their
// markers (`marker = 2 × theirs`): it holds while their markers stay zero. When one of those others
// goes, its marker leaves through such a row, and the repeat takes over as the equation: pivoted through
// any other row it would bring slacks, errors or variables into the repeat's row, whose basic dummy
// nothing holds at zero, and the repeat would silently stop holding. The lowest such row, or none.
Symbol Solver::Impl::dummyLeavingRow(Symbol marker) const {
    Symbol best = noSymbol;
    for (const auto& basic : rows_) {
        if (basic.basic < best && kindOf(basic.basic) == Kind::dummy &&
            basic.row.coefficientFor(marker) != 0) {
            best = basic.basic;
        }
    }
    return best;
}

// The row to pivot a parametric marker into before dropping it, chosen so that every restricted row
// stays non-negative: the tightest restricted row where the marker's coefficient is negative, else the
// tightest where it is positive, else a variable's row.
Symbol Solver::Impl::markerLeavingRow(Symbol marker) {
    Symbol negative = noSymbol;
    Symbol positive = noSymbol;
    Symbol external = noSymbol;
    double negativeRatio = 0;
    double positiveRatio = 0;
    const auto better = [](double ratio, Symbol symbol, double bestRatio, Symbol best) {
        return best == noSymbol || ratio < bestRatio - epsilon ||
               (ratio <= bestRatio + epsilon && symbol < best);
    };
    for (const auto& basic : rows_) {
        const double coefficient = basic.row.coefficientFor(marker);
        if (coefficient == 0) {
            continue;
        }
        if (!isRestricted(basic.basic)) {
            external = std::min(external, basic.basic);
        } else if (coefficient < 0) {
            const double ratio = -basic.row.constant() / coefficient;
            if (better(ratio, basic.basic, negativeRatio, negative)) {
                negative = basic.basic;
                negativeRatio = ratio;
            }
        } else {
            const double ratio = basic.row.constant() / coefficient;
            if (better(ratio, basic.basic, positiveRatio, positive)) {
                positive = basic.basic;
                positiveRatio = ratio;
            }
        }
    }
    return negative != noSymbol ? negative : positive != noSymbol ? positive : external;
}

// MARK: - Edit variables

bool Solver::Impl::addEditVariable(const Variable& variable, Strength strength) {
    const void* id = key(variable);
    if (edits_.contains(id)) {
        return false;
    }
    if (strength.isRequired()) {
        platform::Diagnostics::report("An edit variable cannot be required; left out", nameOf(variable));
        return false;
    }
    const double start = solvedValue(variable);
    Constraint constraint(Expression({Term{variable, 1.0}}, -start), Relation::equal, strength);
    if (!addConstraint(constraint)) {
        return false;
    }
    edits_.emplace(id, EditEntry{std::move(constraint), start});
    return true;
}

void Solver::Impl::removeEditVariable(const Variable& variable) {
    auto it = edits_.find(key(variable));
    if (it == edits_.end()) {
        return;
    }
    const Constraint constraint = it->second.constraint;
    edits_.erase(it);
    removeConstraint(constraint);
}

// The edit's equation reads `variable - suggested = plus - minus`. Suggesting suggested + delta is
// the same as replacing plus by plus + delta, which only moves constants; then the dual simplex
// restores feasibility while the objective stays optimal.
void Solver::Impl::suggestValue(const Variable& variable, double value) {
    auto it = edits_.find(key(variable));
    if (it == edits_.end()) {
        platform::Diagnostics::report("A value was suggested for a variable that is not an edit variable",
                                      nameOf(variable));
        return;
    }
    if (!std::isfinite(value)) {
        platform::Diagnostics::report("A suggested layout value is not a finite number; ignored",
                                      nameOf(variable));
        return;
    }
    EditEntry& edit = it->second;
    const double delta = value - edit.suggested;
    edit.suggested = value;
    if (delta == 0) {
        return;
    }
    const Symbol plus = constraints_.at(key(edit.constraint)).tag.marker;
    if (Row* row = rowOf(plus)) {
        row->addToConstant(-delta);
        if (row->constant() < -epsilon) {
            markInfeasible(plus);
        }
    } else {
        for (auto& basic : rows_) {
            const double coefficient = basic.row.coefficientFor(plus);
            if (coefficient == 0) {
                continue;
            }
            basic.row.addToConstant(coefficient * delta);
            if (isRestricted(basic.basic) && basic.row.constant() < -epsilon) {
                markInfeasible(basic.basic);
            }
        }
    }
    dualOptimize();
}

void Solver::Impl::updateVariables() {
    for (auto& entry : variables_) {
        const Row* row = rowOf(entry.symbol);
        entry.variable.data_->value = row ? row->constant() : 0.0;
    }
}

// MARK: - Simplex

void Solver::Impl::solve() {
    objective_.clear();
    for (auto& level : levels_) {
        objective_.push_back(&level.row);
    }
    optimize(objective_);
    if (!infeasible_.empty()) {
        dualOptimize();
    }
}

// Primal simplex: lowers the objective while every restricted row stays non-negative.
void Solver::Impl::optimize(std::span<Row* const> objective) {
    const std::size_t limit = pivotLimit();
    for (std::size_t pivots = 0;; ++pivots) {
        const Symbol entering = primalEntering(objective);
        if (entering == noSymbol) {
            return;
        }
        const Symbol leaving = pivots < limit ? primalLeaving(entering) : noSymbol;
        if (leaving == noSymbol) {
            platform::Diagnostics::report("Layout solver stopped before an optimal solution",
                                          pivots < limit ? "no bounded pivot" : "pivot limit reached");
            return;
        }
        pivot(entering, leaving);
    }
}

// Dual simplex: with the objective optimal, brings negative restricted rows back to non-negative.
void Solver::Impl::dualOptimize() {
    const std::size_t limit = pivotLimit();
    std::size_t pivots = 0;
    while (!infeasible_.empty()) {
        std::pop_heap(infeasible_.begin(), infeasible_.end(), std::greater<>());
        const Symbol leaving = infeasible_.back();
        infeasible_.pop_back();
        symbols_[leaving].queued = false;
        const Row* row = rowOf(leaving);
        if (!row || !isRestricted(leaving) || row->constant() >= -epsilon) {
            continue;
        }
        const Symbol entering = ++pivots <= limit ? dualEntering(*row) : noSymbol;
        if (entering == noSymbol) {
            platform::Diagnostics::report("Layout solver could not restore a feasible solution",
                                          pivots <= limit ? "no entering symbol" : "pivot limit reached");
            for (const Symbol symbol : infeasible_) {
                symbols_[symbol].queued = false;
            }
            infeasible_.clear();
            return;
        }
        pivot(entering, leaving);
    }
}

// The lowest-numbered parametric slack or error whose cost, read level by level, is negative.
Symbol Solver::Impl::primalEntering(std::span<Row* const> objective) const {
    Symbol best = noSymbol;
    for (std::size_t level = 0; level < objective.size(); ++level) {
        for (const auto& cell : objective[level]->cells()) {
            if (cell.symbol >= best || cell.coefficient >= 0 || !isPivotable(cell.symbol)) {
                continue;
            }
            // A symbol's cost is decided by the highest level where it appears.
            bool decidedAbove = false;
            for (std::size_t higher = 0; higher < level && !decidedAbove; ++higher) {
                decidedAbove = objective[higher]->coefficientFor(cell.symbol) != 0;
            }
            if (!decidedAbove) {
                best = cell.symbol;
            }
        }
    }
    return best;
}

// The restricted row that first reaches zero as the entering symbol grows; ties go to the lowest.
Symbol Solver::Impl::primalLeaving(Symbol entering) const {
    Symbol best = noSymbol;
    double bestRatio = 0;
    for (const auto& basic : rows_) {
        if (!isRestricted(basic.basic)) {
            continue;
        }
        const double coefficient = basic.row.coefficientFor(entering);
        if (coefficient >= 0) {
            continue;
        }
        const double ratio = basic.row.constant() / -coefficient;
        if (best == noSymbol || ratio < bestRatio - epsilon ||
            (ratio <= bestRatio + epsilon && basic.basic < best)) {
            bestRatio = best == noSymbol ? ratio : std::min(ratio, bestRatio);
            best = basic.basic;
        }
    }
    return best;
}

// Among the symbols that can raise the infeasible row, the one whose cost per unit is lowest, level by
// level, so that the objective stays optimal; ties go to the lowest number.
Symbol Solver::Impl::dualEntering(const Row& row) {
    Symbol best = noSymbol;
    ratio_.resize(levels_.size());
    bestRatio_.resize(levels_.size());
    for (const auto& cell : row.cells()) {
        if (cell.coefficient <= 0 || !isPivotable(cell.symbol)) {
            continue;
        }
        for (std::size_t level = 0; level < levels_.size(); ++level) {
            ratio_[level] = levels_[level].row.coefficientFor(cell.symbol) / cell.coefficient;
        }
        bool lower = best == noSymbol;
        for (std::size_t level = 0; level < levels_.size() && !lower; ++level) {
            if (ratio_[level] > bestRatio_[level] + epsilon) {
                break;
            }
            lower = ratio_[level] < bestRatio_[level] - epsilon;
        }
        if (lower) {
            best = cell.symbol;
            std::swap(ratio_, bestRatio_);
        }
    }
    return best;
}

void Solver::Impl::pivot(Symbol entering, Symbol leaving) {
    Row row = detachRow(leaving);
    row.solveFor(leaving, entering);
    substitute(entering, row);
    addRow(entering, std::move(row));
}

void Solver::Impl::substitute(Symbol symbol, const Row& row) {
    for (auto& basic : rows_) {
        if (basic.row.substitute(symbol, row, scratch_) && isRestricted(basic.basic) &&
            basic.row.constant() < -epsilon) {
            markInfeasible(basic.basic);
        }
    }
    for (auto& level : levels_) {
        level.row.substitute(symbol, row, scratch_);
    }
    if (artificialActive_) {
        artificial_.substitute(symbol, row, scratch_);
    }
}

// MARK: - Solver

Solver::Solver() : impl_(std::make_unique<Impl>()) {}
Solver::~Solver() = default;
Solver::Solver(Solver&&) noexcept = default;
Solver& Solver::operator=(Solver&&) noexcept = default;

bool Solver::addConstraint(const Constraint& constraint) {
    return impl_->addConstraint(constraint);
}

void Solver::removeConstraint(const Constraint& constraint) {
    impl_->removeConstraint(constraint);
}

bool Solver::hasConstraint(const Constraint& constraint) const {
    return impl_->hasConstraint(constraint);
}

bool Solver::addEditVariable(const Variable& variable, Strength strength) {
    return impl_->addEditVariable(variable, strength);
}

void Solver::removeEditVariable(const Variable& variable) {
    impl_->removeEditVariable(variable);
}

bool Solver::hasEditVariable(const Variable& variable) const {
    return impl_->hasEditVariable(variable);
}

void Solver::suggestValue(const Variable& variable, double value) {
    impl_->suggestValue(variable, value);
}

void Solver::updateVariables() {
    impl_->updateVariables();
}

Solver::Footprint Solver::footprint() const {
    return impl_->footprint();
}

} // namespace ui::layout
