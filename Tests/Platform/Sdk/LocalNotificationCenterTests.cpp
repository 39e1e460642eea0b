/*
 * Checks a notification center that keeps its permission answer and its pending requests in a JSON
 * file. The tests drive it with a manual run loop: a call is made, runUntilIdle lets queued
 * completions and taps run, and then the results are read. A second center made over the same path
 * stands for a later launch, so its state shows what really reached the disk. The last tests start
 * from files damaged on purpose and look at the reports, the copy set aside and the bytes left in
 * place.
 */
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/LocalNotificationCenter.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/FileIdentity.hpp"
#include "Tests/Support/Platform/FileThatCannotBeKept.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <iterator>

using platform::RunLoop;
using platform::testing::CapturedReports;
using platform::testing::FileThatCannotBeKept;
using platform::testing::inodeOf;
using platform::testing::ScratchFolder;
using sdk::AuthorizationOptions;
using sdk::AuthorizationStatus;
using sdk::LocalNotificationCenter;
using sdk::NotificationRequest;
using sdk::NotificationResponse;

namespace {

// Builds a valid request for 20:30 on the given weekday. Requests are compared as whole values, so
// calling this again with the same arguments gives the expected value for a check.
NotificationRequest weekly(const std::string& identifier, int weekday, bool repeats = true) {
    NotificationRequest request;
    request.identifier = identifier;
    request.content.title = "Come back";
    request.content.body = "A board is waiting";
    request.content.categoryIdentifier = "weekly";
    request.content.badge = 1;
    request.content.sound = sdk::NotificationSound::defaultSound;
    request.trigger.dateMatching = {weekday, 20, 30};
    request.trigger.repeats = repeats;
    return request;
}

// Records the responses it is handed. With completes set to false it drops the completion
// uncalled, which the center has to notice and report.
class TapLog : public sdk::UserNotificationCenterDelegate {
public:
    void didReceiveResponse(sdk::UserNotificationCenter&, const NotificationResponse& response,
                            std::function<void()> completion) override {
        responses.push_back(response);
        if (completes) {
            completion();
        }
    }
    std::vector<NotificationResponse> responses;
    bool completes = true;
};

// The constructor body calls make(), which reads the folder, file name and loop, so it runs after
// those members are initialised. Centers hold a clock that captures this, so the fixture must stay
// where it is and outlive them.
struct Fixture {
    explicit Fixture(bool grants = true) { center = make(grants); }

    std::shared_ptr<LocalNotificationCenter> make(bool grants = true) {
        // The path is fixed when the center is made, but the clock reads wallTime at the moment it
        // is called. A test that changes fileName must therefore do so before calling make().
        return LocalNotificationCenter::make({folder / fileName, grants, [this] { return wallTime; }}, loop);
    }

    // Asks through the callback, checks that nothing was answered inside the call, then runs the
    // loop to collect the answer. If the callback never runs, the result is an empty list.
    std::vector<NotificationRequest> pendingNow() {
        std::optional<std::vector<NotificationRequest>> answer;
        center->getPendingNotificationRequests(
            [&](std::vector<NotificationRequest> pending) { answer = pending; });
        EXPECT_FALSE(answer) << "answered inside the call";
        loop->runUntilIdle();
        return answer.value_or(std::vector<NotificationRequest>{});
    }

    ScratchFolder folder{"pellwyn-notifications"};
    std::string fileName = "notifications.json";
    // The file set aside for damage carries this number in its name, as in
    // "notifications.json.corrupt-1700000000".
    double wallTime = 1'700'000'000.0;
    std::shared_ptr<RunLoop> loop = RunLoop::makeManual();
    std::shared_ptr<LocalNotificationCenter> center;
};

} // namespace

