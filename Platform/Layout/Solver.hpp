// Incremental linear constraint solver with priorities: the engine under the toolkit's auto layout.
#pragma once

#include "Platform/Layout/Constraint.hpp"
#include "Platform/Layout/Strength.hpp"
#include "Platform/Layout/Variable.hpp"

#include <cstddef>
#include <memory>

namespace ui::layout {

// Keeps a solution of the added constraints up to date as constraints come and go and as edit
// variables are moved. Required constraints always hold; among optional ones, a higher priority is
// satisfied before any amount of lower ones, and within one priority the sum of the violations is
// made as small as possible. Where the constraints leave freedom (an ambiguous layout), the free
// unknowns sit at 0. Variables take their values only when `updateVariables` is called.
//
// Typical use: add the constraints once; for each layout pass suggest the values that changed
// (container sizes) and call `updateVariables`. Removing and adding the same constraints again on
// every pass is supported and does not make the solver grow.
//
// Not thread-safe; use from one thread.
class Solver {
public:
    Solver();
    ~Solver();
    Solver(Solver&&) noexcept;
    Solver& operator=(Solver&&) noexcept;
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // Adds the constraint and re-solves. Refuses (returns false, solver unchanged):
    // - a constraint that is already added, quietly;
    // - one with a coefficient or constant that is not finite, with a diagnostics report;
    // - a required constraint that cannot hold together with the required ones already added, with a
    //   report the first time that constraint is refused (it may be added again once it fits).
    bool addConstraint(const Constraint& constraint);
    // Removes the constraint and re-solves; a constraint that was never added is ignored.
    void removeConstraint(const Constraint& constraint);
    bool hasConstraint(const Constraint& constraint) const;

    // Lets `suggestValue` move the variable, pulling it at the given optional strength. A required
    // strength is refused with a report; an edit variable already added is refused quietly. The
    // variable starts out suggested at its current solved value, so adding it moves nothing.
    bool addEditVariable(const Variable& variable, Strength strength);
    // Ends the edit; a variable that is not being edited is ignored.
    void removeEditVariable(const Variable& variable);
    bool hasEditVariable(const Variable& variable) const;
    // Pulls the edit variable towards the value and re-solves incrementally. A variable that is not
    // an edit variable, or a value that is not finite, is reported and ignored.
    void suggestValue(const Variable& variable, double value);

    // Writes the current solution into every variable the solver uses (`Variable::value`).
    void updateVariables();

    // How much the solver holds. It stays the same when the same constraints are removed and added
    // again, however often.
    struct Footprint {
        std::size_t constraints = 0;
        std::size_t variables = 0;
        std::size_t rows = 0;
        std::size_t symbols = 0;
        std::size_t priorityLevels = 0;

        bool operator==(const Footprint&) const = default;
    };
    Footprint footprint() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ui::layout
