/*
 * Checks a key-value store kept in a JSON file: exact conversions between types, reloading, and
 * what becomes of damaged files, folders that cannot be written and saves cut short. Most tests
 * write through one store, or put raw text in the file, and then open another store on the same
 * path, so what they read has passed through the disk. Opening is when damage is found, copied
 * aside and reported; each change is saved by the call that makes it. A temporary folder keeps
 * these files apart from the user's own.
 */
#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/UserDefaults.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using platform::Bytes;
using platform::UserDefaults;
using platform::Value;
using platform::testing::CapturedReports;

namespace {

// Declared before the stores that use it, so it is destroyed after them and the folder outlives
// every store in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device random;
        // The random number keeps tests running at the same time out of each other's folders.
        path_ = std::filesystem::temp_directory_path() / ("pellwyn-defaults-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One stored value and what each typed reader must answer. An empty optional means that the reader
// has to refuse, not return a rounded or default value.
struct Conversion {
    const char* name;
    Value stored;
    std::optional<bool> asBool;
    std::optional<std::int64_t> asInt;
    std::optional<std::uint64_t> asUInt;
    std::optional<double> asDouble;
    std::optional<std::string> asString;
    std::optional<Bytes> asData;
};

} // namespace

TEST(UserDefaults, TypedReadersConvertOnlyWhatFitsExactly) {
    // The edges are the large numbers. 2^63 is one past the largest int64, yet fits uint64 and is
    // exact as a double. The largest int64, 2^63 - 1, needs 63 significant bits where a double
    // holds 53, so the double reader must refuse it rather than give 2^63.
    const std::vector<Conversion> table{
        {"true", Value(true), true, 1, 1u, 1.0, std::nullopt, std::nullopt},
        {"false", Value(false), false, 0, 0u, 0.0, std::nullopt, std::nullopt},
        {"1 reads as true", Value(1), true, 1, 1u, 1.0, std::nullopt, std::nullopt},
        {"2 is no Boolean", Value(2), std::nullopt, 2, 2u, 2.0, std::nullopt, std::nullopt},
        {"-1 is no unsigned", Value(-1), std::nullopt, -1, std::nullopt, -1.0, std::nullopt, std::nullopt},
        {"integral double", Value(2.0), std::nullopt, 2, 2u, 2.0, std::nullopt, std::nullopt},
        {"fraction", Value(2.5), std::nullopt, std::nullopt, std::nullopt, 2.5, std::nullopt, std::nullopt},
        {"1.0 reads as true", Value(1.0), true, 1, 1u, 1.0, std::nullopt, std::nullopt},
        {"NaN is no integer", Value(std::nan("")), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt},
        {"2^63 is past int64", Value(9223372036854775808.0), std::nullopt, std::nullopt,
         9223372036854775808ull, 9223372036854775808.0, std::nullopt, std::nullopt},
        {"uint64 max", Value(std::uint64_t{UINT64_MAX}), std::nullopt, std::nullopt, UINT64_MAX, std::nullopt,
         std::nullopt, std::nullopt},
        {"int64 max is no exact double", Value(std::int64_t{INT64_MAX}), std::nullopt, INT64_MAX,
         static_cast<std::uint64_t>(INT64_MAX), std::nullopt, std::nullopt, std::nullopt},
        {"text", Value("yes"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, "yes", std::nullopt},
        {"numeric text is text", Value("5"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, "5",
         std::nullopt},
        {"bytes", Value(Bytes{1, 2}), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         Bytes{1, 2}},
    };
    TemporaryFolder folder;
    const auto file = folder.path() / "defaults.json";
    {
        UserDefaults store(file);
        for (const auto& row : table) {
            // The row's name doubles as its key, so every value lies in the same file.
            store.setValueForKey(row.stored, row.name);
        }
    }
    // The same answers from the live store and from one reloaded from disk: types survive the file.
    UserDefaults live(file);
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(live.boolForKey(row.name), row.asBool);
        EXPECT_EQ(live.intForKey(row.name), row.asInt);
        EXPECT_EQ(live.uintForKey(row.name), row.asUInt);
        // NaN is unequal even to itself, so its row cannot be compared here. It is left out by
        // name and checked with isnan after the loop.
        if (row.asDouble) {
            EXPECT_EQ(live.doubleForKey(row.name), row.asDouble);
        } else if (std::string(row.name) != "NaN is no integer") {
            EXPECT_EQ(live.doubleForKey(row.name), std::nullopt);
        }
        EXPECT_EQ(live.stringForKey(row.name), row.asString);
        EXPECT_EQ(live.dataForKey(row.name), row.asData);
    }
    // A missing value turns into 0, which is not NaN, so a lost entry fails too.
    EXPECT_TRUE(std::isnan(live.doubleForKey("NaN is no integer").value_or(0)));
    EXPECT_EQ(live.boolForKey("never written"), std::nullopt);
}

TEST(UserDefaults, NestedValuesAndRemovalSurviveAReload) {
    TemporaryFolder folder;
    // The "nested" folder does not exist yet; the store has to make it when it saves.
    const auto file = folder.path() / "nested" / "defaults.json";
    const Value nested(Value::Dictionary{{"list", Value(Value::Array{Value(1), Value("two"), Value(3.5)})},
                                         {"flag", Value(true)}});
    {
        UserDefaults store(file);
        store.setValueForKey(nested, "nested");
        store.setValueForKey(Value("gone soon"), "removed");
        store.removeValueForKey("removed");
        // Removing a key that was never there must do nothing, and above all not disturb the
        // others.
        store.removeValueForKey("never there");
    }
    UserDefaults reloaded(file);
    EXPECT_EQ(reloaded.valueForKey("nested"), nested);
    EXPECT_EQ(reloaded.valueForKey("removed"), std::nullopt);
    EXPECT_EQ(reloaded.keys(), std::vector<std::string>{"nested"});
}

TEST(UserDefaults, UnreadableFileIsKeptAsideReportedAndTheStoreStartsEmpty) {
    // A value nested 30,000 deep.
    std::string deep;
    // Each level opens an object and an array, and the second loop closes them in reverse order.
    // The text is therefore well formed, and its depth is the only thing wrong with it.
    for (int level = 0; level < 30000; ++level) {
        deep += R"({"array":[)";
    }
    for (int level = 0; level < 30000; ++level) {
        deep += "]}";
    }
    deep = R"({"format":"pellwyn-defaults","version":1,"values":{"a":)" + deep + "}}";
    // A sound file to which one case adds a NUL and more text. A reader that stopped at the NUL
    // would take it for valid, so the full length has to count.
    const std::string valid = UserDefaults::encode({{"kept", Value(1)}});
    const std::vector<std::pair<const char*, std::string>> cases{
        {"torn JSON", "{\"format\":\"pellwyn-defaults\",\"values\":{\"a\":{\"int\":"},
        {"not an object", "[1, 2, 3]"},
        {"binary noise", "\x01\x02\xff\xfe"},
        {"a value nested 30,000 deep", deep},
        {"garbage after a NUL", valid + std::string(1, '\0') + "{\"values\":{}}"},
        {"a number past the double range",
         R"({"format":"pellwyn-defaults","values":{"a":{"double":1e999}}})"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        TemporaryFolder folder;
        const auto file = folder.path() / "defaults.json";
        // The unnamed stream is closed at the end of this statement, so the content is on disk
        // before the store opens the file.
        std::ofstream(file, std::ios::binary) << content;
        CapturedReports reports(CapturedReports::quiet);

        UserDefaults store(file);
        EXPECT_TRUE(store.keys().empty());
        ASSERT_EQ(reports.size(), 1u);
        ASSERT_TRUE(store.backupPath());
        // The backup must equal the damaged content byte for byte, including the NUL and the
        // binary noise.
        EXPECT_EQ(platform::FileSystem::read(*store.backupPath()), content);

        // Writing afterwards replaces the bad file with a readable one; the backup stays.
        store.setValueForKey(Value(7), "fresh");
        // A second store reads the file, so the value has to have been saved already while the
        // first store is still open.
        EXPECT_EQ(UserDefaults(file).intForKey("fresh"), 7);
        EXPECT_TRUE(std::filesystem::exists(*store.backupPath()));
    }
}

TEST(UserDefaults, EachDistinctDamageIsKeptOnceAndTheOldestCopiesLongest) {
    TemporaryFolder folder;
    const auto file = folder.path() / "defaults.json";
    // This setting is global, so it is switched back once the damaged files have been opened.
    platform::Diagnostics::setQuiet(true);
    // Gathers the contents of the copies, not their names, which depend on the clock. Sorting
    // makes up for the unspecified order of the directory.
    const auto copies = [&] {
        std::vector<std::string> contents;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().rfind("defaults.json.corrupt-", 0) == 0) {
                contents.push_back(platform::FileSystem::read(entry.path()).value_or(""));
            }
        }
        std::sort(contents.begin(), contents.end());
        return contents;
    };
    // The same damaged file, left in place over three launches, is copied once.
    std::ofstream(file) << "damage 1";
    for (int launch = 0; launch < 3; ++launch) {
        // A backup path is given on every launch, also when the copy dates from an earlier one.
        EXPECT_TRUE(UserDefaults(file).backupPath());
    }
    EXPECT_EQ(copies(), std::vector<std::string>{"damage 1"});
    // Distinct damage within one second gets distinct names; past the limit the newest copy gives way.
    for (int damage = 2; damage <= 7; ++damage) {
        std::ofstream(file, std::ios::trunc) << "damage " << damage;
        UserDefaults store(file);
        ASSERT_TRUE(store.backupPath());
        EXPECT_EQ(platform::FileSystem::read(*store.backupPath()), "damage " + std::to_string(damage));
    }
    platform::Diagnostics::setQuiet(false);
    EXPECT_EQ(copies(),
              (std::vector<std::string>{"damage 1", "damage 2", "damage 3", "damage 4", "damage 7"}));
}

TEST(UserDefaults, WhatCannotEvenBeCopiedIsMovedAsideWhole) {
    // A folder where the file should be stands for a file this program may not read at all.
    TemporaryFolder folder;
    const auto file = folder.path() / "defaults.json";
    // A folder cannot be read or copied as a file, but it can be renamed, and its content goes
    // along.
    std::filesystem::create_directory(file);
    std::ofstream(file / "progress") << "the player's";
    platform::Diagnostics::setQuiet(true);
    UserDefaults store(file);
    platform::Diagnostics::setQuiet(false);
    ASSERT_TRUE(store.backupPath());
    EXPECT_EQ(platform::FileSystem::read(*store.backupPath() / "progress"), "the player's");
    store.setValueForKey(Value(2), "keys");
    EXPECT_EQ(UserDefaults(file).intForKey("keys"), 2) << "the store saves again once the damage is aside";
}

TEST(UserDefaults, OneUnreadableEntryCostsOnlyThatEntry) {
    TemporaryFolder folder;
    const auto file = folder.path() / "defaults.json";
    // Three of the five entries are bad, each in its own way: a wrong type, undecodable data and
    // an unknown type name. The sound ones on either side must still load.
    std::ofstream(file) << R"({"format":"pellwyn-defaults","version":1,"values":{
        "good":{"int":5},
        "bad type":{"int":"five"},
        "bad data":{"data":"not base64!"},
        "unknown":{"colour":1},
        "also good":{"string":"kept"}}})";
    CapturedReports reports(CapturedReports::quiet);
    UserDefaults store(file);
    EXPECT_EQ(store.intForKey("good"), 5);
    EXPECT_EQ(store.stringForKey("also good"), "kept");
    EXPECT_EQ(store.keys().size(), 2u);
    // The three bad entries share one report, and the file is kept aside although part of it could
    // be used.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(store.backupPath());
}

