/*
 * Settings are loaded from a store when the service is built, published through a relay, changed
 * through update() and then saved. Each update publishes first and saves afterwards, and the tests
 * watch both sides: subscribers collect what was published, while the store shows what was kept.
 * Building a second service over the same store stands for the next launch. Small storages that
 * fail or record make the save itself visible, and the consent service is checked as a thin layer
 * over the same update path.
 */
#include "Platform/Rx/DisposeBag.hpp"
#include "Sources/Services/Settings/AppSettingsService.hpp"
#include "Sources/Services/Settings/ConsentService.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace pellwyn;

namespace {

// One key is used both to plant stored values and to build the services. The copy of unreadable
// data sits under this key with ".unreadable" added.
constexpr const char* domain = AppSettingsService::defaultDomain;

// Settings are stored as bytes, and a value made straight from a string is of another kind, which
// the "not bytes" case relies on.
platform::Bytes bytes(const std::string& text) {
    return platform::Bytes(text.begin(), text.end());
}

std::string text(const platform::Bytes& data) {
    return std::string(data.begin(), data.end());
}

// Refuses every write, as a full disk would.
class FailingStorage final : public Storage {
public:
    // Reads find nothing instead of failing, so a service over this storage starts from the
    // defaults and only its saves go wrong.
    std::optional<platform::Value> valueForKey(const std::string&) const override { return std::nullopt; }
    void setValueForKey(std::optional<platform::Value>, const std::string&) override {
        throw std::runtime_error("disk full");
    }
};

// Keeps every value written, in order.
class RecordingStorage final : public Storage {
public:
    std::optional<platform::Value> valueForKey(const std::string& key) const override {
        return memory.valueForKey(key);
    }
    void setValueForKey(std::optional<platform::Value> value, const std::string& key) override {
        // The value is decoded before it is moved into the memory store. Removals and values that
        // are not bytes are passed on without being recorded, and bytes must decode as settings,
        // so this storage suits only tests that save whole settings.
        if (const auto data = value ? value->asData() : std::nullopt) {
            saved.push_back(fromJSONData<AppSettings>(*data));
        }
        memory.setValueForKey(std::move(value), key);
    }

    InMemoryStorage memory;
    std::vector<AppSettings> saved;
};

} // namespace

