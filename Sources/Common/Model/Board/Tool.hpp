// One board item that stays where it is placed: a rotator, a portal, a barrier or a gate.
#pragma once

#include "Sources/Common/Model/Board/Barrier.hpp"
#include "Sources/Common/Model/Board/Gate.hpp"
#include "Sources/Common/Model/Board/Portal.hpp"
#include "Sources/Common/Model/Board/Rotator.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace pellwyn {

struct Tool {
    // The kind of a tool without its record; names the record in the JSON form.
    enum class Base : std::uint8_t { rotator, portal, barrier, gate };

    std::variant<Rotator, Portal, Barrier, Gate> value;

    Tool() = default;
    Tool(Rotator rotator) : value(rotator) {}
    Tool(Portal portal) : value(portal) {}
    Tool(Barrier barrier) : value(barrier) {}
    Tool(Gate gate) : value(gate) {}

    bool operator==(const Tool&) const = default;

    Base base() const { return static_cast<Base>(value.index()); }

    const Rotator* rotator() const { return std::get_if<Rotator>(&value); }
    const Portal* portal() const { return std::get_if<Portal>(&value); }
    const Barrier* barrier() const { return std::get_if<Barrier>(&value); }
    const Gate* gate() const { return std::get_if<Gate>(&value); }

    // The cells it covers: rotator [position]; portal [from, to]; barrier [position]; gate [platform,
    // barrier].
    std::vector<Point> positions() const;
    // Whether `point` is one of `positions()`, without building the list.
    bool covers(const Point& point) const;
    // Moves the part standing on `from` to `to` (a portal's `from` end, a gate's platform first when both
    // parts share the cell); a tool that does not cover `from` stays as it is. The board is not consulted.
    void move(const Point& from, const Point& to);

    // "rotator", "portal", "barrier" or "gate".
    static std::string_view rawValue(Base base);
    static std::optional<Base> baseFromRawValue(std::string_view raw);
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::Tool::Base> {
    std::size_t operator()(pellwyn::Tool::Base base) const noexcept {
        return std::hash<std::string_view>{}(pellwyn::Tool::rawValue(base));
    }
};
