// The priority of a layout constraint: required ones must hold, optional ones give way to higher ones.
#pragma once

namespace ui::layout {

// Priorities run from 1 to 1000. 1000 is required. Below that, each priority is its own level: the
// solver first satisfies the highest level as well as it can, then the next one within what that
// leaves, so one constraint at 251 outweighs any number at 250.
class Strength {
public:
    static constexpr double requiredPriority = 1000;
    static constexpr double lowestPriority = 1;

    // Values outside 1...1000 are brought into range; a value that is not a number becomes the lowest.
    // Implicit so that a priority can be written as a plain number (`Strength s = 750;`).
    constexpr Strength(double priority)
        : priority_(priority != priority          ? lowestPriority
                    : priority > requiredPriority ? requiredPriority
                    : priority < lowestPriority   ? lowestPriority
                                                  : priority) {}

    constexpr double priority() const { return priority_; }
    constexpr bool isRequired() const { return priority_ >= requiredPriority; }

    static const Strength required; // 1000
    static const Strength high;     // 750
    static const Strength medium;   // 500
    static const Strength low;      // 250
    static const Strength lowest;   // 1

    constexpr bool operator==(const Strength&) const = default;

private:
    double priority_;
};

inline constexpr Strength Strength::required{1000};
inline constexpr Strength Strength::high{750};
inline constexpr Strength Strength::medium{500};
inline constexpr Strength Strength::low{250};
inline constexpr Strength Strength::lowest{1};

} // namespace ui::layout
