// The error of a value that was required but missing.
#pragma once

#include <stdexcept>

namespace pellwyn {

class OptionalTypeError : public std::runtime_error {
public:
    enum class Case { unexpectedNil };

    static OptionalTypeError unexpectedNil() { return OptionalTypeError(Case::unexpectedNil); }

    Case kind() const { return kind_; }
    bool operator==(const OptionalTypeError& other) const { return kind_ == other.kind_; }

private:
    explicit OptionalTypeError(Case kind) : std::runtime_error("unexpected nil"), kind_(kind) {}

    Case kind_;
};

} // namespace pellwyn
