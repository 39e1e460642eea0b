// Translated texts by table and key, read from Strings/<language>/<Table>.json in the bundle.
#pragma once

#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/FormatArgument.hpp"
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

    // Fills a translated text's placeholders by position; the text is never handed to printf-style
    // formatting, so a translation with too few, too many or odd placeholders stays harmless.
    // "%@", "%d", "%i", "%u" and "%s" (also with a length such as "%ld") take the next argument in turn;
    // "%2$@" and the like take the argument at that position, counted from 1; "%%" is a percent sign.
    // Any other "%" stays as written. A placeholder with no argument is left empty and reported softly;
    // arguments that no placeholder asks for are left out.
    static std::string format(std::string_view format, const std::vector<FormatArgument>& arguments);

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
