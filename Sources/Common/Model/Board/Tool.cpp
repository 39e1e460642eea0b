/*
 * Answers questions about a tool's cells, moves one of them, and converts tool kinds to and from
 * their names. The cell methods visit the variant in value with one lambda for each kind, while
 * the name methods share a single table.
 */
#include "Sources/Common/Model/Board/Tool.hpp"

#include <array>

namespace pellwyn {

namespace {

// The order has to match the enumerators of Tool::Base, because both conversions cast between a
// base and an index in this table.
constexpr std::array<std::string_view, 4> baseNames{"rotator", "portal", "barrier", "gate"};

// Merges several lambdas into one callable so that std::visit picks the one for the kind held; a
// kind left without a matching lambda does not compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

std::vector<Point> Tool::positions() const {
    return std::visit(Overloaded{
                          [](const Rotator& rotator) { return std::vector<Point>{rotator.position}; },
                          [](const Portal& portal) {
                              return std::vector<Point>{portal.from, portal.to};
                          },
                          [](const Barrier& barrier) { return std::vector<Point>{barrier.position}; },
                          [](const Gate& gate) {
                              return std::vector<Point>{gate.platform, gate.barrier};
                          },
                      },
                      value);
}

bool Tool::covers(const Point& point) const {
    return std::visit(Overloaded{
                          [&](const Rotator& rotator) { return rotator.position == point; },
                          [&](const Portal& portal) { return portal.from == point || portal.to == point; },
                          [&](const Barrier& barrier) { return barrier.position == point; },
                          [&](const Gate& gate) { return gate.platform == point || gate.barrier == point; },
                      },
                      value);
}

// Moves only the cell equal to from and leaves the other end of a portal or gate in place. The
// covers check has to come first: without it, an unrelated from would overwrite the portal's to or
// the gate's barrier. When both ends share the cell, only the portal's from or the gate's platform
// moves.
void Tool::move(const Point& from, const Point& to) {
    if (!covers(from)) {
        return;
    }
    std::visit(Overloaded{
                   [&](Rotator& rotator) { rotator.position = to; },
                   [&](Portal& portal) { (portal.from == from ? portal.from : portal.to) = to; },
                   [&](Barrier& barrier) { barrier.position = to; },
                   [&](Gate& gate) { (gate.platform == from ? gate.platform : gate.barrier) = to; },
               },
               value);
}

// The index is not range-checked, so base has to be one of the four named kinds.
std::string_view Tool::rawValue(Base base) {
    return baseNames[static_cast<std::size_t>(base)];
}

std::optional<Tool::Base> Tool::baseFromRawValue(std::string_view raw) {
    for (std::size_t index = 0; index < baseNames.size(); ++index) {
        if (baseNames[index] == raw) {
            return static_cast<Base>(index);
        }
    }
    return std::nullopt;
}

} // namespace pellwyn
