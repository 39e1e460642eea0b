// One entry of the built-in level catalogue: its board file, difficulty, start hint and the player's state.
#pragma once

#include "Sources/Common/Model/Board/BoardAsset.hpp"
#include "Sources/Common/Model/Board/Point.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace pellwyn {

struct Level {
    enum class State : std::uint8_t { notSolved, solved, skipped };
    enum class Difficulty : std::uint8_t { intro, easy, normal, hard };

    int id = 0;
    BoardAsset board;
    State state = State::notSolved;
    Difficulty difficulty = Difficulty::intro;
    // Shown whenever the level's game screen loads.
    std::optional<Point> startHint;

    bool operator==(const Level&) const = default;

    // The 40 levels in map order, every one `notSolved`; a fresh list on every call.
    static std::vector<Level> all();

    // Skipping never takes a solved level back: a solved level stays as it is, any other becomes skipped.
    Level skipped() const;
    // Takes the state stored for this level's id, if there is one.
    void applyState(const std::map<int, State>& states);

    // "notSolved", "solved", "skipped".
    static std::string_view rawValue(State state);
    static std::optional<State> stateFromRawValue(std::string_view raw);
    // "intro", "easy", "normal", "hard".
    static std::string_view rawValue(Difficulty difficulty);
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::Level::State> {
    std::size_t operator()(pellwyn::Level::State state) const noexcept {
        return std::hash<std::string_view>{}(pellwyn::Level::rawValue(state));
    }
};

template <>
struct std::hash<pellwyn::Level::Difficulty> {
    std::size_t operator()(pellwyn::Level::Difficulty difficulty) const noexcept {
        return std::hash<std::string_view>{}(pellwyn::Level::rawValue(difficulty));
    }
};

template <>
struct std::hash<pellwyn::Level> {
    std::size_t operator()(const pellwyn::Level& level) const noexcept;
};
