/*
 * Turns a fixed catalogue into level values and converts states and difficulties to their names. A
 * level starts unsolved, and the player's progress is laid over it afterwards from a map keyed by
 * id. The names also feed the enum hashes, so changing one changes those hashes.
 */
#include "Sources/Services/Levels/Level.hpp"

#include "Platform/Core/Hashing.hpp"
#include "Utils/UtilsCore/Sources/Builder.hpp"

#include <array>
#include <string>

namespace pellwyn {

namespace {

using Difficulty = Level::Difficulty;

// The id is not stored here but follows from the position. Inserting or moving an entry renumbers
// levels, and saved states, which are keyed by id, would then land on different ones.
struct CatalogueEntry {
    Difficulty difficulty;
    std::optional<Point> startHint;
};

// Map order: level n is entry n − 1 and uses the board file "board_n".
const std::array<CatalogueEntry, 40> catalogue{{
    {Difficulty::intro, Point{1, 1}}, // 1
    {Difficulty::intro, std::nullopt},  {Difficulty::intro, Point{1, 1}},
    {Difficulty::intro, Point{2, 2}},   {Difficulty::intro, std::nullopt}, // 5
    {Difficulty::easy, std::nullopt},   {Difficulty::easy, std::nullopt},
    {Difficulty::easy, std::nullopt},   {Difficulty::normal, std::nullopt},
    {Difficulty::normal, std::nullopt}, // 10
    {Difficulty::normal, std::nullopt}, {Difficulty::normal, std::nullopt},
    {Difficulty::easy, std::nullopt},   {Difficulty::intro, Point{2, 0}},
    {Difficulty::hard, std::nullopt}, // 15
    {Difficulty::easy, std::nullopt},   {Difficulty::normal, std::nullopt},
    {Difficulty::hard, std::nullopt},   {Difficulty::easy, std::nullopt},
    {Difficulty::hard, std::nullopt}, // 20
    {Difficulty::hard, std::nullopt},   {Difficulty::easy, std::nullopt},
    {Difficulty::normal, std::nullopt}, {Difficulty::hard, std::nullopt},
    {Difficulty::easy, std::nullopt}, // 25
    {Difficulty::normal, std::nullopt}, {Difficulty::normal, std::nullopt},
    {Difficulty::hard, std::nullopt},   {Difficulty::hard, std::nullopt},
    {Difficulty::easy, std::nullopt}, // 30
    {Difficulty::hard, std::nullopt},   {Difficulty::normal, std::nullopt},
    {Difficulty::hard, std::nullopt},   {Difficulty::normal, std::nullopt},
    {Difficulty::normal, std::nullopt}, // 35
    {Difficulty::easy, std::nullopt},   {Difficulty::normal, std::nullopt},
    {Difficulty::normal, std::nullopt}, {Difficulty::easy, std::nullopt},
    {Difficulty::normal, std::nullopt}, // 40
}};

} // namespace

std::vector<Level> Level::all() {
    std::vector<Level> levels;
    levels.reserve(catalogue.size());
    for (std::size_t index = 0; index < catalogue.size(); ++index) {
        // Index 0 becomes id 1 with "board_1", and index 39 becomes id 40 with "board_40".
        const int id = static_cast<int>(index) + 1;
        levels.push_back(Level{id, BoardAsset{"board_" + std::to_string(id)}, State::notSolved,
                               catalogue[index].difficulty, catalogue[index].startHint});
    }
    return levels;
}

// Leaves this level untouched and returns a changed copy, so the caller has to keep the result.
Level Level::skipped() const {
    if (state == State::solved) {
        return *this;
    }
    return with(*this, &Level::state, State::skipped);
}

void Level::applyState(const std::map<int, State>& states) {
    // Overwrites whatever state is there, without the protection `skipped()` gives a solved level.
    // An id missing from the map leaves the state alone.
    if (auto found = states.find(id); found != states.end()) {
        state = found->second;
    }
}

std::string_view Level::rawValue(State state) {
    switch (state) {
    case State::notSolved:
        return "notSolved";
    case State::solved:
        return "solved";
    case State::skipped:
        return "skipped";
    }
    // Reached just for a value outside the enumeration, such as one made by a cast.
    return "notSolved";
}

std::optional<Level::State> Level::stateFromRawValue(std::string_view raw) {
    // Searches through `rawValue`, so both directions share one set of names. The match is exact:
    // "solved" is found, while "Solved" or an empty text gives no state. A new state has to be
    // added to this list as well.
    for (State state : {State::notSolved, State::solved, State::skipped}) {
        if (rawValue(state) == raw) {
            return state;
        }
    }
    return std::nullopt;
}

std::string_view Level::rawValue(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::intro:
        return "intro";
    case Difficulty::easy:
        return "easy";
    case Difficulty::normal:
        return "normal";
    case Difficulty::hard:
        return "hard";
    }
    return "intro";
}

} // namespace pellwyn

std::size_t std::hash<pellwyn::Level>::operator()(const pellwyn::Level& level) const noexcept {
    // Takes in the same five fields that equality compares, so equal levels hash alike.
    return platform::hashValues(level.id, level.board, level.state, level.difficulty, level.startHint);
}
