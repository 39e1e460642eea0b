/*
 * Checks when a Cacher runs its generator and when it answers from stored entries. Most tests use
 * a generator that numbers its calls, so a returned text such as "board#2" tells which call
 * produced it. `value` may generate, whereas `cachedValue` only looks.
 */
#include "Utils/UtilsCore/Sources/Cacher.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace pellwyn {
namespace {

// Generates "<key>#<call number>", or nothing for keys starting with "-".
struct Counting {
    int calls = 0;
    // Turning this off makes every later call yield nothing, whatever the key.
    bool answer = true;

    // The closure captures `this`, so the Counting object must outlive the cacher and stay where
    // it is.
    Cacher<std::string, std::string>::Generator generator() {
        return [this](const std::string& key) -> std::optional<std::string> {
            // Counted before the refusal check, so failed attempts show in `calls` too.
            ++calls;
            if (!answer || key.starts_with("-")) {
                return std::nullopt;
            }
            return key + "#" + std::to_string(calls);
        };
    }
};

TEST(CacherTests, GeneratesOnceAndThenAnswersFromTheCache) {
    Counting counting;
    Cacher<std::string, std::string> cacher(counting.generator());
    EXPECT_EQ(cacher.value("board"), "board#1");
    EXPECT_EQ(cacher.value("board"), "board#1");
    EXPECT_EQ(counting.calls, 1);
    // A different text object with equal contents shares the entry.
    const std::string sameText(std::string("bo") + "ard");
    EXPECT_EQ(cacher.cachedValue(sameText), "board#1");
}

TEST(CacherTests, RefreshRegeneratesAndKeepsTheOldEntryWhenNothingComes) {
    Counting counting;
    Cacher<std::string, std::string> cacher(counting.generator());
    cacher.value("board");
    EXPECT_EQ(cacher.value("board", true), "board#2");
    EXPECT_EQ(cacher.cachedValue("board"), "board#2");
    counting.answer = false;
    // The caller gets nothing from the failed refresh, yet the entry from call 2 survives it.
    EXPECT_EQ(cacher.value("board", true), std::nullopt);
    EXPECT_EQ(cacher.cachedValue("board"), "board#2");
}

// A missing result is not remembered, so each request asks the generator again: two requests, two
// calls.
TEST(CacherTests, NothingGeneratedIsNotCached) {
    Counting counting;
    Cacher<std::string, std::string> cacher(counting.generator());
    EXPECT_EQ(cacher.value("-missing"), std::nullopt);
    EXPECT_EQ(cacher.value("-missing"), std::nullopt);
    EXPECT_EQ(counting.calls, 2);
    EXPECT_EQ(cacher.cachedValue("-missing"), std::nullopt);
}

TEST(CacherTests, RemoveAndSetReplaceTheEntry) {
    Counting counting;
    Cacher<std::string, std::string> cacher(counting.generator());
    cacher.value("board");
    cacher.remove("board");
    EXPECT_EQ(cacher.cachedValue("board"), std::nullopt);
    EXPECT_EQ(cacher.value("board"), "board#2");
    // Overwrites "board#2" without asking the generator, which is why the count stays at 2.
    cacher.set("given", "board");
    EXPECT_EQ(cacher.value("board"), "given");
    EXPECT_EQ(counting.calls, 2);
}

struct Cell {
    int row = 0;
    int column = 0;
    // Cell{1, 2} gives 102. Keys stay distinct only while columns are within 0 to 99; Cell{0, 102}
    // would give 102 as well.
    int cacheKey() const { return row * 100 + column; }
};

// Cell has neither equality nor a hash, so two separate Cell{1, 2} objects can share an entry only
// through cacheKey.
TEST(CacherTests, TypesDeclaringAKeyShareEntriesByKey) {
    int calls = 0;
    Cacher<Cell, int> cacher([&](const Cell& cell) -> std::optional<int> {
        ++calls;
        return cell.row + cell.column;
    });
    EXPECT_EQ(cacher.value(Cell{1, 2}), 3);
    EXPECT_EQ(cacher.value(Cell{1, 2}), 3);
    EXPECT_EQ(calls, 1);
}

// Threads that arrive during the first generation must wait for its result. A second run would
// return 2 and fail both checks.
TEST(CacherTests, ThreadsAskingForOneKeyGenerateItOnce) {
    std::atomic<int> calls = 0;
    Cacher<std::string, int> cacher([&](const std::string&) -> std::optional<int> { return ++calls; });
    std::vector<std::thread> threads;
    // Sized up front so that each thread writes its own slot without a lock. `t` is captured by
    // value because the loop goes on changing it.
    std::vector<std::optional<int>> results(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] { results[t] = cacher.value("shared"); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(calls.load(), 1);
    for (const auto& result : results) {
        EXPECT_EQ(result, 1);
    }
}

} // namespace
} // namespace pellwyn
