/*
 * Runs TweakStore against real files in a scratch folder: a test makes a store, changes, resets or
 * binds tweaks, and often makes another store on the same path to see what reached the disk. The
 * shared tweaks are a number and two Booleans with opposite defaults, so a stored value can be
 * told from a default. The last two tests begin with damaged files and compare the values served,
 * the file's bytes and the captured reports. There the file is written and the capture set up
 * before the store is made, because the store reads and reports while it is being built.
 */
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Sdk/TweakStore.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/FileThatCannotBeKept.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>

using platform::testing::CapturedReports;
using platform::testing::FileThatCannotBeKept;
using platform::testing::ScratchFolder;
using sdk::Tweak;
using sdk::TweakStore;
using sdk::TweakValue;

namespace {

const Tweak turnTime{"General", "Animations", "portal turn time", 5.0};
const Tweak plusButton{"General", "Map", "show plus button", true};
const Tweak verbose{"General", "Ads", "verbose", false};

// The path is put together when make runs, so a test may change fileName first. Stores made with
// the same fileName share one file, which is how a relaunch is imitated.
struct Fixture {
    // The clock handed to the store captures this fixture, so the fixture must outlive the stores
    // it makes; the tests declare it first for that reason.
    std::unique_ptr<TweakStore> make(bool enabled) {
        return std::make_unique<TweakStore>(
            "Tweaks", std::vector<Tweak>{turnTime, plusButton, verbose},
            TweakStore::Options{folder / fileName, enabled, [this] { return wallTime; }});
    }
    ScratchFolder folder{"pellwyn-tweaks"};
    std::string fileName = "tweaks.json";
    // In seconds. The whole number ends the name of a kept damaged file, here
    // "tweaks.json.corrupt-1700000000".
    double wallTime = 1'700'000'000.0;
};

} // namespace

TEST(TweakStore, AnEnabledStoreKeepsChangesAcrossLaunchesAndADisabledOneReadsDefaults) {
    Fixture f;
    {
        // The block destroys this store before the next one is made, so 2.5 can reach the
        // relaunched store only through the file.
        auto store = f.make(true);
        EXPECT_TRUE(store->setValue(turnTime, 2.5));
        EXPECT_TRUE(store->setValue(verbose, true));
        EXPECT_EQ(store->value<double>(turnTime), 2.5);
        EXPECT_TRUE(store->value<bool>(verbose));
    }
    auto relaunched = f.make(true);
    EXPECT_EQ(relaunched->value<double>(turnTime), 2.5);
    EXPECT_TRUE(relaunched->value<bool>(verbose));
    EXPECT_TRUE(relaunched->hasChangedValue(turnTime));
    EXPECT_FALSE(relaunched->hasChangedValue(plusButton));

    // The file now holds 2.5 and true, so reading 5.0 and false here shows that a disabled store
    // serves defaults whatever is stored.
    auto disabled = f.make(false);
    EXPECT_EQ(disabled->value<double>(turnTime), 5.0);
    EXPECT_FALSE(disabled->value<bool>(verbose));
    EXPECT_TRUE(disabled->value<bool>(plusButton));
    EXPECT_FALSE(disabled->setValue(turnTime, 1.0));
    EXPECT_EQ(disabled->value<double>(turnTime), 5.0);
    EXPECT_EQ(f.make(true)->value<double>(turnTime), 2.5) << "a disabled store leaves the file alone";
}

