// The player's state of every solved or skipped level: published to the screens, saved at every change.
#pragma once

#include "Platform/Rx/BehaviorRelay.hpp"
#include "Sources/Services/Levels/Level.hpp"
#include "Utils/UtilsCore/Sources/Percent.hpp"
#include "Utils/UtilsCore/Sources/Storage.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellwyn {

class LevelsService {
public:
    // Level id → state; a level without an entry is not solved.
    using States = std::map<int, Level::State>;

    static constexpr const char* defaultDomain = "com.quorrin.pellwyn.levels_state";
    // Levels with a stored state that make the progress whole.
    static constexpr int progressLevelCount = 20;

    explicit LevelsService(std::shared_ptr<Storage> storage, std::string domain = defaultDomain);

    // Reads the stored states and publishes them. Entries that cannot be read, and states of levels the
    // catalogue does not hold, are dropped with a soft assertion and the rest kept; when anything is
    // dropped, the stored value is first copied under one of `setAsideKeys()`, so a later save never
    // destroys progress that could not be read.
    void load();
    // The number of stored states over 20, clamped to 0…1.
    Percent progress() const;
    // The catalogue's level at an index, with its stored state; nothing outside the catalogue.
    std::optional<Level> level(std::int64_t index) const;
    // The catalogue position of a level id.
    std::optional<std::size_t> index(int id) const;
    // Stores, publishes and saves; a failing save is reported as a soft assertion. A level id that the
    // catalogue does not hold is refused with a soft assertion.
    void setState(Level::State state, int id);
    // Writes the states as a JSON object from decimal level id to state name; throws when it cannot.
    void save(const States& states);

    static constexpr std::size_t maximumSetAsideCopies = Storage::maximumSetAsideCopies;
    // Where stored values that could not be read whole are kept, oldest first: one per distinct value,
    // at most `maximumSetAsideCopies`; when every place is taken the newest copy gives way.
    std::vector<std::string> setAsideKeys() const;

    rx::BehaviorRelay<States> levelsStateRelay{States{}};
    const std::string domain;
    const std::shared_ptr<Storage> storage;
};

} // namespace pellwyn
