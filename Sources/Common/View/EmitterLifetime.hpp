// How long a particle emitter stays after it starts: a number of seconds, or for as long as it is shown.
#pragma once

#include <variant>

namespace pellwyn {

struct EmitterLifetime {
    struct Finite {
        double seconds = 0;
        bool operator==(const Finite&) const = default;
    };
    struct Infinite {
        bool operator==(const Infinite&) const = default;
    };

    std::variant<Finite, Infinite> value = Infinite{};

    static EmitterLifetime finite(double seconds) { return {Finite{seconds}}; }
    static EmitterLifetime infinite() { return {Infinite{}}; }

    bool operator==(const EmitterLifetime&) const = default;
};

} // namespace pellwyn
