// A tool pairing a platform with a barrier cell that can be entered only while the gate is open.
#pragma once

#include "Sources/Common/Model/Board/Figure.hpp"
#include "Sources/Common/Model/Board/Point.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace pellwyn {

struct Gate {
    enum class State : std::uint8_t { opened, closed };

    Point platform;
    Point barrier;

    bool operator==(const Gate&) const = default;

    // True when no figure stands on the platform or on the barrier cell; finishes never count.
    static bool isClosed(const Point& platform, const Point& barrier, const std::vector<Figure>& figures);
    bool isClosed(const std::vector<Figure>& figures) const { return isClosed(platform, barrier, figures); }
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::Gate> {
    std::size_t operator()(const pellwyn::Gate& gate) const noexcept {
        std::hash<pellwyn::Point> hashPoint;
        std::size_t seed = hashPoint(gate.platform);
        seed ^= hashPoint(gate.barrier) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        return seed;
    }
};

template <>
struct std::hash<pellwyn::Gate::State> {
    std::size_t operator()(pellwyn::Gate::State state) const noexcept {
        return std::hash<int>{}(static_cast<int>(state));
    }
};
