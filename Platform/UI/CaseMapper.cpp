#include "Platform/UI/CaseMapper.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/SharedLibrary.hpp"

// For the version, the entry points' names and their types only: the library itself is loaded by name.
#include <unicode/uloc.h>
#include <unicode/ustring.h>
#include <unicode/uvernum.h>

#include <algorithm>
#include <limits>
#include <optional>

// ICU's headers rename every entry point to carry the version ("u_strToUpper" to "u_strToUpper_72"), so a
// name spelled after expansion is the symbol that the ICU of these headers exports.
#define PELLWYN_ICU_SPELLED(name) #name
#define PELLWYN_ICU_SYMBOL(name) PELLWYN_ICU_SPELLED(name)

namespace ui {

struct CaseMapper::Icu {
    std::unique_ptr<platform::SharedLibrary> library;
    decltype(&uloc_getBaseName) baseName = nullptr;
    decltype(&u_strFromUTF8WithSub) fromUtf8 = nullptr;
    decltype(&u_strToUpper) toUpper = nullptr;
    decltype(&u_strToUTF8) toUtf8 = nullptr;

    // The locale as ICU's locale object reads it ("tr-TR" → "tr_TR", "tur" → "tr", keywords dropped); the
    // root locale when it cannot be read.
    std::string baseNameOf(const std::string& locale) const;
    // Null when ICU failed; malformed UTF-8 becomes U+FFFD, one for each maximal invalid sequence.
    std::optional<std::string> uppercased(const std::string& text, const std::string& locale) const;
};

namespace {

bool caseMapperIsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool caseMapperIsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string caseMapperPlainUppercased(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// Whether ICU upper-cases this ASCII text plainly in this locale: in every language but Turkish and
// Azerbaijani, where "i" becomes "İ". A locale that does not start with a plain language code goes to ICU.
bool caseMapperCasesPlainly(const std::string& text, const std::string& locale) {
    if (locale.empty() || text.find('i') == std::string::npos) {
        return true;
    }
    std::string language = locale.substr(0, locale.find_first_of("_-.@"));
    if (language.empty() || !std::all_of(language.begin(), language.end(), caseMapperIsAsciiLetter)) {
        return false;
    }
    std::transform(language.begin(), language.end(), language.begin(),
                   [](char c) { return static_cast<char>(c | 0x20); });
    return language != "tr" && language != "tur" && language != "az" && language != "aze";
}

// Fills `out` by `fill(buffer, capacity, status)`, which returns the length it needs: first with `guess`
// units of room, then once more with what it said it needs.
template <class Char, class Fill>
bool caseMapperFilled(std::basic_string<Char>& out, int32_t guess, const Fill& fill) {
    out.resize(static_cast<size_t>(guess));
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = fill(out.data(), guess, status);
    if (status == U_BUFFER_OVERFLOW_ERROR && needed > guess) {
        out.resize(static_cast<size_t>(needed));
        status = U_ZERO_ERROR;
        needed = fill(out.data(), needed, status);
    }
    if (U_FAILURE(status) || needed < 0 || static_cast<size_t>(needed) > out.size()) {
        return false;
    }
    out.resize(static_cast<size_t>(needed));
    return true;
}

} // namespace

std::string CaseMapper::icuLibraryName() {
    return "libicuuc.so." PELLWYN_ICU_SYMBOL(U_ICU_VERSION_MAJOR_NUM);
}

CaseMapper::CaseMapper(std::string icuLibrary) : icuLibrary_(std::move(icuLibrary)) {}

CaseMapper::~CaseMapper() = default;

const CaseMapper::Icu* CaseMapper::icu() const {
    std::call_once(loading_, [this] {
        auto made = std::make_unique<Icu>();
        made->library = std::make_unique<platform::SharedLibrary>(
            std::initializer_list<const char*>{icuLibrary_.c_str()});
        auto& library = *made->library;
        const bool bound = library.bind(made->baseName, PELLWYN_ICU_SYMBOL(uloc_getBaseName)) &&
                           library.bind(made->fromUtf8, PELLWYN_ICU_SYMBOL(u_strFromUTF8WithSub)) &&
                           library.bind(made->toUpper, PELLWYN_ICU_SYMBOL(u_strToUpper)) &&
                           library.bind(made->toUtf8, PELLWYN_ICU_SYMBOL(u_strToUTF8));
        if (bound) {
            icu_ = std::move(made);
        } else {
            platform::Diagnostics::report("No Unicode case mapping: only ASCII letters are upper-cased",
                                          library.error());
        }
    });
    return icu_.get();
}

std::string CaseMapper::uppercased(const std::string& text, const std::string& locale) const {
    if (caseMapperIsAscii(text) && caseMapperCasesPlainly(text, locale)) {
        return caseMapperPlainUppercased(text);
    }
    // A byte becomes at most one UTF-16 unit, upper-cased at most three, each at most three bytes again:
    // every length ICU is given then fits its 32-bit lengths.
    constexpr size_t longest = std::numeric_limits<int32_t>::max() / 9;
    const Icu* api = icu();
    if (!api || text.size() > longest) {
        return caseMapperPlainUppercased(text);
    }
    if (auto result = api->uppercased(text, locale.empty() ? std::string() : api->baseNameOf(locale))) {
        return std::move(*result);
    }
    platform::Diagnostics::logOnce("Unicode case mapping failed: only ASCII letters are upper-cased");
    return caseMapperPlainUppercased(text);
}

std::string CaseMapper::Icu::baseNameOf(const std::string& locale) const {
    std::string name;
    const bool read = caseMapperFilled(name, 32, [&](char* buffer, int32_t capacity, UErrorCode& status) {
        return baseName(locale.c_str(), buffer, capacity, &status);
    });
    return read ? name : std::string();
}

std::optional<std::string> CaseMapper::Icu::uppercased(const std::string& text,
                                                       const std::string& locale) const {
    const auto length = static_cast<int32_t>(text.size());
    std::u16string wide;
    const bool decoded =
        caseMapperFilled(wide, length, [&](char16_t* buffer, int32_t capacity, UErrorCode& status) {
            int32_t written = 0;
            fromUtf8(buffer, capacity, &written, text.data(), length, 0xFFFD, nullptr, &status);
            return written;
        });
    std::u16string upper;
    const bool mapped =
        decoded &&
        caseMapperFilled(upper, static_cast<int32_t>(wide.size()) + 16,
                         [&](char16_t* buffer, int32_t capacity, UErrorCode& status) {
                             return toUpper(buffer, capacity, wide.data(), static_cast<int32_t>(wide.size()),
                                            locale.c_str(), &status);
                         });
    std::string result;
    const bool encoded = mapped && caseMapperFilled(result, static_cast<int32_t>(upper.size()) * 3,
                                                    [&](char* buffer, int32_t capacity, UErrorCode& status) {
                                                        int32_t written = 0;
                                                        toUtf8(buffer, capacity, &written, upper.data(),
                                                               static_cast<int32_t>(upper.size()), &status);
                                                        return written;
                                                    });
    if (!encoded) {
        return std::nullopt;
    }
    return result;
}

} // namespace ui
