#include "Sources/Services/Levels/LevelsService.hpp"

#include "Sources/Services/Levels/LevelCoding.hpp"

#include "Utils/UtilsCore/Sources/DebugLog.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/CollectionExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <charconv>
#include <string_view>

namespace pellwyn {

namespace {

// A level id as it is written: a plain decimal integer, nothing before or after it.
std::optional<int> parseId(std::string_view text) {
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return id;
}

} // namespace

LevelsService::LevelsService(std::shared_ptr<Storage> storage, std::string domain)
    : domain(std::move(domain)), storage(std::move(storage)) {}

void LevelsService::load() {
    const std::optional<platform::Value> stored = storage->valueForKey(domain);
    if (!stored) {
        return;
    }
    const auto keepAside = [&](std::string_view problem) {
        debugLog("corrupted settings json");
        storage->setValueForKey(*stored, backupKey());
        softAssertionFailure("corrupted levels state", problem);
    };

    const std::optional<platform::Bytes> data = stored->asData();
    std::optional<Json> json;
    if (data) {
        try {
            json = parseJson(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
        } catch (const JsonDecodingError&) {
        }
    }
    if (!json || !json->is_object()) {
        keepAside("the stored levels state is not a JSON object");
        return;
    }

    States states;
    bool dropped = false;
    for (const auto& [key, value] : json->items()) {
        const std::optional<int> id = parseId(key);
        std::optional<Level::State> state;
        try {
            state = decodeJson<Level::State>(value);
        } catch (const JsonDecodingError&) {
        }
        if (!id || !state) {
            dropped = true;
            softAssertionFailure("invalid level state", key + ": " + value.dump());
            continue;
        }
        states[*id] = *state;
    }
    if (dropped) {
        storage->setValueForKey(*stored, backupKey());
    }
    levelsStateRelay.accept(states);
}

Percent LevelsService::progress() const {
    return Percent(static_cast<double>(levelsStateRelay.value().size()) / progressLevelCount);
}

std::optional<Level> LevelsService::level(std::int64_t index) const {
    std::optional<Level> level = elementAt(Level::all(), index);
    if (level) {
        level->applyState(levelsStateRelay.value());
    }
    return level;
}

std::optional<std::size_t> LevelsService::index(int id) const {
    const std::vector<Level> levels = Level::all();
    for (std::size_t position = 0; position < levels.size(); ++position) {
        if (levels[position].id == id) {
            return position;
        }
    }
    return std::nullopt;
}

void LevelsService::setState(Level::State state, int id) {
    States states = levelsStateRelay.value();
    states[id] = state;
    levelsStateRelay.accept(states);
    softAssertNoThrow([&] { save(levelsStateRelay.value()); });
}

void LevelsService::save(const States& states) {
    std::map<std::string, Level::State> object;
    for (const auto& [id, state] : states) {
        object[std::to_string(id)] = state;
    }
    storage->setValueForKey(platform::Value(toJSONData(object)), domain);
}

} // namespace pellwyn
