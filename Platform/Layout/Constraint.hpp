// A linear relation between layout variables, `expression (== | <= | >=) 0`, with a strength.
#pragma once

#include "Platform/Layout/Expression.hpp"
#include "Platform/Layout/Strength.hpp"

#include <memory>
#include <string>

namespace ui::layout {

enum class Relation { equal, lessOrEqual, greaterOrEqual };

// Immutable. Copies are the same constraint: a solver knows a constraint by this identity, so adding
// a copy of an added constraint is a duplicate, while an equal-looking constraint made separately is
// a constraint of its own. Written as `left + width <= parentWidth - 16` (required), then optionally
// `.withStrength(Strength::medium)`.
class Constraint {
public:
    // Repeated variables are merged into one term and terms with a zero coefficient dropped.
    Constraint(const Expression& expression, Relation relation, Strength strength = Strength::required);

    const Expression& expression() const { return data_->expression; }
    Relation relation() const { return data_->relation; }
    Strength strength() const { return data_->strength; }
    bool isRequired() const { return data_->strength.isRequired(); }

    // A new constraint (with its own identity) that differs from this one only in strength.
    Constraint withStrength(Strength strength) const;
    // Whether both handles refer to the same constraint.
    bool sameAs(const Constraint& other) const { return data_ == other.data_; }
    // Readable form for reports, such as "2*width + left - 16 <= 0 (priority 500)".
    std::string description() const;

private:
    friend class Solver;

    struct Data {
        Expression expression;
        Relation relation;
        Strength strength;
    };

    std::shared_ptr<const Data> data_;
};

// Each relation reads `lhs op rhs` and stands for `lhs - rhs op 0`, required.
Constraint operator==(const Expression& lhs, const Expression& rhs);
Constraint operator<=(const Expression& lhs, const Expression& rhs);
Constraint operator>=(const Expression& lhs, const Expression& rhs);

} // namespace ui::layout
