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

namespace pellwyn {

class LevelsService {
public:
    // Level id → state; a level without an entry is not solved.
    using States = std::map<int, Level::State>;

    static constexpr const char* defaultDomain = "com.quorrin.pellwyn.levels_state";
    // Levels with a stored state that make the progress whole.
    static constexpr int progressLevelCount = 20;

    explicit LevelsService(std::shared_ptr<Storage> storage, std::string domain = defaultDomain);

    // Reads the stored states and publishes them. Entries that cannot be read are dropped with a soft
    // assertion and the rest kept; when anything is dropped, the stored value is first copied under
    // `backupKey()`, so a later save never destroys progress that could not be read.
    void load();
    // The number of stored states over 20, clamped to 0…1.
    Percent progress() const;
    // The catalogue's level at an index, with its stored state; nothing outside the catalogue.
    std::optional<Level> level(std::int64_t index) const;
    // The catalogue position of a level id.
    std::optional<std::size_t> index(int id) const;
    // Stores, publishes and saves; a failing save is reported as a soft assertion.
    void setState(Level::State state, int id);
    // Writes the states as a JSON object from decimal level id to state name; throws when it cannot.
    void save(const States& states);

    // Where a stored value that could not be read whole is kept.
    std::string backupKey() const { return domain + ".unreadable"; }

    rx::BehaviorRelay<States> levelsStateRelay{States{}};
    const std::string domain;
    const std::shared_ptr<Storage> storage;
};

} // namespace pellwyn
