/*
 * Runs one set of tests against two storages, one in memory and one backed by a defaults file, so
 * that both must behave alike behind the shared interface. Each parameterised test gets a
 * Conformer, whose factory makes the storage it works on. The tests after the instantiation cover
 * what belongs to one kind: separate instances share nothing, and values in a file survive the
 * object that wrote them.
 */
#include "Utils/UtilsCore/Sources/Storage.hpp"

#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"
#include "Utils/UtilsCore/Sources/UserDefaultsStorage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace pellwyn {
namespace {

using platform::Value;

// Gives a path in the test's temporary directory and deletes what an earlier run left there, so
// that a store opened on it starts empty. Removing a file that does not exist is no error.
std::filesystem::path freshDefaultsFile(const std::string& name) {
    const auto file = std::filesystem::path(::testing::TempDir()) / ("storage-" + name + ".json");
    std::filesystem::remove(file);
    return file;
}

// One kind of storage under test. The name becomes part of the test's name, so GoogleTest accepts
// only letters, digits and underscores in it.
struct Conformer {
    std::string name;
    std::function<std::shared_ptr<Storage>()> make;

    // GoogleTest finds this through argument-dependent lookup and prints the name instead of the
    // object's raw bytes.
    friend void PrintTo(const Conformer& conformer, std::ostream* out) { *out << conformer.name; }
};

class StorageTests : public ::testing::TestWithParam<Conformer> {
protected:
    // GoogleTest builds a new fixture for each test, so the factory runs again and no test sees
    // another's values.
    std::shared_ptr<Storage> storage = GetParam().make();
};

TEST_P(StorageTests, TypedReadersConvertOnlyExactFits) {
    struct Case {
        std::optional<Value> stored;
        std::optional<bool> asBool;
        std::optional<std::int64_t> asInt;
        std::optional<std::uint64_t> asUInt;
        std::optional<double> asDouble;
        std::optional<std::string> asString;
    };
    // A reader answers only if the value fits its type without loss. 1 reads as true but 5 is no
    // bool, -1 has no unsigned form, and 2.5 is only a double. Text and bytes do not turn into
    // numbers, nor numbers into text.
    const Case cases[] = {
        {std::nullopt, {}, {}, {}, {}, {}},    {Value(true), true, 1, 1u, 1.0, {}},
        {Value(5), {}, 5, 5u, 5.0, {}},        {Value(1), true, 1, 1u, 1.0, {}},
        {Value(-1), {}, -1, {}, -1.0, {}},     {Value(2.5), {}, {}, {}, 2.5, {}},
        {Value("yes"), {}, {}, {}, {}, "yes"}, {Value(platform::Bytes{1, 2}), {}, {}, {}, {}, {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const std::string key = "key" + std::to_string(i);
        // The first case writes nothing and so reads a key that was never set.
        if (c.stored) {
            storage->setValueForKey(c.stored, key);
        }
        EXPECT_EQ(storage->boolForKey(key), c.asBool) << i;
        EXPECT_EQ(storage->intForKey(key), c.asInt) << i;
        EXPECT_EQ(storage->uintForKey(key), c.asUInt) << i;
        EXPECT_EQ(storage->doubleForKey(key), c.asDouble) << i;
        EXPECT_EQ(storage->stringForKey(key), c.asString) << i;
    }
}

TEST_P(StorageTests, DataReadsOnlyBytes) {
    storage->setValueForKey(Value("text"), "text");
    storage->setValueForKey(Value(platform::Bytes{0x7B, 0x7D}), "bytes");
    // Text is not handed out as its bytes.
    EXPECT_EQ(storage->dataForKey("text"), std::nullopt);
    EXPECT_EQ(storage->dataForKey("bytes"), (platform::Bytes{0x7B, 0x7D}));
}

TEST_P(StorageTests, AbsentValueRemovesTheKey) {
    storage->setValueForKey(Value(3), "count");
    storage->setValueForKey(std::nullopt, "count");
    EXPECT_EQ(storage->valueForKey("count"), std::nullopt);
    // Removing a key that was never there must also work and leave it absent.
    storage->setValueForKey(std::nullopt, "never-written");
    EXPECT_EQ(storage->valueForKey("never-written"), std::nullopt);
}

TEST_P(StorageTests, WritingReplacesTheValue) {
    storage->setValueForKey(Value(3), "count");
    storage->setValueForKey(Value("three"), "count");
    EXPECT_EQ(storage->valueForKey("count"), Value("three"));
}

TEST_P(StorageTests, UuidRoundTripsThroughItsUpperCaseText) {
    const auto uuid = *platform::UUID::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    storage->setUUIDForKey(uuid, "id");
    // The input was in lower case, so the stored text comes from the parsed value and not from the
    // original spelling.
    EXPECT_EQ(storage->stringForKey("id"), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(storage->uuidForKey("id"), uuid);
    // Text that does not parse reads as absent instead of failing.
    storage->setValueForKey(Value("not-a-uuid"), "bad");
    EXPECT_EQ(storage->uuidForKey("bad"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Conformers, StorageTests,
                         ::testing::Values(Conformer{"InMemory",
                                                     [] { return std::make_shared<InMemoryStorage>(); }},
                                           Conformer{"UserDefaults",
                                                     [] {
                                                         return std::make_shared<UserDefaultsStorage>(
                                                             std::make_shared<platform::UserDefaults>(
                                                                 freshDefaultsFile("conformer")));
                                                     }}),
                         [](const auto& info) { return info.param.name; });

TEST(InMemoryStorageTests, InstancesNeverShareValues) {
    InMemoryStorage first;
    InMemoryStorage second;
    first.setValueForKey(Value(true), "flag");
    EXPECT_EQ(second.valueForKey("flag"), std::nullopt);
    EXPECT_EQ(first.hash.size(), 1u);
}

TEST(UserDefaultsStorageTests, ValuesOutliveTheStoreObject) {
    const auto file = freshDefaultsFile("persist");
    {
        // The inner scope destroys this store before the file is opened again, so the second one
        // has to find the values in the file.
        UserDefaultsStorage storage(std::make_shared<platform::UserDefaults>(file));
        storage.setValueForKey(Value(std::int64_t{7}), "sessions");
        storage.setValueForKey(Value(true), "disposable_event_Level Opened");
    }
    UserDefaultsStorage reopened(std::make_shared<platform::UserDefaults>(file));
    EXPECT_EQ(reopened.intForKey("sessions"), 7);
    EXPECT_EQ(reopened.boolForKey("disposable_event_Level Opened"), true);
}

} // namespace
} // namespace pellwyn
