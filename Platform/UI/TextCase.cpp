#include "Platform/UI/TextCase.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace ui {

std::string uppercased(const std::string& text, const std::string& locale) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    unicode.toUpper(locale.empty() ? icu::Locale::getRoot() : icu::Locale(locale.c_str()));
    std::string result;
    unicode.toUTF8String(result);
    return result;
}

} // namespace ui
