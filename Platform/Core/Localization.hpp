// Translated texts by table and key, read from Strings/<language>/<Table>.json in the bundle.
#pragma once

#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/LocalizedKey.hpp"

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Localization {
public:
    // The language's tables are used first, then English; a missing key shows the key itself.
    explicit Localization(const Bundle& bundle, std::string language = preferredLanguage());

    // "en" unless LANGUAGE / LC_ALL / LC_MESSAGES / LANG name a language the bundle has.
    static std::string preferredLanguage();
    // The main bundle's texts in the preferred language, made once.
    static const Localization& main();

    // Fills a format: each "%@" takes the next argument, "%n$@" the n-th, "%%" is a percent sign; any
    // other "%" stays as written. A placeholder without its argument is left empty and reported.
    static std::string format(std::string_view format, const std::vector<std::string>& arguments);

    std::string text(const std::string& table, const std::string& key) const;
    std::string text(const LocalizedKey& key) const {
        return text(std::string(key.table), std::string(key.key));
    }
    bool has(const std::string& table, const std::string& key) const;
    const std::string& language() const { return language_; }

private:
    using Table = std::map<std::string, std::string>;
    const Table& table(const std::string& language, const std::string& name) const;

    const Bundle& bundle_;
    std::string language_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, Table> tables_;
};

} // namespace platform
