/*
 * Runs the analytics, attribution and social SDK classes against scratch folders and checks what
 * they keep in memory and write as files of one JSON object per line. The analytics tests build
 * their clients on a frozen clock, so whole records can be compared, time stamp included. Events
 * may be logged before configure(), but reach the file only after it. Attribution takes its key
 * and consent first, since connect() depends on both.
 */
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Sdk/FileAnalyticsSdk.hpp"
#include "Platform/Sdk/RecordingAttributionSdk.hpp"
#include "Platform/Sdk/RecordingSocialSdk.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using nlohmann::json;
using platform::testing::CapturedReports;
using platform::testing::ScratchFolder;
using sdk::FileAnalyticsSdk;
using sdk::RecordingAttributionSdk;

namespace {

// A file that cannot be read gives no lines rather than an error, so a caller has to check the
// count or contents. A line that is not JSON makes json::parse throw, which fails the test.
std::vector<json> lines(const std::filesystem::path& file) {
    std::vector<json> result;
    std::istringstream stream(platform::FileSystem::read(file).value_or(""));
    std::string line;
    while (std::getline(stream, line)) {
        result.push_back(json::parse(line));
    }
    return result;
}

// The clock stands still at 1709670600.25, which prints as 2024-03-05T20:30:00.250Z, so expected
// records can spell out their time. The default cap is 1048576 bytes.
FileAnalyticsSdk::Options options(const std::filesystem::path& file, std::size_t cap = 1u << 20) {
    return {file, cap, [] { return 1709670600.25; }};
}

} // namespace

TEST(FileAnalyticsSdk, AppendsEventsAndErrorsAsJsonLinesOnceConfigured) {
    ScratchFolder folder("pellwyn-analytics");
    const auto file = folder / "state" / "analytics.jsonl";
    FileAnalyticsSdk analytics(options(file));
    analytics.logEvent("Level_Opened", {{"Level", "3"}});
    // The event logged above is held back, not lost: it has to turn up as the first line once
    // configure() has run.
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before configure";
    analytics.configure();
    analytics.recordError("[Assertion]: Board Missing", 1, {{"message", "board_41"}, {"line", "12"}});
    // What arrives while collection is off is discarded, not held as before configure(), so
    // neither Dropped record may appear later.
    analytics.setCollectionEnabled(false);
    analytics.logEvent("Dropped", {});
    analytics.recordError("Dropped", 2, {});
    analytics.setCollectionEnabled(true);
    analytics.logEvent("Rewarded_Video", {{"Result", "No_Fill"}});

    const std::vector<json> expected{
        {{"time", "2024-03-05T20:30:00.250Z"},
         {"kind", "event"},
         {"name", "Level_Opened"},
         {"parameters", {{"Level", "3"}}}},
        {{"time", "2024-03-05T20:30:00.250Z"},
         {"kind", "error"},
         {"domain", "[Assertion]: Board Missing"},
         {"code", 1},
         {"userInfo", {{"line", "12"}, {"message", "board_41"}}}},
        {{"time", "2024-03-05T20:30:00.250Z"},
         {"kind", "event"},
         {"name", "Rewarded_Video"},
         {"parameters", {{"Result", "No_Fill"}}}},
    };
    // Parsed objects compare equal whatever the order of their keys, but the lines must come in
    // the order of the calls.
    EXPECT_EQ(lines(file), expected);
}

TEST(FileAnalyticsSdk, KeepsOneOlderFileWhenTheLogOutgrowsItsCap) {
    ScratchFolder folder("pellwyn-analytics");
    const auto file = folder / "analytics.jsonl";
    const std::size_t cap = 400;
    FileAnalyticsSdk analytics(options(file, cap));
    analytics.configure();
    // The time stamp alone takes 24 characters, so 40 lines need at least 960 bytes. Two files of
    // 400 cannot hold that, so the oldest events have to drop out.
    for (int i = 0; i < 40; ++i) {
        analytics.logEvent("Event", {{"Index", std::to_string(i)}});
    }
    const auto current = lines(file);
    const auto older = lines(folder / "analytics.jsonl.1");
    EXPECT_LE(std::filesystem::file_size(file), cap);
    EXPECT_LE(std::filesystem::file_size(folder / "analytics.jsonl.1"), cap);
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl.2"));
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(current.back()["parameters"]["Index"], "39");
    // The two files hold the latest events without a gap.
    EXPECT_EQ(std::stoi(older.back()["parameters"]["Index"].get<std::string>()) + 1,
              std::stoi(current.front()["parameters"]["Index"].get<std::string>()));

    // A size counted from zero here would let new lines pile on top of the old ones past the cap.
    FileAnalyticsSdk reopened(options(file, cap));
    reopened.configure();
    reopened.logEvent("After relaunch", {});
    EXPECT_LE(std::filesystem::file_size(file), cap) << "a relaunch counts what the file already holds";
}

