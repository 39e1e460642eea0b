/*
 * Checks resource lookup in a folder bundle and the texts built on top of it. A temporary bundle
 * on disk supplies an image, a sound and string tables; Bundle finds the files by name, extension
 * and folder, typed resources pass their own three parts to it, and Localization reads its tables
 * through it. The last test needs no files and covers placeholder formatting. Where a fault should
 * be told, CapturedReports counts the reports without printing them.
 */
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/BundleResource.hpp"
#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/Localization.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using platform::testing::CapturedReports;

namespace {

// A small bundle on disk for one test, deleted with the object. Anything that reads from it has to
// be done before then.
class TemporaryBundle {
public:
    TemporaryBundle() {
        std::random_device random;
        // A random number in the name keeps test processes running side by side out of each
        // other's folder.
        root_ = std::filesystem::temp_directory_path() / ("pellwyn-bundle-" + std::to_string(random()));
        write("Images/cat.svg", "<svg/>");
        write("Sounds/click.wav", "RIFF");
        // The English table has more keys than the German one, which lets the fallback show, and a
        // number where a text is expected.
        write("Strings/en/General.json", R"({"ok": "OK", "greeting": "Hello", "number": 5})");
        write("Strings/de/General.json", R"({"ok": "Gut"})");
        // Deliberately not valid JSON, for the unreadable table case.
        write("Strings/en/Project.json", "{ broken");
    }
    ~TemporaryBundle() { std::filesystem::remove_all(root_); }
    const std::filesystem::path& root() const { return root_; }

private:
    void write(const std::string& relative, const std::string& content) {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement.
        std::ofstream(file) << content;
    }
    std::filesystem::path root_;
};

} // namespace

TEST(Bundle, FindsResourcesByNameAndRefusesNamesThatLeaveIt) {
    TemporaryBundle files;
    platform::Bundle bundle(files.root());
    // Without a folder the search also covers subfolders, since the file lies in Images.
    EXPECT_EQ(bundle.path("cat", "svg"), files.root() / "Images/cat.svg");
    EXPECT_EQ(bundle.path("click", "wav", "Sounds"), files.root() / "Sounds/click.wav");
    EXPECT_EQ(bundle.path("cat", "png"), std::nullopt);
    // With a folder given, the search stays there: click.wav exists, but under Sounds.
    EXPECT_EQ(bundle.path("click", "wav", "Images"), std::nullopt);
    // Names and folders that climb out of the root with ".." give no path at all.
    EXPECT_EQ(bundle.path("../../etc/passwd", ""), std::nullopt);
    EXPECT_EQ(bundle.path("General", "json", "../elsewhere/Strings/en"), std::nullopt);
    // A detour that ends inside the bundle is fine.
    EXPECT_EQ(bundle.path("General", "json", "Images/../Strings/en"),
              files.root() / "Images/../Strings/en/General.json");
    EXPECT_EQ(bundle.paths("svg", "Images"),
              std::vector<std::filesystem::path>{files.root() / "Images/cat.svg"});
}

TEST(Bundle, AnswersTheInfoKeysFromTheBuild) {
    platform::Bundle bundle(std::filesystem::temp_directory_path());
    for (const char* key :
         {"CFBundleShortVersionString", "CFBundleVersion", "CFBundleName", "CFBundleDisplayName"}) {
        EXPECT_TRUE(bundle.infoValue(key).has_value()) << key;
        EXPECT_FALSE(bundle.infoValue(key)->empty()) << key;
    }
    // An unknown key is told apart from a known one by an empty optional, not by an empty text.
    EXPECT_EQ(bundle.infoValue("CFBundleIdentifierThatDoesNotExist"), std::nullopt);
}

TEST(Bundle, MissingFolderIsReportedAndFindsNothing) {
    CapturedReports reports(CapturedReports::quiet);
    platform::Bundle bundle("/nonexistent/pellwyn/resources");
    EXPECT_EQ(bundle.path("cat", "svg"), std::nullopt);
    // Construction and lookup together give exactly one report, so the failed search does not add
    // a second.
    EXPECT_EQ(reports.size(), 1u);
}

TEST(Localization, LooksUpTheLanguageThenEnglishThenShowsTheKey) {
    TemporaryBundle files;
    platform::Bundle bundle(files.root());
    // The lookups below miss on purpose, so reports are silenced. The setting is shared by the
    // whole process and has to be switched back at the end.
    platform::Diagnostics::setQuiet(true);
    platform::Localization german(bundle, "de");
    EXPECT_EQ(german.text("General", "ok"), "Gut");
    // The German table has no greeting, so the English one answers.
    EXPECT_EQ(german.text("General", "greeting"), "Hello");
    EXPECT_EQ(german.text("General", "missing.key"), "missing.key");
    // text falls back to the key itself, so has is the way to tell a real entry from a missing
    // one.
    EXPECT_FALSE(german.has("General", "missing.key"));
    // Non-text entries and unreadable tables are skipped, never fatal.
    EXPECT_EQ(german.text("General", "number"), "number");
    EXPECT_EQ(german.text("Project", "anything"), "anything");
    EXPECT_EQ(german.text("NoSuchTable", "ok"), "ok");
    platform::Diagnostics::setQuiet(false);
}

