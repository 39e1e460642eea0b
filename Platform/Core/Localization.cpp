#include "Platform/Core/Localization.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/FileSystem.hpp"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace platform {

Localization::Localization(const Bundle& bundle, std::string language)
    : bundle_(bundle), language_(std::move(language)) {}

const Localization& Localization::main() {
    static const Localization localization(Bundle::main());
    return localization;
}

std::string Localization::format(std::string_view format, const std::vector<std::string>& arguments) {
    std::string result;
    result.reserve(format.size());
    std::size_t nextArgument = 0;
    bool missing = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            result += format[i];
            continue;
        }
        std::size_t argument = 0;
        std::size_t end = i + 1;
        if (format[end] == '%') {
            result += '%';
            i = end;
            continue;
        }
        if (format[end] == '@') {
            argument = nextArgument++;
        } else {
            // "%n$@": the n-th argument, counted from 1.
            std::size_t position = 0;
            while (end < format.size() && format[end] >= '0' && format[end] <= '9' && position < 1000) {
                position = position * 10 + static_cast<std::size_t>(format[end] - '0');
                ++end;
            }
            if (position == 0 || end + 1 >= format.size() || format[end] != '$' || format[end + 1] != '@') {
                result += '%';
                continue;
            }
            argument = position - 1;
            ++end;
        }
        if (argument < arguments.size()) {
            result += arguments[argument];
        } else {
            missing = true;
        }
        i = end;
    }
    if (missing) {
        Diagnostics::report("format has more placeholders than arguments",
                            std::string(format) + " (" + std::to_string(arguments.size()) + " given)");
    }
    return result;
}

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

const Localization::Table& Localization::table(const std::string& language, const std::string& name) const {
    const std::string cacheKey = language + "/" + name;
    auto found = tables_.find(cacheKey);
    if (found != tables_.end()) {
        return found->second;
    }
    Table entries;
    const auto file = bundle_.path(name, "json", "Strings/" + language);
    if (file) {
        const auto text = FileSystem::read(*file);
        const auto document = nlohmann::json::parse(text.value_or(""), nullptr, false);
        if (document.is_object()) {
            for (const auto& [key, value] : document.items()) {
                if (value.is_string()) {
                    entries.emplace(key, value.get<std::string>());
                }
            }
        } else {
            Diagnostics::report("strings table unreadable", file->string());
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
