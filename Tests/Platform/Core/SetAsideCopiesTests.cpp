/*
 * Checks how a damaged file is copied or moved aside before anything may be saved over it. Each
 * test runs a table: a row fills a scratch folder, calls SetAsideCopies under a fixed clock, then
 * compares the returned path, the whole folder and the captured report. The first test covers
 * keeping alone, with the names and the limit on copies; the second covers reading with a decoder,
 * which leads to keeping when the file cannot be read or has problems. Rows share nothing, since
 * each has its own folder and capture.
 */
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/JsonReading.hpp"
#include "Platform/Core/SetAsideCopies.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

using platform::SetAsideCopies;
using platform::testing::CapturedReports;
using platform::testing::ScratchFolder;

namespace {

// Every entry of the folder, name → content; a folder reads as what its one file "progress" holds.
std::map<std::string, std::string> listing(const std::filesystem::path& folder) {
    // Directory iteration has no fixed order; the map sorts by name, so two listings can be
    // compared directly.
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        // An entry that cannot be read shows as "?", so it fails the comparison instead of passing
        // for an empty file.
        entries[name] =
            entry.is_directory()
                ? "folder of " + platform::FileSystem::read(entry.path() / "progress").value_or("?")
                : platform::FileSystem::read(entry.path()).value_or("?");
    }
    return entries;
}

} // namespace

