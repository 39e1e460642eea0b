// A tool that gives its own direction to every figure arriving on its cell; a dynamic one can be turned.
#pragma once

#include "Sources/Common/Model/Board/Direction.hpp"
#include "Sources/Common/Model/Board/Point.hpp"
#include "Utils/UtilsCore/Sources/Builder.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace pellwyn {

struct Rotator {
    // `static_` never turns during play; `dynamic` turns one step each time the player taps it.
    enum class Type : std::uint8_t { static_, dynamic };

    Point position;
    Direction direction = Direction::up;
    Type type = Type::static_;

    bool operator==(const Rotator&) const = default;

    // A copy turned to the next direction (up → left → down → right → up); position and type kept.
    Rotator rotated() const { return with(*this, &Rotator::direction, nextDirection(direction)); }

    // The name of the picture that shows this kind of rotator.
    std::string_view imageName() const {
        return type == Type::dynamic ? "dynamic_rotator" : "static_rotator";
    }

    // "static" or "dynamic".
    static std::string_view rawValue(Type type) { return type == Type::dynamic ? "dynamic" : "static"; }
    static std::optional<Type> typeFromRawValue(std::string_view raw);
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::Rotator::Type> {
    std::size_t operator()(pellwyn::Rotator::Type type) const noexcept {
        return std::hash<std::string_view>{}(pellwyn::Rotator::rawValue(type));
    }
};