TEST(AppSettingsService, PublishesWhatTheStoreHoldsAndKeepsWhatItCannotReadAside) {
    const AppSettings defaults = AppSettings::defaultSettings();
    struct Case {
        const char* name;
        platform::Value stored;
        AppSettings expected;
    };
    // Reading is all or nothing: one bad field discards the good ones too. With "bells" among the
    // sounds the result has the default 10 keys, not the 3 in the text. An extra key is ignored,
    // and "music" listed twice becomes one entry because sounds are a set.
    const std::vector<Case> cases{
        {"valid",
         bytes(R"({"consentStatus":"agreed","sounds":["fx"],"keys":3})"),
         {ConsentStatus::agreed, {SoundType::fx}, 3}},
        {"extra key",
         bytes(R"({"consentStatus":"agreed","sounds":[],"keys":0,"theme":"dark"})"),
         {ConsentStatus::agreed, {}, 0}},
        {"kind listed twice",
         bytes(R"({"consentStatus":"disagreed","sounds":["music","music"],"keys":12})"),
         {ConsentStatus::disagreed, {SoundType::music}, 12}},
        {"unknown status", bytes(R"({"consentStatus":"maybe","sounds":["fx"],"keys":3})"), defaults},
        {"unknown sound kind", bytes(R"({"consentStatus":"agreed","sounds":["fx","bells"],"keys":3})"),
         defaults},
        {"missing key", bytes(R"({"consentStatus":"agreed","sounds":["fx"]})"), defaults},
        {"keys not whole", bytes(R"({"consentStatus":"agreed","sounds":["fx"],"keys":2.5})"), defaults},
        {"not JSON", bytes("{\"consentStatus\":"), defaults},
        {"not bytes", platform::Value(R"({"consentStatus":"agreed","sounds":["fx"],"keys":3})"), defaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pellwyn::testing::ScopedErrorTracker errors;
        auto storage = std::make_shared<InMemoryStorage>();
        // The store must be filled before the service is built, since the settings are read with
        // no further call.
        storage->setValueForKey(c.stored, domain);
        AppSettingsService service(storage, domain);
        EXPECT_EQ(service.settings(), c.expected);
        EXPECT_EQ(storage->valueForKey(domain), c.stored) << "loading never writes back";
        // A case counts as unreadable when it expects the defaults. A readable case must therefore
        // never spell out settings equal to the defaults, or it would be expected to raise the
        // assertion.
        const bool unreadable = c.expected == defaults;
        EXPECT_EQ(errors.domains(), unreadable ? std::vector<std::string>{"[Assertion]: Corrupted Settings"}
                                               : std::vector<std::string>{});
        // This update is the first write over the stored value, the moment at which unreadable
        // data would otherwise be lost. The copy set aside must equal the original value, even
        // where that was text instead of bytes.
        service.update([](AppSettings& settings) { settings.keys = 4; });
        EXPECT_EQ(storage->valueForKey(std::string(domain) + ".unreadable"),
                  unreadable ? std::optional(c.stored) : std::nullopt)
            << "an update never destroys what could not be read";
    }
}

TEST(AppSettingsService, FirstLaunchPublishesTheDefaultsAndStoresNothingUntilTheFirstUpdate) {
    auto storage = std::make_shared<InMemoryStorage>();
    AppSettingsService service(storage, domain);
    EXPECT_EQ(
        service.settings(),
        (AppSettings{ConsentStatus::disagreed, {SoundType::fx, SoundType::music, SoundType::vibration}, 10}));
    EXPECT_TRUE(storage->hash.empty());
}

TEST(AppSettingsService, AnUpdatePublishesBeforeItSavesAndTheStoreReadsBackAsPublished) {
    auto storage = std::make_shared<InMemoryStorage>();
    AppSettingsService service(storage, domain);
    std::vector<AppSettings> published;
    std::vector<bool> storedWhenPublished;
    // Subscribing delivers the current value at once, so the first entry in both lists comes from
    // before any update.
    auto subscription = service.settingsRelay.subscribe([&](const AppSettings& settings) {
        published.push_back(settings);
        storedWhenPublished.push_back(storage->valueForKey(domain).has_value());
    });

    service.update([](AppSettings&) {});
    service.update([](AppSettings& settings) {
        settings.keys = 4;
        settings.sounds.erase(SoundType::music);
    });
    subscription.dispose();

    ASSERT_EQ(published.size(), 3u) << "the current value, then one publication per update, changed or not";
    EXPECT_EQ(published[1], AppSettings::defaultSettings());
    // The store is empty at subscription and still empty when the first update publishes, as its
    // save comes later. The second update finds the first one's save, hence false, false, true.
    EXPECT_EQ(storedWhenPublished, (std::vector<bool>{false, false, true}));
    const auto stored = storage->dataForKey(domain);
    ASSERT_TRUE(stored);
    EXPECT_EQ(fromJSONData<AppSettings>(*stored), published.back());
    EXPECT_EQ(AppSettingsService(storage, domain).settings(), published.back()) << "the next launch reads it";
}

// An update made from inside a publication must wait until the outer one has been saved and heard
// by everyone. The result must not depend on which subscriber is called first, so both orders are
// run.
TEST(AppSettingsService, AnUpdateMadeByASubscriberIsSavedAfterTheOneItReactsToAndHeardLast) {
    // The reacting subscriber hears the update before or after the watching one.
    for (const bool reactorFirst : {true, false}) {
        SCOPED_TRACE(reactorFirst ? "reactor subscribed first" : "reactor subscribed second");
        auto storage = std::make_shared<RecordingStorage>();
        AppSettingsService service(storage, domain);
        std::vector<AppSettings> heard;
        // Declared after the service and the list, so the subscriptions end before the things
        // their callbacks refer to are destroyed.
        rx::DisposeBag bag;
        const auto subscribeReactor = [&] {
            // Music goes off as soon as the keys run out.
            bag.insert(service.settingsRelay.subscribe([&](const AppSettings& settings) {
                // The check for music also ends the chain: the publication caused by the inner
                // update no longer holds it, so no third update follows.
                if (settings.keys == 0 && settings.sounds.contains(SoundType::music)) {
                    service.update([](AppSettings& inner) { inner.sounds.erase(SoundType::music); });
                }
            }));
        };
        if (reactorFirst) {
            subscribeReactor();
        }
        bag.insert(
            service.settingsRelay.subscribe([&](const AppSettings& settings) { heard.push_back(settings); }));
        if (!reactorFirst) {
            subscribeReactor();
        }

        service.update([](AppSettings& settings) { settings.keys = 0; });

        const AppSettings noKeys{
            ConsentStatus::disagreed, {SoundType::fx, SoundType::music, SoundType::vibration}, 0};
        const AppSettings silent{ConsentStatus::disagreed, {SoundType::fx, SoundType::vibration}, 0};
        // If the inner update were saved at once, the silent settings would be written first and
        // the outer save would then put music back, so the next launch would start with it on.
        EXPECT_EQ(storage->saved, (std::vector<AppSettings>{noKeys, silent}));
        // Even when the reactor is called first, the watcher hears the value with no keys before
        // the silent one.
        EXPECT_EQ(heard, (std::vector<AppSettings>{AppSettings::defaultSettings(), noKeys, silent}));
        EXPECT_EQ(service.settings(), silent);
        EXPECT_EQ(AppSettingsService(storage, domain).settings(), silent) << "the next launch reads it";
    }
}

TEST(AppSettingsService, AFailedSaveIsASoftAssertionAndThePublishedValueStays) {
    pellwyn::testing::ScopedErrorTracker tracker;
    AppSettingsService service(std::make_shared<FailingStorage>(), domain);
    service.update([](AppSettings& settings) { settings.keys = 99; });
    EXPECT_EQ(service.settings().keys, 99);
    // The check stops the test on a wrong count, because the next line reads the first report by
    // index.
    ASSERT_EQ(tracker.reports().size(), 1u);
    EXPECT_EQ(tracker.reports()[0].parameters.at("message"), "disk full");
}

TEST(AppSettingsService, TheStoredFormHoldsEachSoundKindOnce) {
    const auto json = parseJson(text(toJSONData(AppSettings::defaultSettings())));
    EXPECT_EQ(json.at("consentStatus"), "disagreed");
    EXPECT_EQ(json.at("keys"), 10);
    // The order of the list in the stored text is not relied on, so it is sorted before the
    // comparison. A kind stored twice would still show up as an extra entry.
    auto sounds = json.at("sounds").get<std::vector<std::string>>();
    std::sort(sounds.begin(), sounds.end());
    EXPECT_EQ(sounds, (std::vector<std::string>{"fx", "music", "vibration"}));
}

TEST(AppSettings, KeysStayWithinZeroAndTheLargestCount) {
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t keys;
        std::int64_t added;
        std::int64_t expected;
    };
    // Additions are clamped at both ends: 1 - 3 gives 0, not -2, and five more than the largest
    // count less one stays at the largest. A plain signed addition would overflow there, which is
    // undefined behaviour. The last row takes the most negative number, which cannot be negated
    // within the type.
    const std::vector<Case> cases{
        {10, 5, 15},
        {10, -1, 9},
        {1, -3, 0},
        {largest - 1, 5, largest},
        {0, std::numeric_limits<std::int64_t>::min(), 0},
    };
    for (const auto& c : cases) {
        AppSettings settings;
        settings.keys = c.keys;
        settings.addKeys(c.added);
        EXPECT_EQ(settings.keys, c.expected) << c.keys << " + " << c.added;
    }
}