TEST(UserDefaults, AFolderThatCannotBeWrittenIsToldAtOnceAndChangesLastInMemory) {
    TemporaryFolder folder;
    // A plain file stands where a folder is needed, so no folder can be made beneath it, whatever
    // rights the user running the test has.
    std::ofstream(folder.path() / "config") << "a file where the config folder should be";
    CapturedReports reports(CapturedReports::quiet);
    UserDefaults blocked(folder.path() / "config" / "pellwyn" / "defaults.json");
    // Counted before the first change, to show that opening alone gives the warning. The failed
    // save adds the second report, and the store whose folder can still be made adds none.
    const std::size_t atStart = reports.size();
    blocked.setValueForKey(Value(3), "keys");
    UserDefaults fresh(folder.path() / "not yet made" / "defaults.json");

    ASSERT_EQ(atStart, 1u);
    EXPECT_EQ(reports[0].message, "user defaults cannot be saved");
    EXPECT_EQ(reports[0].details,
              (folder.path() / "config").string() + " is not a folder; changes last until the program quits");
    EXPECT_EQ(blocked.intForKey("keys"), 3);
    EXPECT_EQ(reports.size(), 2u) << "the failed save is told as well, and a folder still to be made is fine";
}

TEST(UserDefaults, InMemoryStoreWritesNoFile) {
    // An empty path means no file: values live only as long as the store.
    UserDefaults store{std::filesystem::path()};
    store.setValueForKey(Value(1), "a");
    EXPECT_EQ(store.intForKey("a"), 1);
    EXPECT_TRUE(store.path().empty());
}

