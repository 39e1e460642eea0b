/*
 * Looks up translated texts in per-language JSON tables and fills their placeholders. A lookup
 * takes the lock, then asks for the chosen language's table and, failing that, the English one; a
 * table is loaded on first request and kept in a cache that the lock guards. Filling placeholders
 * is separate: it works on its parameters alone, walking the format once from left to right and
 * handing each possible placeholder to a parser that accepts or refuses it.
 */
#include "Platform/Core/Localization.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/JsonReading.hpp"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

namespace platform {

namespace {

bool isFormatDigit(char c) {
    return c >= '0' && c <= '9';
}

// A placeholder starting at the "%" at `start`: the argument it names (none: the next in turn) and where
// it ends; nothing when the text there is no placeholder.
struct Placeholder {
    std::optional<std::size_t> position;
    std::size_t end = 0;
};

std::optional<Placeholder> placeholderAt(std::string_view format, std::size_t start) {
    std::size_t i = start + 1;
    Placeholder found;
    std::size_t digitsEnd = i;
    std::size_t number = 0;
    // More digits than any argument list needs are no position.
    while (digitsEnd < format.size() && isFormatDigit(format[digitsEnd]) && digitsEnd - i < 4) {
        number = number * 10 + static_cast<std::size_t>(format[digitsEnd] - '0');
        ++digitsEnd;
    }
    // Digits count only when a "$" follows. In "%5d" `i` stays on the 5, which the switch below
    // refuses, so a width makes no placeholder; in "%12345$@" the loop stops after four digits,
    // finds the 5 instead of "$" and ends the same way.
    if (digitsEnd > i && digitsEnd < format.size() && format[digitsEnd] == '$') {
        // Positions count from 1 and format() subtracts 1, so a 0 would wrap around to the largest
        // index.
        if (number == 0) {
            return std::nullopt;
        }
        found.position = number;
        i = digitsEnd + 1;
    }
    // Lengths change nothing for a text that is already made.
    for (int length = 0; length < 2 && i < format.size(); ++length) {
        const char c = format[i];
        if (c != 'l' && c != 'h' && c != 'q' && c != 'z' && c != 'j' && c != 't') {
            break;
        }
        ++i;
    }
    if (i >= format.size()) {
        return std::nullopt;
    }
    switch (format[i]) {
    case '@':
    case 'd':
    case 'i':
    case 'u':
    case 's':
        found.end = i + 1;
        return found;
    default:
        return std::nullopt;
    }
}

} // namespace

// Only a reference to the bundle is kept, so the bundle must outlive this object.
Localization::Localization(const Bundle& bundle, std::string language)
    : bundle_(bundle), language_(std::move(language)) {}

const Localization& Localization::main() {
    static const Localization localization(Bundle::main());
    return localization;
}

std::string Localization::format(std::string_view format, const std::vector<FormatArgument>& arguments) {
    std::string result;
    result.reserve(format.size());
    std::size_t next = 0;
    std::size_t missing = 0;
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            result += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            result += '%';
            i += 2;
            continue;
        }
        const auto placeholder = placeholderAt(format, i);
        if (!placeholder) {
            result += format[i++];
            continue;
        }
        // A numbered placeholder does not advance `next`: "%2$@ %@" with the arguments a and b
        // gives "b a".
        const std::size_t index = placeholder->position ? *placeholder->position - 1 : next++;
        if (index < arguments.size()) {
            result += arguments[index].text;
        } else {
            ++missing;
        }
        // Inserted text is not scanned again, so a percent sign inside an argument stays as it is.
        i = placeholder->end;
    }
    if (missing > 0) {
        Diagnostics::report("text format has placeholders without arguments",
                            std::string(format) + " (" + std::to_string(arguments.size()) + " given)");
    }
    return result;
}

// The first variable that yields a usable code wins: with only LC_ALL=C and LANG=de_DE.UTF-8 set,
// the result is "de". The bundle is not consulted here; a language without tables falls back to
// English at lookup.
std::string Localization::preferredLanguage() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            std::string code(value);
            // "de_DE.UTF-8" and "de:en" both start with the language.
            const auto end = code.find_first_of("_.:@");
            code = code.substr(0, end);
            if (code.size() >= 2 && code != "C" && code != "POSIX") {
                return code;
            }
        }
    }
    return "en";
}

// The caller must hold `mutex_`, since this may add to `tables_`. The returned reference stays
// valid because map entries do not move and none is removed. A table without a file is cached as
// empty, so it is searched for only once.
const Localization::Table& Localization::table(const std::string& language, const std::string& name) const {
    const std::string cacheKey = language + "/" + name;
    auto found = tables_.find(cacheKey);
    if (found != tables_.end()) {
        return found->second;
    }
    Table entries;
    const auto file = bundle_.path(name, "json", "Strings/" + language);
    if (file) {
        // This wording stands when the text parses to something other than an object; a failed
        // read or parse replaces it. After such a failure `document` is still null, so it too
        // reaches the report below.
        std::string problem = "not a JSON object";
        const auto text = FileSystem::read(*file, JsonReading::maximumBytes, problem);
        nlohmann::json document;
        if (text) {
            try {
                document = JsonReading::read(*text);
            } catch (const JsonReading::Error& error) {
                problem = error.what();
            }
        }
        if (document.is_object()) {
            for (const auto& [key, value] : document.items()) {
                if (value.is_string()) {
                    entries.emplace(key, value.get<std::string>());
                }
            }
        } else {
            Diagnostics::report("strings table unreadable", file->string() + ": " + problem);
        }
    }
    return tables_.emplace(cacheKey, std::move(entries)).first->second;
}

bool Localization::has(const std::string& tableName, const std::string& key) const {
    std::lock_guard lock(mutex_);
    for (const auto& language : {language_, std::string("en")}) {
        if (table(language, tableName).contains(key)) {
            return true;
        }
    }
    return false;
}

std::string Localization::text(const std::string& tableName, const std::string& key) const {
    std::lock_guard lock(mutex_);
    for (const auto& language : {language_, std::string("en")}) {
        const auto& entries = table(language, tableName);
        auto found = entries.find(key);
        if (found != entries.end()) {
            return found->second;
        }
    }
    return key;
}

} // namespace platform
