/*
 * Keeps the player's level states as a map from id to state in a relay, backed by one JSON object
 * in storage. Loading checks each entry against the catalogue, publishes the good ones and sets
 * the stored value aside when something in it is unusable. Reads lay the map over a fresh
 * catalogue, and each accepted change publishes a new map and saves it whole. Load before the
 * first change, or that save replaces the earlier progress.
 */
#include "Sources/Services/Levels/LevelsService.hpp"

#include "Sources/Services/Levels/LevelCoding.hpp"

#include "Utils/UtilsCore/Sources/DebugLog.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/CollectionExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <charconv>
#include <set>
#include <string_view>

namespace pellwyn {

namespace {

// With 25 bad entries, ten are reported one by one and a last report tells of 15 more.
constexpr std::size_t maximumReportedEntries = 10;

// A level id as it is written: a plain decimal integer, nothing before or after it.
std::optional<int> parseId(std::string_view text) {
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // "7" gives 7. "7a" fails because parsing stops before the end, " 7" because blanks are not
    // skipped, and a number too large for an int through the error code.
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
    // Nothing stored is the normal state of a new player, so it is not reported.
    if (!stored) {
        return;
    }
    std::optional<Json> json;
    // Follows the progress of the reading: this text stands if the value holds no bytes, the next
    // one if the bytes parse to something other than an object, and the exception's own text if
    // parsing throws.
    std::string problem = "the stored levels state is not JSON bytes";
    // Nothing in a stored value may stop the game: whatever cannot be read is set aside and reported.
    try {
        if (const std::optional<platform::Bytes> data = stored->asData()) {
            json = parseJson(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
            problem = "the stored levels state is not a JSON object";
        }
    } catch (const std::exception& error) {
        problem = error.what();
    }
    if (!json || !json->is_object()) {
        debugLog("corrupted settings json");
        softAssertionFailure("corrupted levels state", problem + storage->setAside(*stored, domain));
        return;
    }

    // An entry for an id outside the catalogue would otherwise count towards progress.
    std::set<int> known;
    for (const Level& level : Level::all()) {
        known.insert(level.id);
    }
    States states;
    // A file of thousands of bad entries is told in a few reports, not thousands.
    std::vector<std::string> dropped;
    std::size_t droppedCount = 0;
    for (const auto& [key, value] : json->items()) {
        const std::optional<int> id = parseId(key);
        std::optional<Level::State> state;
        try {
            state = decodeJson<Level::State>(value);
        } catch (const std::exception&) {
        }
        // The reason names the first check that failed: "x" is not a level id, "3" with an unknown
        // name is not a state, and "41" with "solved" is no such level.
        if (!id || !state || !known.contains(*id)) {
            if (++droppedCount <= maximumReportedEntries) {
                const std::string reason = !id ? "not a level id" : !state ? "not a state" : "no such level";
                dropped.push_back(describeJson(Json(key)) + ": " + describeJson(value) + " (" + reason + ")");
            }
            continue;
        }
        // Keys such as "7" and "07" give the same id, and the one met later wins.
        states[*id] = *state;
    }
    if (droppedCount > 0) {
        // Set aside once for all bad entries, and before a later save can overwrite the value with
        // the good ones alone.
        const std::string kept = storage->setAside(*stored, domain);
        for (const std::string& entry : dropped) {
            softAssertionFailure("invalid level state", entry + kept);
        }
        if (droppedCount > dropped.size()) {
            softAssertionFailure("invalid level state", std::to_string(droppedCount - dropped.size()) +
                                                            " more entries dropped" + kept);
        }
    }
    levelsStateRelay.accept(states);
}

std::vector<std::string> LevelsService::setAsideKeys() const {
    return Storage::setAsideKeys(domain);
}

Percent LevelsService::progress() const {
    // Counts entries whatever their state, so a skipped level adds as much as a solved one. The
    // cast keeps the fraction.
    return Percent(static_cast<double>(levelsStateRelay.value().size()) / progressLevelCount);
}

std::optional<Level> LevelsService::level(std::int64_t index) const {
    // The index is a position in the catalogue, not an id.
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

// Replaces any earlier state, even a solved one; keeping solved levels solved is up to the caller,
// for instance through `Level::skipped()`.
void LevelsService::setState(Level::State state, int id) {
    if (!index(id)) {
        softAssertionFailure("invalid level id", std::to_string(id));
        return;
    }
    States states = levelsStateRelay.value();
    states[id] = state;
    // Published before saving, so if the save fails the new state still holds for this run.
    levelsStateRelay.accept(states);
    softAssertNoThrow([&] { save(levelsStateRelay.value()); });
}

void LevelsService::save(const States& states) {
    std::map<std::string, Level::State> object;
    for (const auto& [id, state] : states) {
        // JSON object keys are strings, so id 3 is written as "3", which `parseId` reads back.
        object[std::to_string(id)] = state;
    }
    storage->setValueForKey(platform::Value(toJSONData(object)), domain);
}

} // namespace pellwyn