TEST(ConsentService, ChangesTheStatusThroughAnUpdateEvenWhenItIsAlreadyHeld) {
    auto storage = std::make_shared<InMemoryStorage>();
    auto settings = std::make_shared<AppSettingsService>(storage, domain);
    ConsentService consent(settings);
    std::vector<ConsentStatus> statuses;
    // The subscription hears the held status first, so the four expected entries are that one and
    // then one for each of the three calls, including the first call, which changes nothing.
    auto subscription = settings->settingsRelay.subscribe(
        [&](const AppSettings& value) { statuses.push_back(value.consentStatus); });

    consent.optOut();
    // Nothing was stored before this call, so data under the key proves that the unchanged status
    // was saved.
    EXPECT_TRUE(storage->dataForKey(domain)) << "withdrawing when already disagreed still saves";
    consent.setStatus(ConsentStatus::agreed);
    consent.optOut();
    subscription.dispose();

    EXPECT_EQ(statuses, (std::vector<ConsentStatus>{ConsentStatus::disagreed, ConsentStatus::disagreed,
                                                    ConsentStatus::agreed, ConsentStatus::disagreed}));
    EXPECT_EQ(fromJSONData<AppSettings>(*storage->dataForKey(domain)).consentStatus,
              ConsentStatus::disagreed);
}
