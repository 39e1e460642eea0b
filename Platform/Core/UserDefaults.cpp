/*
 * Keeps typed values in a map guarded by a mutex and mirrors them to one JSON file. Construction
 * with a path reads the file through decode; afterwards the getters copy values out of memory, and
 * a change rewrites the whole document through encode while the lock is held. encodeValue and
 * decodeValue share their type tags, so a type added to one needs a matching branch in the other.
 * A failed save is reported and leaves the values in memory as they are.
 */
#include "Platform/Core/UserDefaults.hpp"

#include "Platform/Core/Base64.hpp"
#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/JsonReading.hpp"
#include "Platform/Core/SetAsideCopies.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {

using nlohmann::json;

namespace {

constexpr const char* formatName = "pellwyn-defaults";
constexpr int formatVersion = 1;

// Each value is an object with exactly one member naming its type, so numbers keep their kind.
json encodeValue(const Value& value) {
    // The branch follows the stored type, not the magnitude: a signed 7 becomes {"int": 7} and an
    // unsigned 7 becomes {"uint": 7}. The doubled braces form a single name-value pair, which the
    // JSON library turns into an object.
    return std::visit(
        [](const auto& content) -> json {
            using T = std::decay_t<decltype(content)>;
            if constexpr (std::is_same_v<T, bool>) {
                return {{"bool", content}};
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return {{"int", content}};
            } else if constexpr (std::is_same_v<T, std::uint64_t>) {
                return {{"uint", content}};
            } else if constexpr (std::is_same_v<T, double>) {
                // JSON has no number for NaN or the infinities, and the library would write them
                // as null, so they travel as strings that decodeValue recognises.
                if (std::isnan(content)) {
                    return {{"double", "nan"}};
                }
                if (std::isinf(content)) {
                    return {{"double", content > 0 ? "inf" : "-inf"}};
                }
                return {{"double", content}};
            } else if constexpr (std::is_same_v<T, std::string>) {
                return {{"string", content}};
            } else if constexpr (std::is_same_v<T, Bytes>) {
                return {{"data", Base64::encode(content)}};
            } else if constexpr (std::is_same_v<T, Value::Array>) {
                json items = json::array();
                // Each item carries its own type tag, so one array can mix kinds: true and 2
                // become [{"bool": true}, {"int": 2}].
                for (const auto& item : content) {
                    items.push_back(encodeValue(item));
                }
                return {{"array", items}};
            } else {
                json members = json::object();
                for (const auto& [key, item] : content) {
                    members[key] = encodeValue(item);
                }
                return {{"dictionary", members}};
            }
        },
        value.storage);
}

// Recursion is bounded: the reader refuses documents nested deeper than JsonReading::maximumDepth.
std::optional<Value> decodeValue(const json& node) {
    // Requiring exactly one member leaves no doubt about which tag applies; an empty object or one
    // with two tags is refused.
    if (!node.is_object() || node.size() != 1) {
        return std::nullopt;
    }
    const auto member = node.begin();
    const std::string type = member.key();
    const json& content = member.value();
    if (type == "bool" && content.is_boolean()) {
        return Value(content.get<bool>());
    }
    if (type == "int" && content.is_number_integer()) {
        // The parser stores non-negative integers as unsigned, so a saved 5 arrives here as
        // unsigned too. Above INT64_MAX the conversion would change the value: 9223372036854775808
        // is refused rather than turned negative.
        if (content.is_number_unsigned() &&
            content.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            return std::nullopt;
        }
        return Value(content.get<std::int64_t>());
    }
    // A negative number is not stored as unsigned, so {"uint": -1} falls through to the refusal at
    // the end.
    if (type == "uint" && content.is_number_unsigned()) {
        return Value(content.get<std::uint64_t>());
    }
    if (type == "double") {
        // A whole number without a decimal point is accepted as well, so {"double": 2} reads as
        // 2.0.
        if (content.is_number()) {
            return Value(content.get<double>());
        }
        if (content == "nan") {
            return Value(std::nan(""));
        }
        if (content == "inf" || content == "-inf") {
            return Value(content == "inf" ? HUGE_VAL : -HUGE_VAL);
        }
        return std::nullopt;
    }
    if (type == "string" && content.is_string()) {
        return Value(content.get<std::string>());
    }
    if (type == "data" && content.is_string()) {
        auto bytes = Base64::decode(content.get<std::string>());
        return bytes ? std::optional<Value>(Value(std::move(*bytes))) : std::nullopt;
    }
    if (type == "array" && content.is_array()) {
        Value::Array items;
        for (const auto& item : content) {
            auto decoded = decodeValue(item);
            // One unreadable item refuses the whole array, and the refusal passes up through each
            // enclosing level. decode then drops the entire top-level entry, so callers never get
            // a shortened array.
            if (!decoded) {
                return std::nullopt;
            }
            items.push_back(std::move(*decoded));
        }
        return Value(std::move(items));
    }
    if (type == "dictionary" && content.is_object()) {
        Value::Dictionary members;
        for (const auto& [key, item] : content.items()) {
            auto decoded = decodeValue(item);
            if (!decoded) {
                return std::nullopt;
            }
            members.emplace(key, std::move(*decoded));
        }
        return Value(std::move(members));
    }
    // Reached by an unknown tag or by content of the wrong JSON type, such as {"bool": 1}.
    return std::nullopt;
}

} // namespace

// An empty path skips both loading and the folder check, and save returns early for it. Loading
// fills the members without the lock, which holds only because no other thread can have the object
// during construction.
UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) {
        return;
    }
    load();
    // Said at once, not at the first change: the player learns before playing that nothing will be kept.
    if (const auto problem = FileSystem::whyNotWritable(file_.parent_path())) {
        Diagnostics::report("user defaults cannot be saved",
                            *problem + "; changes last until the program quits");
    }
}

