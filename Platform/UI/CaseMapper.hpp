// Upper-casing of texts: plain ASCII in a language whose ASCII letters case plainly is done here, everything
// else by ICU, which is loaded on first use so that most runs never map it.
#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace ui {

class CaseMapper {
public:
    // The ICU common library of the version the game was built against ("libicuuc.so.72").
    static std::string icuLibraryName();

    explicit CaseMapper(std::string icuLibrary = icuLibraryName());
    ~CaseMapper();
    CaseMapper(const CaseMapper&) = delete;
    CaseMapper& operator=(const CaseMapper&) = delete;

    // The whole text with the full Unicode rules ("ß" → "SS"); `locale` empty: the rules of every
    // language, "tr" turns "i" into "İ". Without ICU the ASCII letters alone are upper-cased.
    std::string uppercased(const std::string& text, const std::string& locale) const;

private:
    struct Icu;

    // Null when ICU cannot be loaded, which is reported once.
    const Icu* icu() const;

    std::string icuLibrary_;
    mutable std::once_flag loading_;
    mutable std::unique_ptr<Icu> icu_;
};

} // namespace ui