TEST(LocalNotificationCenter, AnswersPermissionOnALaterTurnAndRemembersTheAnswer) {
    for (const bool grants : {true, false}) {
        SCOPED_TRACE(grants ? "granting" : "refusing");
        Fixture f(grants);
        std::optional<bool> answer;
        f.center->requestAuthorization(
            {AuthorizationOptions::alert | AuthorizationOptions::sound | AuthorizationOptions::badge},
            [&](bool granted, std::optional<std::string> error) {
                EXPECT_EQ(error, std::nullopt);
                answer = granted;
            });
        EXPECT_FALSE(answer);
        f.loop->runUntilIdle();
        // An empty optional equals neither true nor false, so this also proves that the callback
        // ran.
        EXPECT_EQ(answer, grants);

        const auto expected = grants ? AuthorizationStatus::authorized : AuthorizationStatus::denied;
        // This center is never asked for permission before its settings are read, so the status
        // can only come from the file.
        auto reopened = f.make(grants);
        std::optional<sdk::NotificationSettings> settings;
        reopened->getNotificationSettings([&](sdk::NotificationSettings s) { settings = s; });
        f.loop->runUntilIdle();
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->authorizationStatus, expected);

        // Asked again on a later launch, the same answer leaves the file alone (a write is a rename and
        // a new inode); a changed one is remembered.
        const auto file = f.folder / "notifications.json";
        const auto written = inodeOf(file);
        // The comparisons below mean something only if a real inode was found, so the test stops
        // here on 0.
        ASSERT_NE(written, 0u);
        reopened->requestAuthorization({}, nullptr);
        f.loop->runUntilIdle();
        EXPECT_EQ(inodeOf(file), written);
        // The test keeps no reference to this center, yet its changed answer must be in the file
        // once the loop has run.
        f.make(!grants)->requestAuthorization({}, nullptr);
        f.loop->runUntilIdle();
        EXPECT_NE(inodeOf(file), written);
        f.make(grants)->getNotificationSettings([&](sdk::NotificationSettings s) { settings = s; });
        f.loop->runUntilIdle();
        // The old value is still in settings if the callback did not run, so this check fails in
        // that case too.
        EXPECT_NE(settings->authorizationStatus, expected);
    }
}

TEST(LocalNotificationCenter, PendingRequestsAreReplacedByIdentifierRemovedAndKeptAcrossLaunches) {
    Fixture f;
    std::vector<std::optional<std::string>> results;
    auto record = [&](std::optional<std::string> error) { results.push_back(error); };
    // Four adds under three identifiers: the second "a" takes the place of the first.
    f.center->add(weekly("a", 1), record);
    f.center->add(weekly("b", 2), record);
    f.center->add(weekly("c", 3), record);
    auto changed = weekly("a", 5);
    changed.content.title = "Changed";
    f.center->add(changed, record);
    EXPECT_TRUE(results.empty()) << "completions come on a later turn";
    f.loop->runUntilIdle();
    // One success for each of the four adds, the replacing one included.
    EXPECT_EQ(results, std::vector<std::optional<std::string>>(4, std::nullopt));

    // A replacement moves to the end instead of keeping its old place: a, b, c and then a again
    // gives b, c, a, with the last on weekday 5 and titled "Changed".
    const std::vector<NotificationRequest> expected{weekly("b", 2), weekly("c", 3), changed};
    EXPECT_EQ(f.pendingNow(), expected);
    EXPECT_EQ(f.make()->pending(), expected) << "a new launch reads the same requests";
    // A file that lists an identifier twice reads as adding both in turn.
    AuthorizationStatus status = AuthorizationStatus::notDetermined;
    std::vector<std::string> problems;
    EXPECT_EQ(LocalNotificationCenter::decode(
                  LocalNotificationCenter::encode(AuthorizationStatus::authorized,
                                                  {weekly("a", 1), weekly("b", 2), weekly("c", 3), changed}),
                  status, problems),
              expected);
    // A repeated identifier is resolved without being counted as damage.
    EXPECT_TRUE(problems.empty());

    f.center->removePendingNotificationRequests({"c", "unknown"});
    // The loop has not run since the removal, so the file must already be up to date when the call
    // returns. The identifier that was not pending is ignored.
    EXPECT_EQ(f.make()->pending(), (std::vector<NotificationRequest>{weekly("b", 2), changed}));
    f.center->removeAllPendingNotificationRequests();
    EXPECT_TRUE(f.pendingNow().empty());
    EXPECT_TRUE(f.make()->pending().empty());
}