TEST(BundleResource, IsFoundOnlyInItsOwnFolderWithItsOwnExtension) {
    TemporaryBundle files;
    platform::Bundle bundle(files.root());
    EXPECT_EQ((platform::ImageResource{"cat", "svg", "Images"}.path(bundle)),
              files.root() / "Images/cat.svg");
    EXPECT_EQ((platform::SoundResource{"click", "wav", "Sounds"}.path(bundle)),
              files.root() / "Sounds/click.wav");
    // cat.svg exists under Images, but a resource that names Sounds must not find it there.
    EXPECT_EQ((platform::SoundResource{"cat", "svg", "Sounds"}.path(bundle)), std::nullopt);
    EXPECT_EQ((platform::SoundResource{"click", "mp3", "Sounds"}.path(bundle)), std::nullopt);
    EXPECT_EQ((platform::BoardResource{"missing", "json", "Boards"}.path(bundle)), std::nullopt);
}

TEST(Localization, FindsTheTextOfATypedKey) {
    TemporaryBundle files;
    platform::Bundle bundle(files.root());
    platform::Localization german(bundle, "de");
    EXPECT_EQ(german.text(platform::LocalizedKey{"General", "ok"}), "Gut");
    EXPECT_EQ(german.text(platform::LocalizedKey{"General", "greeting"}), "Hello");
    // The Project table cannot be parsed and there is no German one, so the key is shown.
    EXPECT_EQ(german.text(platform::LocalizedKey{"Project", "ok"}), "ok");
}

// Each row gives a format, its arguments, the expected text and whether a report is due.
TEST(Localization, FormatFillsPlaceholdersByPositionAndToleratesEveryMismatch) {
    struct Case {
        std::string format;
        std::vector<platform::FormatArgument> arguments;
        std::string expected;
        bool reported;
    };
    // Numbered placeholders count from 1, so "%2$@ before %1$@" with a and b gives "b before a".
    // Number 0, a missing number and a number as large as 99999 are not placeholders and stay in
    // the text as written. A valid number beyond the arguments, such as 3 with two given, becomes
    // empty and is reported.
    const std::vector<Case> table{
        // The tables' own forms: "%@" in order.
        {"Get x%@", {3}, "Get x3", false},
        {"agree to our %@ and %@.", {"Terms", "Privacy"}, "agree to our Terms and Privacy.", false},
        {"Version %@", {"1.2 (7)"}, "Version 1.2 (7)", false},
        // Numbers and the other conversions a translation may use take the next argument just the same.
        {"%d keys, %ld left, %i%%", {5, 2L, -1}, "5 keys, 2 left, -1%", false},
        {"%u of %lld %s", {1u, 10LL, "boards"}, "1 of 10 boards", false},
        // A translation may reorder or repeat arguments.
        {"%2$@ before %1$@", {"a", "b"}, "b before a", false},
        {"%2$d of %1$d", {10, 3}, "3 of 10", false},
        {"%1$@, %1$d again", {"echo"}, "echo, echo again", false},
        {"100%% sure", {}, "100% sure", false},
        // An argument is never read as a format itself, nor is a text with printf conversions.
        {"%@ then %@", {"%@ %n %s", "x"}, "%@ %n %s then x", false},
        {"%n%x%.2f%-5s%5d and 50% off%", {"unused"}, "%n%x%.2f%-5s%5d and 50% off%", false},
        {"%0$@ %$@ %1$ %99999$@", {"a"}, "%0$@ %$@ %1$ %99999$@", false},
        {"", {}, "", false},
        // Extra arguments are left out quietly.
        {"No placeholder", {"a", 2}, "No placeholder", false},
        // Too few: the gap stays empty and the fault is told.
        {"%@ of %@", {"one"}, "one of ", true},
        {"%3$@!", {"a", "b"}, "!", true},
        {"%d", {}, "", true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.format);
        // Created anew for each row, so a report from one row cannot count for the next.
        CapturedReports reports(CapturedReports::quiet);
        EXPECT_EQ(platform::Localization::format(row.format, row.arguments), row.expected);
        // Checks both directions: a row with too few arguments must report, and the others must
        // stay silent.
        EXPECT_EQ(!reports.empty(), row.reported);
    }
}
