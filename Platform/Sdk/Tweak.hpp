// A developer tweak: a named value with a default, filed by collection and group.
#pragma once

#include <string>
#include <variant>

namespace sdk {

using TweakValue = std::variant<bool, double>;

struct Tweak {
    std::string collection;
    std::string group;
    std::string name;
    TweakValue defaultValue;

    bool operator==(const Tweak&) const = default;

    // Two tweaks are the same tweak when collection, group and name agree.
    bool sameTweak(const Tweak& other) const {
        return collection == other.collection && group == other.group && name == other.name;
    }
};

} // namespace sdk
