/*
 * Exercises how level progress is loaded, changed, published and saved, with damaged data as the
 * main subject. A service reads its store in load(), publishes the states through a relay, and
 * writes them back on setState. Building a second service over the same store plays the part of
 * the next launch. Entries that cannot be read are dropped and reported, and the original value is
 * copied to a separate key before a later save can replace it. The recording error tracker in the
 * fixture shows which reports were made and in what order.
 */
#include "Sources/Services/Levels/LevelCoding.hpp"
#include "Sources/Services/Levels/LevelsService.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace pellwyn;

namespace {

using State = Level::State;
using States = LevelsService::States;

// Written out in full instead of being taken from the service, so a changed default domain fails a
// test. Progress already saved under this key would no longer be found.
const std::string key = "com.quorrin.pellwyn.levels_state";

platform::Value bytes(const std::string& text) {
    return platform::Value(platform::Bytes(text.begin(), text.end()));
}

// Arrays nested `depth` deep.
std::string nested(std::size_t depth) {
    // A depth of 2 gives "[[]]".
    return std::string(depth, '[') + std::string(depth, ']');
}

// The JSON object stored under the key, read back without the service.
std::map<std::string, State> storedObject(const Storage& storage) {
    // The key must hold data already, because the optional is dereferenced without a check.
    return fromJSONData<std::map<std::string, State>>(*storage.dataForKey(key));
}

// Gives each test a fresh store and an error tracker of its own, so reports do not leak from one
// test into the next.
class LevelsServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<InMemoryStorage> storage = std::make_shared<InMemoryStorage>();
    pellwyn::testing::ScopedErrorTracker errors;

    // Each call builds a new service over the same store and loads it, as a new launch would. The
    // constructor alone does not stand for a launch; load has to follow it.
    std::unique_ptr<LevelsService> loadedService() {
        auto service = std::make_unique<LevelsService>(storage);
        service->load();
        return service;
    }
};

TEST_F(LevelsServiceTest, StartsEmptyWithoutStoredData) {
    auto service = loadedService();
    EXPECT_EQ(service->domain, key);
    EXPECT_TRUE(service->levelsStateRelay.value().empty());
    EXPECT_EQ(service->progress(), Percent(0));
    EXPECT_TRUE(errors.reports().empty());
}

// Progress is the number of stored entries divided by twenty and stops at 1: one entry gives 0.05,
// while 25 entries still give 1. Skipped levels count as much as solved ones.
TEST_F(LevelsServiceTest, ProgressCountsEveryStoredStateOverTwenty) {
    for (auto [count, expected] :
         std::vector<std::pair<int, double>>{{0, 0}, {1, 0.05}, {10, 0.5}, {20, 1}, {25, 1}}) {
        LevelsService service(std::make_shared<InMemoryStorage>());
        States states;
        for (int id = 1; id <= count; ++id) {
            states[id] = id % 2 ? State::solved : State::skipped;
        }
        // The states go straight into the relay, so this checks the calculation alone, without
        // loading or saving.
        service.levelsStateRelay.accept(states);
        EXPECT_DOUBLE_EQ(service.progress().value(), expected) << count;
    }
}

TEST_F(LevelsServiceTest, SetStateSavesBytesThatAFreshServiceReadsBack) {
    auto service = loadedService();
    std::vector<States> published;
    rx::Disposable subscription =
        service->levelsStateRelay.subscribe([&](const States& states) { published.push_back(states); });

    service->setState(State::solved, 2);
    service->setState(State::solved, 4);
    // Setting the same state twice must leave a single entry for the level.
    service->setState(State::solved, 4);
    service->setState(State::skipped, 3);

    const States expected{{2, State::solved}, {3, State::skipped}, {4, State::solved}};
    EXPECT_EQ(service->levelsStateRelay.value(), expected);
    // The first value arrives on subscribing, before any change, so a new subscriber learns the
    // current states at once.
    EXPECT_EQ(published.front(), States{});
    EXPECT_EQ(published.back(), expected);
    // JSON object keys are strings, so the integer ids are stored as text.
    EXPECT_EQ(
        storedObject(*storage),
        (std::map<std::string, State>{{"2", State::solved}, {"3", State::skipped}, {"4", State::solved}}));

    auto fresh = loadedService();
    EXPECT_EQ(fresh->levelsStateRelay.value(), expected);
    EXPECT_DOUBLE_EQ(fresh->progress().value(), 3.0 / 20);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(LevelsServiceTest, LevelsByIndexCarryTheirStoredStateAndIdsFindTheirIndex) {
    auto service = loadedService();
    service->setState(State::solved, 40);
    // level() takes a position and not an id: position 39 holds level 40. index() goes the other
    // way, from the id to the position.
    const std::optional<Level> last = service->level(39);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->id, 40);
    EXPECT_EQ(last->state, State::solved);
    EXPECT_EQ(service->level(0)->state, State::notSolved);
    // Positions past either end give no level, so callers can step beyond the last level without
    // checking the range first.
    EXPECT_EQ(service->level(40), std::nullopt);
    EXPECT_EQ(service->level(-1), std::nullopt);

    EXPECT_EQ(service->index(1), 0u);
    EXPECT_EQ(service->index(40), 39u);
    EXPECT_EQ(service->index(41), std::nullopt);
    EXPECT_EQ(service->index(0), std::nullopt);
}

