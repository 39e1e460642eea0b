/*
 * Does the arithmetic by editing the term list and constant in place. The binary operators take
 * one operand by value, apply the matching compound operator to that copy and return it, so the
 * caller's expressions stay unchanged.
 */
#include "Platform/Layout/Expression.hpp"

namespace ui::layout {

double Expression::value() const {
    double sum = constant_;
    for (const auto& term : terms_) {
        // Variables are read at the time of the call, so the result can differ between calls.
        sum += term.coefficient * term.variable.value();
    }
    return sum;
}

Expression& Expression::operator+=(const Expression& other) {
    terms_.insert(terms_.end(), other.terms_.begin(), other.terms_.end());
    constant_ += other.constant_;
    return *this;
}

Expression& Expression::operator-=(const Expression& other) {
    terms_.reserve(terms_.size() + other.terms_.size());
    for (const auto& term : other.terms_) {
        // Each sign flips, the constant's included: a - (b - 3) gives the terms a and -b and the
        // constant 3.
        terms_.push_back(Term{term.variable, -term.coefficient});
    }
    constant_ -= other.constant_;
    return *this;
}

Expression& Expression::operator*=(double factor) {
    for (auto& term : terms_) {
        // A factor of 0 leaves the terms in place with zero coefficients; building a constraint
        // drops them.
        term.coefficient *= factor;
    }
    constant_ *= factor;
    return *this;
}

Expression& Expression::operator/=(double divisor) {
    for (auto& term : terms_) {
        // The divisor is not checked, so zero gives infinite or NaN coefficients.
        term.coefficient /= divisor;
    }
    constant_ /= divisor;
    return *this;
}

Expression operator-(Expression expression) {
    return expression *= -1.0;
}

Expression operator+(Expression lhs, const Expression& rhs) {
    return lhs += rhs;
}

Expression operator-(Expression lhs, const Expression& rhs) {
    return lhs -= rhs;
}

Expression operator*(Expression expression, double factor) {
    return expression *= factor;
}

Expression operator*(double factor, Expression expression) {
    return expression *= factor;
}

Expression operator/(Expression expression, double divisor) {
    return expression /= divisor;
}

} // namespace ui::layout
