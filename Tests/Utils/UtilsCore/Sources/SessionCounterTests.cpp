/*
 * Checks session counting on top of a key-value storage: one total shared by the versions, and one
 * count per version under the total's key plus an underscore and the version. Counting has to be
 * switched on with start, which counts the first session itself; countNewSession adds the later
 * ones. Further tests cover how odd stored values are read and which keys the program's own
 * counter uses.
 */
#include "Utils/UtilsCore/Sources/SessionCounter.hpp"

#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace pellwyn {
namespace {

using platform::Value;

TEST(SessionCounterTests, StartCountsOnceAndLaterSessionsCountAfterIt) {
    auto storage = std::make_shared<InMemoryStorage>();
    SessionCounter counter("1.0-1", storage, "sessions");
    EXPECT_EQ(counter.sessionsCount(), 0u);
    EXPECT_EQ(counter.versionSessionsCount(), 0u);

    // Ignored before start: neither the count nor the started state changes.
    counter.countNewSession();
    EXPECT_EQ(counter.sessionsCount(), 0u);
    EXPECT_FALSE(counter.isStarted());

    counter.start();
    counter.start();
    EXPECT_EQ(counter.sessionsCount(), 1u);
    EXPECT_EQ(counter.versionSessionsCount(), 1u);

    counter.countNewSession();
    EXPECT_EQ(counter.sessionsCount(), 2u);
    EXPECT_EQ(counter.versionSessionsCount(), 2u);
    EXPECT_EQ(storage->intForKey("sessions"), 2);
    EXPECT_EQ(storage->intForKey("sessions_1.0-1"), 2);
}

TEST(SessionCounterTests, VersionsShareTheTotalAndKeepTheirOwnCounts) {
    auto storage = std::make_shared<InMemoryStorage>();
    SessionCounter first("1.0-1", storage, "sessions");
    first.start();
    first.countNewSession();
    SessionCounter updated("1.1-2", storage, "sessions");
    // The total goes on from the 2 already stored under the shared key and becomes 3, while the
    // new version's key starts from nothing and becomes 1.
    updated.start();
    EXPECT_EQ(updated.sessionsCount(), 3u);
    EXPECT_EQ(updated.versionSessionsCount(), 1u);
    EXPECT_EQ(first.versionSessionsCount(), 2u);
}

// A stored value that is no whole number of at least 0 counts as 0, so "five" and -4 both end at
// 2. The double 2.0 fits exactly and reads as 2. Near the top the sum saturates: INT64_MAX - 1
// plus 2 gives INT64_MAX instead of wrapping.
TEST(PersistentCounterTests, CountsFromWhatIsStored) {
    const struct {
        std::optional<Value> stored;
        std::uint64_t count;
        std::int64_t afterIncrementByTwo;
    } cases[] = {
        {std::nullopt, 0, 2},
        {Value(5), 5, 7},
        {Value("five"), 0, 2},
        {Value(2.0), 2, 4},
        {Value(-4), 0, 2},
        {Value(INT64_MAX - 1), INT64_MAX - 1, INT64_MAX},
        {Value(INT64_MAX), INT64_MAX, INT64_MAX},
    };
    for (const auto& c : cases) {
        auto storage = std::make_shared<InMemoryStorage>();
        storage->setValueForKey(c.stored, "count");
        PersistentCounter counter("count", storage);
        EXPECT_EQ(counter.count(), c.count);
        counter.increment(2);
        EXPECT_EQ(storage->valueForKey("count"), Value(c.afterIncrementByTwo));
    }
}

TEST(SessionCounterTests, TheProgramsCounterKeepsItsCountsUnderItsDomainAndTheVersionWithTheBuild) {
    const std::map<std::string, std::string> info{{"CFBundleShortVersionString", "2.3"},
                                                  {"CFBundleVersion", "41"}};
    const Target target([&](const std::string& key) -> std::optional<std::string> {
        const auto found = info.find(key);
        return found == info.end() ? std::nullopt : std::optional(found->second);
    });
    auto storage = std::make_shared<InMemoryStorage>();
    auto counter = SessionCounter::forTarget(target, storage);
    counter.start();
    counter.countNewSession();
    // Comparing the whole map also shows that no other key is written.
    EXPECT_EQ(storage->hash, (std::map<std::string, Value>{{"com.tamsel.user_sessions", Value(2)},
                                                           {"com.tamsel.user_sessions_2.3-41", Value(2)}}));
}

TEST(SessionCounterTests, SharedCounterIsOneObject) {
    EXPECT_EQ(&SessionCounter::shared(), &SessionCounter::shared());
}

} // namespace
} // namespace pellwyn