// One stored value and what loading must make of it: the states that survive, the report domains
// in order, and whether the original is copied aside.
struct StoredCase {
    std::string name;
    platform::Value stored;
    States loaded;
    std::vector<std::string> reported;
    bool keptAside;
};

// GoogleTest finds this overload by argument lookup and prints the case by its name instead of
// dumping its contents.
void PrintTo(const StoredCase& example, std::ostream* out) {
    *out << example.name;
}

// The cases fall into two groups. If the value as a whole cannot be read, nothing is loaded and
// there is one corrupted report. If it is a readable object, each bad entry is dropped with its
// own report and the good ones stay. Nesting shows the border: an entry 100 deep costs only
// itself, while one 30,000 deep costs the whole value. A number that does not fit, such as 1e999,
// also costs the whole value, although the entry beside it is good.
std::vector<StoredCase> storedCases() {
    const std::string corrupted = "[Assertion]: Corrupted Levels State";
    const std::string invalid = "[Assertion]: Invalid Level State";
    return {
        {"valid",
         bytes(R"({"1":"solved","12":"skipped","3":"notSolved"})"),
         {{1, State::solved}, {3, State::notSolved}, {12, State::skipped}},
         {},
         false},
        {"empty object", bytes("{}"), {}, {}, false},
        {"not JSON", bytes(R"({"1":"solv)"), {}, {corrupted}, true},
        {"an array", bytes(R"(["solved"])"), {}, {corrupted}, true},
        {"text instead of bytes", platform::Value(R"({"1":"solved"})"), {}, {corrupted}, true},
        {"unknown state among valid ones",
         bytes(R"({"1":"solved","2":"done","3":"skipped"})"),
         {{1, State::solved}, {3, State::skipped}},
         {invalid},
         true},
        {"keys that are no level ids",
         bytes(R"({"x":"solved"," 2":"solved","2.0":"solved","7":"solved"})"),
         {{7, State::solved}},
         {invalid, invalid, invalid},
         true},
        {"states of the wrong type",
         bytes(R"({"1":1,"2":null,"3":["solved"],"4":"Solved"})"),
         {},
         {invalid, invalid, invalid, invalid},
         true},
        {"ids outside the catalogue",
         bytes(R"({"0":"solved","41":"solved","-3":"skipped","40":"solved"})"),
         {{40, State::solved}},
         {invalid, invalid, invalid},
         true},
        {"a number past the double range", bytes(R"({"1":"solved","9":1e999})"), {}, {corrupted}, true},
        {"an integer below the 64-bit range",
         bytes(R"({"1":"solved","9":-9223372036854775809})"),
         {},
         {corrupted},
         true},
        {"garbage after a NUL",
         bytes(std::string(R"({"1":"solved"})") + '\0' + R"({"2":"solved"})"),
         {},
         {corrupted},
         true},
        {"an entry nested 30,000 deep",
         bytes(R"({"1":"solved","2":)" + nested(30000) + "}"),
         {},
         {corrupted},
         true},
        {"an entry nested 100 deep",
         bytes(R"({"1":"solved","2":)" + nested(100) + "}"),
         {{1, State::solved}},
         {invalid},
         true},
    };
}

class LevelsServiceLoad : public LevelsServiceTest, public ::testing::WithParamInterface<StoredCase> {};

// Runs each case through a load, a save and a second load, so a value must survive not only
// reading but also the next write.
TEST_P(LevelsServiceLoad, KeepsWhatItCanReadAndSetsTheOriginalAside) {
    storage->setValueForKey(GetParam().stored, key);
    ::testing::internal::CaptureStdout();
    auto service = loadedService();
    const std::string log = ::testing::internal::GetCapturedStdout();
    // Only damage to the whole value is expected in the log, so the expectation is worked out from
    // the reported domains and needs no further field in the case.
    const bool unreadable = std::find(GetParam().reported.begin(), GetParam().reported.end(),
                                      "[Assertion]: Corrupted Levels State") != GetParam().reported.end();
    EXPECT_EQ(log.find("corrupted settings json") != std::string::npos, unreadable) << log;

    EXPECT_EQ(service->levelsStateRelay.value(), GetParam().loaded);
    EXPECT_EQ(errors.domains(), GetParam().reported);
    // Loading must leave the main key as it was. Only a later save may replace it.
    EXPECT_EQ(storage->valueForKey(key), GetParam().stored);
    if (GetParam().keptAside) {
        EXPECT_EQ(storage->valueForKey(key + ".unreadable"), GetParam().stored);
    } else {
        EXPECT_EQ(storage->valueForKey(key + ".unreadable"), std::nullopt);
    }

    // The next save keeps the readable states; the original stays aside.
    service->setState(State::solved, 30);
    // Id 30 appears in none of the cases, so the save adds exactly one entry to what was loaded.
    States expected = GetParam().loaded;
    expected[30] = State::solved;
    EXPECT_EQ(loadedService()->levelsStateRelay.value(), expected);
    if (GetParam().keptAside) {
        // By now the main key holds clean data and another load has run, and neither may disturb
        // the copy.
        EXPECT_EQ(storage->valueForKey(key + ".unreadable"), GetParam().stored);
    }
}

INSTANTIATE_TEST_SUITE_P(LevelsService, LevelsServiceLoad, ::testing::ValuesIn(storedCases()));

TEST_F(LevelsServiceTest, ReportsNameEachDroppedEntryBrieflyAndAreFewForManyEntries) {
    // The closing brace is left off so that the loop can append more entries. It is added when the
    // text is stored.
    std::string text = R"({"1":"solved","2":")" + std::string(100000, 'x') + R"(","3":)" + nested(100);
    for (int id = 100; id < 150; ++id) {
        text += ",\"" + std::to_string(id) + "\":\"solved\"";
    }
    storage->setValueForKey(bytes(text + "}"), key);
    auto service = loadedService();
    EXPECT_EQ(service->levelsStateRelay.value(), (States{{1, State::solved}}));
    // There are 52 bad entries: "2", "3" and the fifty ids from 100 to 149. Ten are reported one
    // by one and an eleventh report sums up the other 42.
    ASSERT_EQ(errors.reports().size(), 11u);
    const auto message = [&](std::size_t index) { return errors.reports()[index].parameters.at("message"); };
    EXPECT_EQ(message(0).find(R"("2": "xxxxxxxx)"), 0u) << message(0);
    // The rejected value is 100,000 characters long, so the report must quote only its beginning.
    EXPECT_LT(message(0).size(), 200u);
    EXPECT_EQ(message(1), R"("3": an array of 1 element (not a state); kept under )" + key + ".unreadable");
    EXPECT_EQ(message(10), "42 more entries dropped; kept under " + key + ".unreadable");
}

TEST_F(LevelsServiceTest, EveryDistinctUnreadableValueIsKeptAsideOnceAndTheOldestLongest) {
    const std::vector<std::string> keys = loadedService()->setAsideKeys();
    ASSERT_EQ(keys.size(), LevelsService::maximumSetAsideCopies);
    EXPECT_EQ(keys[0], key + ".unreadable");
    EXPECT_EQ(keys[1], key + ".unreadable.2");
    // Each number gives a different value that is valid JSON but has an unknown state for level 2,
    // so each one is a distinct original to keep.
    const auto damaged = [](int number) {
        return bytes(R"({"1":"solved","2":"damage )" + std::to_string(number) + "\"}");
    };
    // Damage that stays in place over two launches is kept once; a save between launches keeps it too.
    storage->setValueForKey(damaged(1), key);
    loadedService();
    // This launch finds the copy already made and must not take a second slot. Its save then
    // replaces the damaged value under the main key.
    loadedService()->setState(State::solved, 3);
    // Each further value is loaded twice, so a repeated copy would use up a slot and shift the
    // result below.
    for (int number = 2; number <= 7; ++number) {
        storage->setValueForKey(damaged(number), key);
        loadedService();
        loadedService();
    }
    std::vector<std::optional<platform::Value>> kept;
    for (const std::string& each : keys) {
        kept.push_back(storage->valueForKey(each));
    }
    // Values 1 to 4 fill the first four slots for good. Values 5, 6 and 7 all go to the fifth,
    // each replacing the one before, so 7 is what remains there.
    EXPECT_EQ(kept, (std::vector<std::optional<platform::Value>>{damaged(1), damaged(2), damaged(3),
                                                                 damaged(4), damaged(7)}));
}

TEST_F(LevelsServiceTest, LevelIdsOutsideTheCatalogueAreRefused) {
    auto service = loadedService();
    service->setState(State::solved, 40);
    // The nearest ids on both sides of the valid range 1 to 40 are tried, along with two further
    // out. Each must be refused with one report and without a change to the relay or the store.
    for (int id : {0, 41, -1, 1000}) {
        service->setState(State::solved, id);
    }
    EXPECT_EQ(service->levelsStateRelay.value(), (States{{40, State::solved}}));
    EXPECT_EQ(storedObject(*storage), (std::map<std::string, State>{{"40", State::solved}}));
    EXPECT_EQ(errors.domains(), std::vector<std::string>(4, "[Assertion]: Invalid Level Id"));
    EXPECT_EQ(errors.reports()[1].parameters.at("message"), "41");
}

// A store whose writes fail.
class FailingStorage final : public Storage {
public:
    // Reading finds nothing, so load has nothing to complain about and the only report comes from
    // the failed save.
    std::optional<platform::Value> valueForKey(const std::string&) const override { return std::nullopt; }
    void setValueForKey(std::optional<platform::Value>, const std::string&) override {
        throw std::runtime_error("disk full");
    }
};

TEST_F(LevelsServiceTest, AFailedSaveIsReportedAndTheStateStaysPublished) {
    LevelsService service(std::make_shared<FailingStorage>());
    service.load();
    service.setState(State::skipped, 5);
    // The player keeps the new state for this session even though it could not be written.
    EXPECT_EQ(service.levelsStateRelay.value(), (States{{5, State::skipped}}));
    ASSERT_EQ(errors.domains(), std::vector<std::string>{"[Assertion]: Error Caught"});
    EXPECT_EQ(errors.reports()[0].parameters.at("message"), "disk full");
}

// A store that holds a damaged levels state and whose writes fail, as on a full disk.
class DamagedReadOnlyStorage final : public Storage {
public:
    // Only the main key holds damaged data. The keys for copies read as empty, so the service
    // finds a free slot, tries to write there and fails. The parameter hides the constant of the
    // same name.
    std::optional<platform::Value> valueForKey(const std::string& key) const override {
        return key == LevelsService::defaultDomain ? std::optional(bytes(R"({"1":"solved","2":1e999})"))
                                                   : std::nullopt;
    }
    void setValueForKey(std::optional<platform::Value>, const std::string&) override {
        throw std::runtime_error("disk full");
    }
};

TEST_F(LevelsServiceTest, ADamagedStateThatCannotBeSetAsideIsReportedAndTheGameGoesOn) {
    LevelsService service(std::make_shared<DamagedReadOnlyStorage>());
    EXPECT_NO_THROW(service.load());
    EXPECT_TRUE(service.levelsStateRelay.value().empty());
    // The failed copy does not get a report of its own. Its reason is added to the message of the
    // corrupted one, which is why both causes are looked for in a single text.
    ASSERT_EQ(errors.domains(), std::vector<std::string>{"[Assertion]: Corrupted Levels State"});
    const std::string message = errors.reports()[0].parameters.at("message");
    EXPECT_NE(message.find("number overflow"), std::string::npos) << message;
    EXPECT_NE(message.find("; not kept: disk full"), std::string::npos) << message;
}

TEST(LevelState, CodesAsTheBareName) {
    const platform::Bytes data = toJSONData(State::skipped);
    // The quotation marks belong to the expected bytes: a state is coded as a plain JSON string
    // and not as an object.
    EXPECT_EQ(std::string(data.begin(), data.end()), "\"skipped\"");
    EXPECT_EQ(fromJSONData<State>(R"("notSolved")"), State::notSolved);
    // Decoding a lone state throws on an unknown name, whereas loading a service drops just the
    // entry concerned.
    EXPECT_THROW(fromJSONData<State>(R"("done")"), JsonDecodingError);
}

} // namespace