TEST(LocalNotificationCenter, RefusesRequestsThatCannotFireWithAClearError) {
    struct Case {
        const char* name;
        NotificationRequest request;
        const char* says;
    };
    // Each request below starts out valid apart from one broken part, so the error can be traced
    // to that part alone.
    auto noIdentifier = weekly("", 1);
    auto noDate = weekly("x", 1);
    // Clears the weekday, hour and minute together, leaving a trigger with nothing to match.
    noDate.trigger.dateMatching = {};
    auto badWeekday = weekly("x", 8);
    auto badHour = weekly("x", 1);
    badHour.trigger.dateMatching.hour = 24;
    auto badMinute = weekly("x", 1);
    badMinute.trigger.dateMatching.minute = -1;
    auto badBadge = weekly("x", 1);
    badBadge.content.badge = -2;
    const std::vector<Case> table{
        {"no identifier", noIdentifier, "identifier"}, {"no date", noDate, "matches no date"},
        {"weekday 8", badWeekday, "weekday 8"},        {"hour 24", badHour, "hour 24"},
        {"minute -1", badMinute, "minute -1"},         {"negative badge", badBadge, "badge"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        Fixture f;
        std::optional<std::string> error;
        f.center->add(row.request, [&](std::optional<std::string> e) { error = e; });
        f.loop->runUntilIdle();
        // Stops the whole test, later rows included, because the next line dereferences the error.
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(row.says), std::string::npos) << *error;
        EXPECT_TRUE(f.center->pending().empty());
    }
}

TEST(LocalNotificationCenter, ASaveThatFailsIsReportedToTheCallerAndChangesNothing) {
    ScratchFolder folder("pellwyn-notifications");
    // A plain file takes the place of the parent folder, so no file can be created beneath it and
    // the save has to fail.
    const auto blocker = folder.write("blocker", "a file where a folder should be");
    auto loop = RunLoop::makeManual();
    auto center = LocalNotificationCenter::make({blocker / "notifications.json", true}, loop);
    std::optional<std::string> error;
    center->add(weekly("a", 1), [&](std::optional<std::string> e) { error = e; });
    loop->runUntilIdle();
    EXPECT_TRUE(error);
    // Memory must agree with the disk: a request that could not be saved is not pending either.
    EXPECT_TRUE(center->pending().empty());
}

TEST(LocalNotificationCenter, ATapReachesTheDelegateOnceOneIsSet) {
    Fixture f;
    f.center->add(weekly("weekly", 2, true));
    f.center->add(weekly("once", 3, false));
    auto log = std::make_shared<TapLog>();

    // Launched from a tap: the tap is asked for before the app has set its delegate.
    f.center->deliverTap("weekly");
    // The loop goes idle with no delegate set, so the center has to hold on to the tap instead of
    // dropping it.
    f.loop->runUntilIdle();
    f.center->setDelegate(log);
    EXPECT_TRUE(log->responses.empty()) << "delivered on a later turn";
    f.loop->runUntilIdle();
    ASSERT_EQ(log->responses.size(), 1u);
    // The delegate receives the full request as it was added, not just its identifier.
    EXPECT_EQ(log->responses[0].request, weekly("weekly", 2, true));

    f.center->deliverTap("once");
    f.loop->runUntilIdle();
    ASSERT_EQ(log->responses.size(), 2u);
    EXPECT_EQ(log->responses[1].request.identifier, "once");
    EXPECT_EQ(f.make()->pending(), (std::vector<NotificationRequest>{weekly("weekly", 2, true)}))
        << "a delivered one-off request is no longer pending; a repeating one stays";
}

TEST(LocalNotificationCenter, TapsThatCannotBeHandledAreReported) {
    Fixture f;
    f.center->add(weekly("weekly", 2));
    auto log = std::make_shared<TapLog>();
    log->completes = false;
    f.center->setDelegate(log);
    // Must exist before the taps are delivered, since it collects the reports made while it is
    // alive.
    CapturedReports reports(CapturedReports::quiet);
    f.center->deliverTap("unknown");
    f.center->deliverTap("weekly");
    f.loop->runUntilIdle();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].message, "no pending notification to open");
    EXPECT_EQ(reports[0].details, "\"unknown\" is not pending; pending: weekly")
        << "the message names what could be opened";
    EXPECT_EQ(reports[1].message, "notification response never completed");
    // Only "weekly" got as far as the delegate; the unknown identifier was stopped before it.
    EXPECT_EQ(log->responses.size(), 1u);

    // A delegate that is gone is not called; the tap waits for the next one.
    log.reset();
    f.center->deliverTap("weekly");
    f.loop->runUntilIdle();
    auto next = std::make_shared<TapLog>();
    f.center->setDelegate(next);
    f.loop->runUntilIdle();
    EXPECT_EQ(next->responses.size(), 1u);
}

