#include "Platform/Core/Localization.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/FileSystem.hpp"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace platform {

Localization::Localization(const Bundle& bundle, std::string language)
    : bundle_(bundle), language_(std::move(language)) {}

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