TEST(FileAnalyticsSdk, AnUnwritableLogIsReportedOnceAndNeverStopsTheGame) {
    ScratchFolder folder("pellwyn-analytics");
    // A regular file stands where the log's parent folder would be, so the log cannot be created.
    const auto blocker = folder.write("blocker", "a file where a folder should be");
    CapturedReports reports(CapturedReports::quiet);
    FileAnalyticsSdk analytics(options(blocker / "analytics.jsonl"));
    analytics.configure();
    for (int i = 0; i < 5; ++i) {
        analytics.logEvent("Event", {});
    }
    EXPECT_EQ(reports.size(), 1u);
}

TEST(FileAnalyticsSdk, TimestampsAreUtcWithMilliseconds) {
    // The last row shows that milliseconds are cut, not rounded: .9996 gives .999, where rounding
    // would carry into the next second. Its date is a leap day in a century year.
    const std::vector<std::pair<double, std::string>> table{
        {0.0, "1970-01-01T00:00:00.000Z"},
        {1709670600.25, "2024-03-05T20:30:00.250Z"},
        {951782400.9996, "2000-02-29T00:00:00.999Z"},
    };
    for (const auto& [seconds, text] : table) {
        EXPECT_EQ(FileAnalyticsSdk::timestamp(seconds), text);
    }
}

TEST(RecordingAttributionSdk, ReportsALaunchOnlyWithAKeyWhileOptedInAndNeverWritesTheKey) {
    const std::string key = "K3Y0NLYF0RTESTS0000000000000000Z";
    struct Case {
        const char* name;
        std::string key;
        bool optIn;
        bool connected;
    };
    const std::vector<Case> table{
        {"key and consent", key, true, true},
        {"no key", "", true, false},
        {"opted out", key, false, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        ScratchFolder folder("pellwyn-attribution");
        const auto log = folder / "attribution.jsonl";
        RecordingAttributionSdk attribution(log);
        attribution.configure(row.key);
        if (row.optIn) {
            attribution.optIn();
        } else {
            attribution.optOut();
        }
        attribution.connect();
        EXPECT_EQ(attribution.isConnected(), row.connected);
        EXPECT_EQ(attribution.usesApiKey(key), !row.key.empty());
        EXPECT_EQ(attribution.calls().front(), RecordingAttributionSdk::Call::configure);
        const auto written = platform::FileSystem::read(log).value_or("");
        // The key, the consent choice and the connect call make one line each, even where no
        // connection results. The count also proves that the log was read, since the search for
        // the key below would pass on empty text.
        EXPECT_EQ(lines(log).size(), 3u);
        EXPECT_EQ(written.find(key), std::string::npos);
    }
}

TEST(RecordingSocialSdk, KeepsLaunchesAndAppEventsAsTold) {
    ScratchFolder folder("pellwyn-social");
    sdk::RecordingSocialSdk social(folder / "social.jsonl");
    social.applicationDidFinishLaunching({{"notification", "daily_local_monday_20:30"}});
    social.logAppEvent("Rewarded Video", {{"Result", "No Fill"}});
    ASSERT_EQ(social.launches().size(), 1u);
    EXPECT_EQ(social.launches()[0].at("notification"), "daily_local_monday_20:30");
    ASSERT_EQ(social.events().size(), 1u);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(social.events()[0],
              (sdk::RecordingSocialSdk::AppEvent{"Rewarded Video", {{"Result", "No Fill"}}}));
    const auto written = lines(folder / "social.jsonl");
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1]["parameters"]["Result"], "No Fill");
}