TEST(SetAsideCopies, KeepsEachDistinctDamageOnceAndTheOldestCopiesLongest) {
    // A name so long that no copy's name can be made of it: "<name>.corrupt-1000" passes the usual limit
    // of 255 bytes.
    const std::string tooLong(250, 'n');
    // Rows name only the fields that differ from these defaults. With the 250-byte name the file
    // itself can still be written, but ".corrupt-1000" adds 13 bytes and makes 263, so both
    // copying and moving fail.
    struct Case {
        const char* name = "";
        // Entries beside the damaged file before it is kept.
        std::map<std::string, std::string> before = {};
        // The damaged file's name and content; a folder holding the content stands for a file this
        // program may not read.
        std::string file = "store.json";
        std::string damage = "damage F";
        // When set, the content goes into "progress" inside a folder that bears the file's name,
        // so reading the path as a file fails while renaming it still works.
        bool folder = false;
        // The copy's name; none when nothing could be kept.
        std::optional<std::string> keptAs = {};
        // The complete folder afterwards, not just the new copy: a leftover, a lost copy or a
        // changed original shows up as a difference.
        std::map<std::string, std::string> after = {};
    };
    // At most five copies of one file remain. In the limit row five are there already, so 300.10,
    // the newest of them, goes and 1000 comes in. In the row after it only four of the eight
    // entries are real copies of store.json; if a lookalike or the copy of other.json were
    // counted, one of them would be missing afterwards.
    const std::vector<Case> table{
        {.name = "the first copy",
         .keptAs = "store.json.corrupt-1000",
         .after = {{"store.json", "damage F"}, {"store.json.corrupt-1000", "damage F"}}},
        {.name = "the same damage again is kept once",
         .before = {{"store.json.corrupt-900", "damage F"}},
         .keptAs = "store.json.corrupt-900",
         .after = {{"store.json", "damage F"}, {"store.json.corrupt-900", "damage F"}}},
        {.name = "distinct damage adds a copy",
         .before = {{"store.json.corrupt-900", "damage A"}},
         .keptAs = "store.json.corrupt-1000",
         .after = {{"store.json", "damage F"},
                   {"store.json.corrupt-900", "damage A"},
                   {"store.json.corrupt-1000", "damage F"}}},
        {.name = "distinct damage within one second takes the next number",
         .before = {{"store.json.corrupt-1000", "damage A"}, {"store.json.corrupt-1000.2", "damage B"}},
         .keptAs = "store.json.corrupt-1000.3",
         .after = {{"store.json", "damage F"},
                   {"store.json.corrupt-1000", "damage A"},
                   {"store.json.corrupt-1000.2", "damage B"},
                   {"store.json.corrupt-1000.3", "damage F"}}},
        // In time order, not the order of the names: 90 is the oldest and 300.10 the newest.
        {.name = "at the limit the newest before gives way",
         .before = {{"store.json.corrupt-90", "damage A"},
                    {"store.json.corrupt-100", "damage B"},
                    {"store.json.corrupt-300", "damage C"},
                    {"store.json.corrupt-300.2", "damage D"},
                    {"store.json.corrupt-300.10", "damage E"}},
         .keptAs = "store.json.corrupt-1000",
         .after = {{"store.json", "damage F"},
                   {"store.json.corrupt-90", "damage A"},
                   {"store.json.corrupt-100", "damage B"},
                   {"store.json.corrupt-300", "damage C"},
                   {"store.json.corrupt-300.2", "damage D"},
                   {"store.json.corrupt-1000", "damage F"}}},
        {.name = "copies of other files and names that only look like copies do not count",
         .before = {{"store.json.corrupt-100", "damage A"},
                    {"store.json.corrupt-200", "damage B"},
                    {"store.json.corrupt-300", "damage C"},
                    {"store.json.corrupt-400", "damage D"},
                    {"store.json.corrupt-last", "damage E"},
                    {"store.json.corrupt-500x", "damage E"},
                    {"store.json.corrupt-500.x", "damage E"},
                    {"other.json.corrupt-500", "damage F"}},
         .keptAs = "store.json.corrupt-1000",
         .after = {{"store.json", "damage F"},
                   {"store.json.corrupt-100", "damage A"},
                   {"store.json.corrupt-200", "damage B"},
                   {"store.json.corrupt-300", "damage C"},
                   {"store.json.corrupt-400", "damage D"},
                   {"store.json.corrupt-last", "damage E"},
                   {"store.json.corrupt-500x", "damage E"},
                   {"store.json.corrupt-500.x", "damage E"},
                   {"other.json.corrupt-500", "damage F"},
                   {"store.json.corrupt-1000", "damage F"}}},
        {.name = "what cannot be copied is moved aside whole",
         .folder = true,
         .keptAs = "store.json.corrupt-1000",
         .after = {{"store.json.corrupt-1000", "folder of damage F"}}},
        {.name = "what can be neither copied nor moved stays where it is",
         .file = tooLong,
         .keptAs = std::nullopt,
         .after = {{tooLong, "damage F"}}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        ScratchFolder folder("pellwyn-set-aside");
        for (const auto& [name, content] : row.before) {
            folder.write(name, content);
        }
        // For a folder row this is store.json/progress, which turns store.json itself into a
        // folder; for the others it is the damaged file.
        const auto file = row.folder ? folder / row.file / "progress" : folder / row.file;
        // The scratch folder takes names relative to itself, so its own path is stripped:
        // "store.json" or "store.json/progress" is what remains.
        folder.write(file.lexically_relative(folder.path()).string(), row.damage);
        CapturedReports reports(CapturedReports::quiet);

        // The clock is fixed so that names can be foretold. 1000.75 gives "corrupt-1000": the
        // fraction is dropped, not rounded up to 1001.
        const auto kept = SetAsideCopies([] {
                              return 1000.75;
                          }).keep(folder / row.file, "store unreadable", {"problem 1", "problem 2"});

        // The path returned is that of the copy holding this damage, which may be an older one:
        // with corrupt-900 already holding "damage F", that path comes back and no corrupt-1000 is
        // made.
        EXPECT_EQ(kept, row.keptAs ? std::optional(folder / *row.keptAs) : std::nullopt);
        EXPECT_EQ(listing(folder.path()), row.after);
        // One report is due whether or not a copy was made. The assertion stops the test before an
        // empty list is indexed.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].message, "store unreadable");
        // The problems are joined with "; " in the order given, and the outcome comes last.
        EXPECT_EQ(reports[0].details,
                  "problem 1; problem 2; " +
                      (kept ? "kept as " + kept->string()
                            : std::string("no copy could be made, so changes are not saved over it")));
    }
}

// Covers the whole decision: a missing file is no damage, a file read without problems is left
// alone, and one that cannot be read or has problems is kept aside and reported.
TEST(SetAsideCopies, ReadsAFileOrKeepsItAsideAndSaysWhetherItMayBeSavedOver) {
    // As in the test above: no copy's name can be made of it.
    const std::string tooLong(250, 'n');
    // Exactly the permitted size, so this text must be read and one more byte must be refused.
    // Blanks will do because the decoder below never parses what it is handed.
    const std::string largest(platform::JsonReading::maximumBytes, ' ');
    struct Case {
        const char* name = "";
        // The file's name and content, none when it is not there; a folder holding the content stands for
        // a file this program may not read.
        std::string file = "store.json";
        // No content means that no file is written, which must give an undamaged reading without a
        // report.
        std::optional<std::string> content = "entries";
        bool folder = false;
        // What the decoder finds wrong in any text it is handed.
        std::vector<std::string> problems = {};
        // The text the decoder is handed; none when it is not called.
        std::optional<std::string> decoded = {};
        // Set both for a file that could not be read and for one in which the decoder found
        // problems.
        bool damaged = false;
        std::optional<std::string> keptAs = {};
        // False only in the row where the file is damaged and no copy could be made; saving then
        // would destroy the sole copy of the content.
        bool maySaveOver = true;
        // How the one report's details begin; none when nothing is reported.
        std::optional<std::string> reported = {};
        // Empty by default, which fits the missing file: reading must not create one.
        std::map<std::string, std::string> after = {};
    };
    // In the two rows that cannot be read, no decoded text is given, so the decoder must not run
    // at all. The oversized file is still copied in full, while the folder is moved and so
    // vanishes from its old name.
    const std::vector<Case> table{
        {.name = "a file that is not there", .content = std::nullopt},
        {.name = "a file read whole", .decoded = "entries", .after = {{"store.json", "entries"}}},
        {.name = "a file as large as outside JSON may be",
         .content = largest,
         .decoded = largest,
         .after = {{"store.json", largest}}},
        {.name = "a file with problems",
         .problems = {"entry 2 unreadable", "entry 5 unreadable"},
         .decoded = "entries",
         .damaged = true,
         .keptAs = "store.json.corrupt-1000",
         .reported = "entry 2 unreadable; entry 5 unreadable; kept as ",
         .after = {{"store.json", "entries"}, {"store.json.corrupt-1000", "entries"}}},
        {.name = "a file larger than outside JSON may be",
         .content = largest + " ",
         .damaged = true,
         .keptAs = "store.json.corrupt-1000",
         .reported = "the file cannot be read: ",
         .after = {{"store.json", largest + " "}, {"store.json.corrupt-1000", largest + " "}}},
        {.name = "a file this program may not read",
         .folder = true,
         .damaged = true,
         .keptAs = "store.json.corrupt-1000",
         .reported = "the file cannot be read: ",
         .after = {{"store.json.corrupt-1000", "folder of entries"}}},
        {.name = "a file with problems that cannot be kept",
         .file = tooLong,
         .problems = {"entry 2 unreadable"},
         .decoded = "entries",
         .damaged = true,
         .maySaveOver = false,
         .reported = "entry 2 unreadable; no copy could be made",
         .after = {{tooLong, "entries"}}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        ScratchFolder folder("pellwyn-set-aside");
        if (row.content) {
            // Here the folder form is written as a relative name, so store.json becomes a folder
            // holding "progress".
            folder.write(row.folder ? row.file + "/progress" : row.file, *row.content);
        }
        CapturedReports reports(CapturedReports::quiet);
        // An optional tells a decoder that was never called from one that was handed an empty
        // text.
        std::optional<std::string> decoded;

        const auto reading =
            SetAsideCopies([] { return 1000.75; })
                .readOrKeep(folder / row.file, "store unreadable",
                            [&](const std::string& text, std::vector<std::string>& problems) {
                                decoded = text;
                                // The decoder reports by appending to the caller's list; an empty
                                // list after it returns means that the file is sound.
                                problems.insert(problems.end(), row.problems.begin(), row.problems.end());
                            });

        EXPECT_EQ(decoded, row.decoded);
        // The whole reading is compared, so a copy's path on an undamaged file fails just as a
        // missing path on a damaged one does.
        EXPECT_EQ(reading, (SetAsideCopies::Reading{.damaged = row.damaged,
                                                    .keptAs = row.keptAs ? std::optional(folder / *row.keptAs)
                                                                         : std::nullopt}));
        EXPECT_EQ(reading.maySaveOver(), row.maySaveOver);
        EXPECT_EQ(listing(folder.path()), row.after);
        ASSERT_EQ(reports.size(), row.reported ? 1u : 0u);
        if (row.reported) {
            EXPECT_EQ(reports[0].message, "store unreadable");
            // Only the beginning is compared, since the rest holds the scratch folder's path or
            // the reason for the failed read. A text shorter than expected simply compares
            // unequal.
            EXPECT_EQ(reports[0].details.substr(0, row.reported->size()), *row.reported)
                << reports[0].details;
        }
    }

    // A store without a file reads nothing.
    CapturedReports reports;
    // Starts false, so it stays false only if the decoder is never called for the empty path.
    bool decoded = false;
    EXPECT_EQ(
        SetAsideCopies().readOrKeep({}, "store unreadable",
                                    [&](const std::string&, std::vector<std::string>&) { decoded = true; }),
        SetAsideCopies::Reading{});
    EXPECT_FALSE(decoded);
    EXPECT_TRUE(reports.empty());
}
