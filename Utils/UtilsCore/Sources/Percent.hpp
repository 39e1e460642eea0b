// A fraction that can never leave 0…1: every way of making one clamps.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>

namespace pellwyn {

class Percent {
public:
    constexpr Percent() = default;
    // Written as a literal too: `Percent bloom = 0.5;`, `Percent full = 1;` (2 gives 1, -0.5 gives 0).
    template <std::floating_point F>
    Percent(F value) : value_(clampToUnit(static_cast<double>(value))) {}
    template <std::integral I>
    Percent(I value) : value_(clampToUnit(static_cast<double>(value))) {}

    static Percent zero() { return Percent(); }

    double value() const { return value_; }
    // 1 − value.
    Percent inverted() const { return Percent(1.0 - value_); }

    bool operator==(const Percent&) const = default;

private:
    static double clampToUnit(double value);

    double value_ = 0;
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::Percent> {
    std::size_t operator()(const pellwyn::Percent& percent) const noexcept {
        // -0 and 0 are equal, so they hash alike.
        return std::hash<double>{}(percent.value() == 0 ? 0.0 : percent.value());
    }
};
