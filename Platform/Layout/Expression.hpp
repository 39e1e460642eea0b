// A linear expression over layout variables: a sum of coefficient × variable terms plus a constant.
#pragma once

#include "Platform/Layout/Variable.hpp"

#include <utility>
#include <vector>

namespace ui::layout {

struct Term {
    Variable variable;
    double coefficient = 1;
};

// Built with the usual operators: `2 * width + left - 16`. Only linear forms can be written:
// a variable times a variable does not compile. Relations (`==`, `<=`, `>=`) make a `Constraint`
// (see Constraint.hpp). Terms are kept as written; a constraint merges repeated variables.
class Expression {
public:
    // Implicit, so that numbers and variables mix freely with expressions.
    Expression(double constant = 0) : constant_(constant) {}
    Expression(Variable variable) : terms_{Term{std::move(variable), 1}} {}
    Expression(std::vector<Term> terms, double constant) : terms_(std::move(terms)), constant_(constant) {}

    const std::vector<Term>& terms() const { return terms_; }
    double constant() const { return constant_; }
    // The expression evaluated with the variables' current values.
    double value() const;

    Expression& operator+=(const Expression& other);
    Expression& operator-=(const Expression& other);
    Expression& operator*=(double factor);
    Expression& operator/=(double divisor);

private:
    std::vector<Term> terms_;
    double constant_ = 0;
};

Expression operator-(Expression expression);
Expression operator+(Expression lhs, const Expression& rhs);
Expression operator-(Expression lhs, const Expression& rhs);
Expression operator*(Expression expression, double factor);
Expression operator*(double factor, Expression expression);
Expression operator/(Expression expression, double divisor);

} // namespace ui::layout