// A writer killed at any moment must leave a file that loads with either the old or the new content.
TEST(UserDefaults, SaveKilledAtRandomMomentsNeverLeavesAnUnreadableFile) {
    TemporaryFolder folder;
    const auto file = folder.path() / "defaults.json";
    {
        UserDefaults seed(file);
        seed.setValueForKey(Value(0), "counter");
    }
    // The fixed seed repeats the same pauses in each run, though where a kill lands still depends
    // on the system's timing.
    std::mt19937 random(20261217);
    // Microseconds, so up to 3 ms. A very short pause may kill the child before it has saved
    // anything, which must leave the old content.
    std::uniform_int_distribution<int> pause(0, 3000);
    std::int64_t lastSeen = 0;
    for (int round = 0; round < 60; ++round) {
        // The child never leaves its loop, so it neither returns into the test runner nor runs the
        // destructor that would delete the folder under the parent.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UserDefaults store(file);
            // A lost counter would start far below zero, and once saved it would fail the parent's
            // check that the counter never goes back.
            std::int64_t counter = store.intForKey("counter").value_or(-1000000);
            // A large value makes each save take long enough to be cut in the middle.
            const std::string filler(64 * 1024, 'x');
            for (;;) {
                ++counter;
                store.setValueForKey(Value(filler + std::to_string(counter)), "payload");
                store.setValueForKey(Value(counter), "counter");
            }
        }
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure that the child is gone before the file is read, and leaves no zombie
        // process behind.
        waitpid(child, &status, 0);

        std::vector<std::string> problems;
        // The file is read and decoded directly. Opening a store here could put damage aside and
        // clear leftovers, and so hide what the kill left behind.
        const auto text = platform::FileSystem::read(file);
        ASSERT_TRUE(text) << "round " << round;
        const auto values = UserDefaults::decode(*text, problems);
        ASSERT_TRUE(problems.empty()) << "round " << round << ": " << problems.front();
        ASSERT_TRUE(values.contains("counter")) << "round " << round;
        const auto counter = values.at("counter").asInt();
        ASSERT_TRUE(counter);
        // Equal is allowed, since the child may have died before its first complete save; a
        // smaller number would mean that a finished save was undone.
        EXPECT_GE(*counter, lastSeen);
        lastSeen = *counter;
    }
    // Opening the store clears the temporary files that killed saves left behind.
    UserDefaults reopened(file);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename().string().rfind(".defaults.json.tmp-", 0), std::string::npos)
            << entry.path();
    }
}

// This store lies at the standard path, not in a temporary folder, so the test only looks at it
// and sets nothing.
TEST(UserDefaults, StandardStoreIsOneSharedStoreOverTheStandardFile) {
    const auto store = UserDefaults::standard();
    EXPECT_EQ(store, UserDefaults::standard());
    EXPECT_EQ(store->path(), UserDefaults::standardPath());
}
