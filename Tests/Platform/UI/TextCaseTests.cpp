/*
 * Checks upper-casing of UTF-8 text against fixed expectations and against ICU itself, across many
 * languages and spellings of a locale. A helper calls the linked ICU library to produce the
 * reference answer, and the broad comparisons require the tested function to match it exactly. The
 * last test gives a case mapper a library it cannot use and checks the plainer result and the
 * single report that follow.
 */
#include "Platform/UI/CaseMapper.hpp"
#include "Platform/UI/TextCase.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>
#include <vector>

namespace ui {
namespace {

using namespace std::string_literals;

// What ICU's own C++ interface gives, linked in: the game must give the same without linking it.
std::string icuUppercased(const std::string& text, const std::string& locale) {
    // Malformed bytes become U+FFFD in this conversion, so the reference has a defined answer for
    // broken input too.
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    // An empty locale means the root rules here, so the answer does not depend on the default
    // locale of the machine running the test.
    unicode.toUpper(locale.empty() ? icu::Locale::getRoot() : icu::Locale(locale.c_str()));
    // Must start empty, because toUTF8String appends to it.
    std::string result;
    unicode.toUTF8String(result);
    return result;
}

struct CaseCase {
    std::string text;
    std::string locale;
    std::string expected;
};

TEST(TextCaseTest, UpperCasesWithFullRulesAndLocales) {
    // The table covers results longer than their input (ß becomes SS), the dotted İ of Turkish and
    // Azerbaijani under several locale spellings, and an embedded zero byte, which needs the s
    // suffix to keep the text's full length. Literals are split after a hex escape where the next
    // letter, such as b, would be read as another hex digit. An overlong or surrogate sequence
    // gives one U+FFFD for each byte.
    const std::vector<CaseCase> cases{
        {"next", "", "NEXT"},
        {"Play again!", "en", "PLAY AGAIN!"},
        {"weiter", "de", "WEITER"},
        {"istanbul", "root", "ISTANBUL"},
        {"straße", "", "STRASSE"},
        {"straße", "de", "STRASSE"},
        {"istanbul", "", "ISTANBUL"},
        {"istanbul", "tr", "İSTANBUL"},
        {"ılık", "tr", "ILIK"},
        {"istanbul", "tr_TR", "İSTANBUL"},
        {"istanbul", "tr-TR", "İSTANBUL"},
        {"istanbul", "tur", "İSTANBUL"},
        {"istanbul", "tr@collation=standard", "İSTANBUL"},
        {"bakı", "az", "BAKI"},
        {"bilet", "az_Latn_AZ", "BİLET"},
        {"play", "tr", "PLAY"},
        {"été", "fr", "ÉTÉ"},
        {"άλφα ή ωμέγα", "", "ΆΛΦΑ Ή ΩΜΈΓΑ"},
        // Greek drops the accents, but "ή" standing alone ("or") keeps its own.
        {"άλφα ή ωμέγα", "el", "ΑΛΦΑ Η\u0301 ΩΜΕΓΑ"},
        {"ﬁnal ǰ", "", "FINAL J̌"},
        {"café au lait", "", "CAFÉ AU LAIT"},
        {"çiğ köfte", "tr", "ÇİĞ KÖFTE"},
        {"", "", ""},
        {"", "tr", ""},
        {"a\0b"s, "", "A\0B"s},
        // Malformed UTF-8 comes back as U+FFFD, never read past its end.
        {"a\xFF"
         "b",
         "", "A\uFFFDB"},
        {"\xC3", "tr", "\uFFFD"},
        {"\xC0\xAF"
         "i",
         "", "\uFFFD\uFFFDI"},
        {"\xED\xA0\x80", "", "\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(uppercased(c.text, c.locale), c.expected) << c.text << " in " << c.locale;
    }
}

TEST(TextCaseTest, GivesWhatIcuGivesForEveryLanguageCodeAndLocaleForm) {
    // Holds the letter i, the one whose upper case differs in Turkish and Azerbaijani, so a
    // wrongly recognised language shows up.
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    // No language code but Turkish and Azerbaijani ones changes how ASCII letters upper-case.
    for (char first : alphabet) {
        for (char second : alphabet) {
            for (const std::string& code : {std::string{first}, std::string{first, second}}) {
                // One-letter codes come round again with every second letter, which is harmless.
                // ASSERT stops at the first mismatch, so a broad failure does not print thousands
                // of lines.
                ASSERT_EQ(uppercased(alphabet, code), icuUppercased(alphabet, code)) << code;
            }
            for (char third : alphabet) {
                const std::string code{first, second, third};
                ASSERT_EQ(uppercased(alphabet, code), icuUppercased(alphabet, code)) << code;
            }
        }
    }
    // How a locale is written decides its language as ICU's locale object reads it.
    const std::vector<std::string> locales{"",
                                           "root",
                                           "C",
                                           "POSIX",
                                           " tr",
                                           "_TR",
                                           "tr_",
                                           "tr@",
                                           "tr.UTF-8",
                                           "tr_TR.UTF-8",
                                           "und-TR",
                                           "x-tr",
                                           "tR",
                                           "AZE",
                                           "az-Cyrl",
                                           "i-default",
                                           "lt",
                                           "nl",
                                           "el",
                                           "tr\xFF",
                                           "tr_" + std::string(300, 'X'),
                                           std::string(300, 't')};
    // Each text aims at a special rule: dotted and dotless i, the ij and ff ligatures, Greek
    // accents, and a three-byte sequence cut short before an a. Crossed with the locales above,
    // this also tries the special languages on text that is not theirs.
    const std::vector<std::string> texts{alphabet,
                                         "jump",
                                         "i̇ ĳ",
                                         "ﬀ Iıİi",
                                         "ά ή",
                                         "\xE2\x82"
                                         "a"};
    for (const auto& locale : locales) {
        for (const auto& text : texts) {
            EXPECT_EQ(uppercased(text, locale), icuUppercased(text, locale)) << text << " in " << locale;
        }
    }
}

TEST(CaseMapperTest, WithoutIcuUpperCasesAsciiLettersAndSaysSoOnce) {
    // Missing altogether, and a library that loads but is not ICU.
    for (const std::string library : {"libicuuc-missing.so.0", "libm.so.6"}) {
        // Created before the mapper, so a report made while the mapper is being constructed would
        // be caught as well.
        platform::testing::CapturedReports reports;
        const CaseMapper mapper(library);

        // ASCII letters outside the Turkish i case can be mapped without the library, so these two
        // calls must leave no report.
        EXPECT_EQ(mapper.uppercased("next level", ""), "NEXT LEVEL");
        EXPECT_EQ(mapper.uppercased("play", "tr"), "PLAY");
        EXPECT_TRUE(reports.empty()) << "plain ASCII needs no ICU";

        // Without the library only ASCII letters change: ß stays as it is, the Turkish i becomes a
        // plain I, and the stray byte is kept instead of turning into U+FFFD.
        EXPECT_EQ(mapper.uppercased("straße", ""), "STRAßE") << library;
        EXPECT_EQ(mapper.uppercased("istanbul", "tr"), "ISTANBUL") << library;
        EXPECT_EQ(mapper.uppercased("a\xFF", ""), "A\xFF") << library;
        // Three calls needed ICU but only one report is made. Each pass of the loop builds a new
        // mapper, so the count starts afresh for each library.
        ASSERT_EQ(reports.size(), 1u) << library;
        EXPECT_NE(reports.front().details.find(library), std::string::npos) << reports.front().details;
    }
}

} // namespace
} // namespace ui