TEST(TweakStore, RefusesValuesThatDoNotFitTheTweak) {
    struct Case {
        const char* name;
        Tweak tweak;
        TweakValue value;
    };
    // The first two rows fail on type. NaN and infinity are doubles like the default, so they must
    // be refused for their value. The last tweak is missing from the list given to the store.
    const std::vector<Case> table{
        {"Boolean for a number", turnTime, true},
        {"number for a Boolean", verbose, 1.0},
        {"not a number", turnTime, std::nan("")},
        {"infinity", turnTime, INFINITY},
        {"a tweak the store does not hold", Tweak{"General", "Map", "unknown", false}, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        Fixture f;
        auto store = f.make(true);
        EXPECT_FALSE(store->setValue(row.tweak, row.value));
        // For the tweak the store does not hold, this also pins that currentValue answers with the
        // default of the tweak passed in, here false.
        EXPECT_EQ(store->currentValue(row.tweak), row.tweak.defaultValue);
    }
}

TEST(TweakStore, BindingsHearTheCurrentValueThenEveryChangeUntilUnbound) {
    Fixture f;
    auto store = f.make(true);
    std::vector<TweakValue> heard;
    const auto id = store->bind(turnTime, [&](const TweakValue& value) { heard.push_back(value); });
    std::vector<TweakValue> other;
    store->bind(verbose, [&](const TweakValue& value) { other.push_back(value); });
    store->setValue(turnTime, 3.0);
    store->reset(turnTime);
    store->setValue(turnTime, 4.0);
    store->resetAll();
    store->unbind(id);
    store->setValue(turnTime, 9.0);
    // Binding gives 5.0 at once, then come 3.0, the reset to 5.0, 4.0 and the resetAll to 5.0. The
    // 9.0 is set after unbind and is not heard.
    EXPECT_EQ(heard, (std::vector<TweakValue>{5.0, 3.0, 5.0, 4.0, 5.0}));
    // resetAll found verbose already at its default, so this binding was not called a second time.
    EXPECT_EQ(other, (std::vector<TweakValue>{false})) << "a binding hears only its own tweak";

    std::vector<TweakValue> again;
    store->bind(turnTime, [&](const TweakValue& value) { again.push_back(value); });
    EXPECT_EQ(again, (std::vector<TweakValue>{9.0}));
}

TEST(TweakStore, ABindingMayUnbindItselfWhileItRuns) {
    Fixture f;
    auto store = f.make(true);
    int calls = 0;
    // Declared before bind because the callback captures it by reference and first runs inside
    // bind, while id is still 0. Unbinding therefore waits for the second call.
    TweakStore::BindingId id = 0;
    id = store->bind(turnTime, [&](const TweakValue&) {
        if (++calls == 2) {
            store->unbind(id);
        }
    });
    store->setValue(turnTime, 1.0);
    store->setValue(turnTime, 2.0);
    // One call comes from bind and one from setting 1.0, which unbinds; setting 2.0 reaches
    // nobody.
    EXPECT_EQ(calls, 2);
}

TEST(TweakStore, StoredValuesThatCannotBeReadAreIgnoredAndTheFileKeptWithAReport) {
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // The first two texts parse, so the good "verbose" beside the bad entry can still be used. The
    // third lacks its last two closing braces, so nothing in it can be read.
    const std::vector<Case> table{
        {"a value of the wrong type",
         R"({"General": {"Animations": {"portal turn time": "fast"}, "Ads": {"verbose": true}}})",
         "unreadable value of \"portal turn time\""},
        {"a group that is no object", R"({"General": {"Animations": 5, "Ads": {"verbose": true}}})",
         "unreadable value of \"portal turn time\""},
        {"not JSON", R"({"General": {"Ads": {"verbose": true})", "not JSON"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        Fixture f;
        f.folder.write("tweaks.json", row.text);
        CapturedReports reports(CapturedReports::quiet);
        auto store = f.make(true);
        EXPECT_EQ(store->value<double>(turnTime), 5.0);
        // The files say true and the default is false, so true means the readable neighbour of a
        // bad value survived.
        EXPECT_EQ(store->value<bool>(verbose), std::string(row.name) != "not JSON");
        ASSERT_EQ(reports.size(), 1u);
        const auto kept = f.folder / "tweaks.json.corrupt-1700000000";
        EXPECT_NE(reports[0].details.find(row.says), std::string::npos) << reports[0].details;
        EXPECT_NE(reports[0].details.find("kept as " + kept.string()), std::string::npos)
            << reports[0].details;
        EXPECT_EQ(platform::FileSystem::read(kept), row.text);

        // Once kept, the file is saved over with what could be read and the change.
        store->setValue(plusButton, false);
        auto relaunched = f.make(true);
        EXPECT_FALSE(relaunched->value<bool>(plusButton));
        // The save after the change must carry over verbose as read from the damaged file, not
        // just the newly set plus button.
        EXPECT_EQ(relaunched->hasChangedValue(verbose), std::string(row.name) != "not JSON");
    }
}

TEST(TweakStore, ADamagedFileThatCannotBeKeptIsNeverSavedOver) {
    Fixture f;
    // Name and time are set together and before make, since the store's path and the name of the
    // kept copy come from them.
    f.fileName = FileThatCannotBeKept::name();
    f.wallTime = FileThatCannotBeKept::wallTime;
    const std::string damaged = R"({"General": {"Animations": {"portal turn time": "fast"}}})";
    const auto file = f.folder.write(f.fileName, damaged);
    CapturedReports reports(CapturedReports::quiet);
    auto store = f.make(true);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].details.find("no copy could be made"), std::string::npos) << reports[0].details;

    // Changes last until the program quits.
    EXPECT_TRUE(store->setValue(turnTime, 2.0));
    store->resetAll();
    EXPECT_TRUE(store->setValue(verbose, true));
    EXPECT_TRUE(store->value<bool>(verbose));
    // Setting, resetting and setting again each had a chance to write, yet the damaged text must
    // still be there byte for byte.
    EXPECT_EQ(platform::FileSystem::read(file), damaged);
    EXPECT_EQ(reports.size(), 1u) << "told once, at the start";
}