std::filesystem::path UserDefaults::standardPath() {
    return FileSystem::configDirectory() / "defaults.json";
}

std::shared_ptr<UserDefaults> UserDefaults::standard() {
    // Initialisation of a local static runs once even when several threads arrive together, so the
    // file is loaded once; callers receive shared ownership of the same store.
    static const auto shared = std::make_shared<UserDefaults>(standardPath());
    return shared;
}

// Takes the values as an argument and locks nothing, so a caller passing a live map must hold that
// map's lock.
std::string UserDefaults::encode(const std::map<std::string, Value>& values) {
    json members = json::object();
    for (const auto& [key, value] : values) {
        members[key] = encodeValue(value);
    }
    json document = {{"format", formatName}, {"version", formatVersion}, {"values", members}};
    return document.dump(2) + "\n";
}

// File-level trouble yields an empty map plus a problem, while a bad entry costs only itself: with
// a readable "a" and a damaged "b", the result holds "a" and problems names "b".
std::map<std::string, Value> UserDefaults::decode(const std::string& text,
                                                  std::vector<std::string>& problems) {
    std::map<std::string, Value> values;
    json document;
    try {
        document = JsonReading::read(text);
    } catch (const JsonReading::Error& error) {
        problems.push_back(std::string("the file is not valid JSON: ") + error.what());
        return values;
    }
    // The checks run left to right: the type of "values" is looked at only once the document is
    // known to be an object containing it.
    if (!document.is_object() || !document.contains("values") || !document["values"].is_object()) {
        problems.emplace_back("the file has no values object");
        return values;
    }
    for (const auto& [key, node] : document["values"].items()) {
        if (auto value = decodeValue(node)) {
            values.emplace(key, std::move(*value));
        } else {
            problems.push_back("unreadable value under \"" + key + "\"");
        }
    }
    return values;
}

void UserDefaults::load() {
    std::error_code error;
    // A save cut short by a crash leaves its temporary file; the store's own file is intact, so drop it.
    const std::string temporaryPrefix = "." + file_.filename().string() + ".tmp-";
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, so a first run without a folder passes through. For defaults.json the prefix is
    // ".defaults.json.tmp-", and files with other names are left alone.
    for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path(), error)) {
        if (entry.path().filename().string().rfind(temporaryPrefix, 0) == 0) {
            std::filesystem::remove(entry.path(), error);
        }
    }
    // Keep what could not be read, so nothing is lost for good when the store saves over the file; where it
    // cannot be kept, the store never saves over it.
    const auto reading =
        SetAsideCopies().readOrKeep(file_, "user defaults " + file_.string() + " partly unreadable",
                                    [this](const std::string& text, std::vector<std::string>& problems) {
                                        values_ = decode(text, problems);
                                    });
    backup_ = reading.keptAs;
    // Decided once per store: when set, later changes stay in memory, and save returns without a
    // message.
    neverSave_ = !reading.maySaveOver();
}

// setValueForKey calls this with mutex_ held, which keeps the map steady during encoding and the
// writes in the order of the changes. The mutex is not recursive, so nothing called from here may
// use this store's locking methods.
void UserDefaults::save(const std::map<std::string, Value>& values) const {
    if (file_.empty() || neverSave_) {
        return;
    }
    if (auto error = FileSystem::writeAtomically(file_, encode(values))) {
        Diagnostics::report("user defaults not saved", *error);
    }
}

// Returns a copy, because a reference into the map could be changed or erased by another thread
// once the lock is released.
std::optional<Value> UserDefaults::valueForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void UserDefaults::setValueForKey(std::optional<Value> value, const std::string& key) {
    std::lock_guard lock(mutex_);
    if (value) {
        values_.insert_or_assign(key, std::move(*value));
    } else if (values_.erase(key) == 0) {
        // Removing an absent key changes nothing, so the file is not rewritten. Storing a value
        // equal to the present one does save again.
        return;
    }
    save(values_);
}

// Works on the copy from valueForKey, so the conversion needs no lock. Nothing comes back both for
// a missing key and for a value that does not convert; the other typed getters behave the same
// way.
std::optional<bool> UserDefaults::boolForKey(const std::string& key) const {
    auto value = valueForKey(key);
    return value ? value->asBool() : std::nullopt;
}

std::optional<std::int64_t> UserDefaults::intForKey(const std::string& key) const {
    auto value = valueForKey(key);
    return value ? value->asInt() : std::nullopt;
}

std::optional<std::uint64_t> UserDefaults::uintForKey(const std::string& key) const {
    auto value = valueForKey(key);
    return value ? value->asUInt() : std::nullopt;
}

std::optional<double> UserDefaults::doubleForKey(const std::string& key) const {
    auto value = valueForKey(key);
    return value ? value->asDouble() : std::nullopt;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
    auto value = valueForKey(key);
    return value ? value->asString() : std::nullopt;
}

std::optional<Bytes> UserDefaults::dataForKey(const std::string& key) const {
    auto value = valueForKey(key);
    return value ? value->asData() : std::nullopt;
}

std::vector<std::string> UserDefaults::keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    // The map is ordered, so the keys come out sorted, as a snapshot that later changes do not
    // touch.
    for (const auto& [key, value] : values_) {
        result.push_back(key);
    }
    return result;
}

std::optional<std::filesystem::path> UserDefaults::backupPath() const {
    std::lock_guard lock(mutex_);
    return backup_;
}

} // namespace platform