TEST(LocalNotificationCenter, AnUnreadableFileIsKeptAsideAndWhatCanBeReadSurvives) {
    const std::string good =
        LocalNotificationCenter::encode(AuthorizationStatus::authorized, {weekly("good", 4)});
    auto oneBad = nlohmann::json::parse(good);
    // The text stays valid JSON, but this entry has a number where its content should be. Only the
    // entry is lost; the good request and the status survive.
    oneBad["pending"].push_back({{"identifier", "bad"}, {"content", 7}});
    struct Case {
        const char* name;
        std::string text;
        std::vector<NotificationRequest> survives;
        AuthorizationStatus status;
    };
    // Damage to the text as a whole leaves nothing: no requests and an undetermined status. That
    // holds even for the last row, which begins with a complete valid document. Its NUL is added
    // as a separate string because a literal holding it would be cut short there. The 30000 nested
    // arrays must end in an ordinary report, not a crash.
    const std::vector<Case> table{
        {"not JSON", "{\"pending\": [", {}, AuthorizationStatus::notDetermined},
        {"one bad request", oneBad.dump(), {weekly("good", 4)}, AuthorizationStatus::authorized},
        {"nested too deep",
         "{\"pending\":" + std::string(30000, '[') + std::string(30000, ']') + "}",
         {},
         AuthorizationStatus::notDetermined},
        {"garbage after a NUL",
         good + std::string(1, '\0') + "garbage",
         {},
         AuthorizationStatus::notDetermined},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        Fixture f;
        // Lets go of the center made by the fixture, so that the one under test is the first to
        // read the damaged file.
        f.center.reset();
        const auto file = f.folder.write("notifications.json", row.text);
        // The damage is reported while the file is being read, so capturing starts before the
        // center is made.
        CapturedReports reports(CapturedReports::quiet);
        auto center = f.make();
        EXPECT_EQ(center->pending(), row.survives);
        EXPECT_EQ(center->authorizationStatus(), row.status);
        ASSERT_EQ(reports.size(), 1u);
        const auto kept = f.folder / "notifications.json.corrupt-1700000000";
        EXPECT_NE(reports[0].details.find("kept as " + kept.string()), std::string::npos)
            << reports[0].details;
        EXPECT_EQ(platform::FileSystem::read(kept), row.text);
        EXPECT_EQ(f.make()->pending(), row.survives) << "the readable part was saved back";
        EXPECT_EQ(platform::FileSystem::read(kept), row.text) << "the same damage is not kept twice";
        // A default-made iterator marks the end, so this counts the folder's entries: the saved
        // file and one kept copy. A second copy or a leftover temporary file would make it 3.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.folder.path()), {}), 2);
    }
}

TEST(LocalNotificationCenter, ADamagedFileThatCannotBeKeptIsNeverSavedOver) {
    Fixture f;
    f.center.reset();
    // Name and time are set before make(), because together they determine the name of the copy,
    // and these values make that copy fail.
    f.fileName = FileThatCannotBeKept::name();
    f.wallTime = FileThatCannotBeKept::wallTime;
    auto damaged = nlohmann::json::parse(
        LocalNotificationCenter::encode(AuthorizationStatus::denied, {weekly("good", 4)}));
    // An entry without content is unreadable, while "good" and the denied status still load.
    damaged["pending"].push_back({{"identifier", "bad"}});
    const auto file = f.folder.write(f.fileName, damaged.dump());
    CapturedReports reports(CapturedReports::quiet);
    f.center = f.make();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].details.find("no copy could be made"), std::string::npos) << reports[0].details;

    // The run goes on with what could be read, and every change lasts until the program quits.
    std::optional<std::string> error = "not answered";
    f.center->add(weekly("new", 2), [&](std::optional<std::string> e) { error = e; });
    f.center->removePendingNotificationRequests({"good"});
    f.center->requestAuthorization({}, nullptr);
    f.loop->runUntilIdle();
    // The add counts as a success although nothing is written, unlike a save that fails on an
    // undamaged file.
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(f.center->pending(), std::vector<NotificationRequest>{weekly("new", 2)});
    // The file says denied and the fixture grants by default, so this value comes from the request
    // made during this run.
    EXPECT_EQ(f.center->authorizationStatus(), AuthorizationStatus::authorized);
    // Three changes later the damaged bytes are untouched, since they are the only copy there is.
    EXPECT_EQ(platform::FileSystem::read(file), damaged.dump());
    EXPECT_EQ(reports.size(), 1u) << "told once, at the start";
}
