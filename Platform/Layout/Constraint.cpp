/*
 * Turns expressions into constraints and prints them. The relational operators bring both sides to
 * the left, and the constructor then reduces the terms and puts the result into a shared constant
 * block that serves as the constraint's identity. Changing the strength runs the same constructor,
 * which is why it yields a new identity.
 */
#include "Platform/Layout/Constraint.hpp"

#include <cmath>
#include <sstream>
#include <vector>

namespace ui::layout {

namespace {

// Repeated variables become one term, in the order they first appear, so that solving stays
// independent of memory addresses.
Expression reduced(const Expression& expression) {
    std::vector<Term> terms;
    terms.reserve(expression.terms().size());
    for (const auto& term : expression.terms()) {
        bool merged = false;
        for (auto& existing : terms) {
            if (existing.variable.sameAs(term.variable)) {
                existing.coefficient += term.coefficient;
                merged = true;
                break;
            }
        }
        if (!merged) {
            terms.push_back(term);
        }
    }
    // This runs after merging because terms can cancel: x + y - x leaves only y. The test is for
    // exact zero, so a small rounding remainder stays as a term.
    std::erase_if(terms, [](const Term& term) { return term.coefficient == 0; });
    return Expression(std::move(terms), expression.constant());
}

const char* symbol(Relation relation) {
    switch (relation) {
    case Relation::equal:
        return "==";
    case Relation::lessOrEqual:
        return "<=";
    case Relation::greaterOrEqual:
        return ">=";
    }
    // Reached only for a value outside the enumerators; every named relation returns above.
    return "?";
}

} // namespace

Constraint::Constraint(const Expression& expression, Relation relation, Strength strength)
    : data_(std::make_shared<const Data>(Data{reduced(expression), relation, strength})) {}

Constraint Constraint::withStrength(Strength strength) const {
    return Constraint(data_->expression, data_->relation, strength);
}

std::string Constraint::description() const {
    std::ostringstream out;
    bool first = true;
    for (const auto& term : data_->expression.terms()) {
        double coefficient = term.coefficient;
        // Later terms show their sign as a spaced operator and so print the absolute value; the
        // first carries its minus directly, as in "-2*x - y".
        if (!first) {
            out << (coefficient < 0 ? " - " : " + ");
            coefficient = std::abs(coefficient);
        } else if (coefficient < 0) {
            out << "-";
            coefficient = -coefficient;
        }
        if (coefficient != 1) {
            out << coefficient << "*";
        }
        out << (term.variable.name().empty() ? "(unnamed)" : term.variable.name());
        first = false;
    }
    const double constant = data_->expression.constant();
    // If first is still set, no term was printed, so the constant appears even when it is 0; after
    // terms a zero constant is left out.
    if (first) {
        out << constant;
    } else if (constant != 0) {
        out << (constant < 0 ? " - " : " + ") << std::abs(constant);
    }
    out << " " << symbol(data_->relation) << " 0";
    if (isRequired()) {
        out << " (required)";
    } else {
        out << " (priority " << data_->strength.priority() << ")";
    }
    return out.str();
}

Constraint operator==(const Expression& lhs, const Expression& rhs) {
    // This builds a constraint and does not compare, so it cannot test two expressions for
    // equality. Constants gather on the left: left + 8 == width + 20 becomes left - width - 12 ==
    // 0.
    return Constraint(lhs - rhs, Relation::equal);
}

Constraint operator<=(const Expression& lhs, const Expression& rhs) {
    return Constraint(lhs - rhs, Relation::lessOrEqual);
}

Constraint operator>=(const Expression& lhs, const Expression& rhs) {
    return Constraint(lhs - rhs, Relation::greaterOrEqual);
}

} // namespace ui::layout
