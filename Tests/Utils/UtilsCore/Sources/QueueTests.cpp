/*
 * Exercises a queue that is first-in, first-out until it gets a comparator, after which it keeps
 * its items sorted. The tests add items singly, in bulk or through the constructor, then read the
 * order back by draining the queue or by looking at its items in place.
 */
#include "Utils/UtilsCore/Sources/Queue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace pellwyn {
namespace {

// Empties the queue into a vector. The loop tests whether the optional holds a value, not the
// value itself, so a queued 0 does not end it early.
template <typename T>
std::vector<T> drain(Queue<T>& queue) {
    std::vector<T> out;
    while (auto item = queue.dequeue()) {
        out.push_back(*item);
    }
    return out;
}

TEST(QueueTests, ComparatorDecidesTheOrderOfEveryEnqueue) {
    Queue<int> queue({}, [](int a, int b) { return a < b; });
    queue.enqueue(3);
    queue.enqueue(1);
    queue.enqueue(2);
    EXPECT_EQ(queue.peek(), 1);
    EXPECT_EQ(drain(queue), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.dequeue(), std::nullopt);
    EXPECT_EQ(queue.peek(), std::nullopt);
    EXPECT_TRUE(queue.isEmpty());
}

TEST(QueueTests, WithoutComparatorItemsLeaveInInsertionOrder) {
    Queue<int> queue({5, 1});
    queue.enqueueAll({4, 2});
    queue.enqueue(0);
    EXPECT_EQ(queue.count(), 5u);
    EXPECT_EQ(drain(queue), (std::vector<int>{5, 1, 4, 2, 0}));
}

TEST(QueueTests, SettingAComparatorResortsAtOnceAndRemovingItKeepsTheOrder) {
    Queue<int> queue({1, 3, 2});
    queue.setComparator([](int a, int b) { return a > b; });
    EXPECT_EQ(queue.items(), (std::vector<int>{3, 2, 1}));
    queue.setComparator({});
    // Under the removed comparator 7 would go first; landing last shows that new items are simply
    // appended.
    queue.enqueue(7);
    EXPECT_EQ(queue.items(), (std::vector<int>{3, 2, 1, 7}));
}

TEST(QueueTests, ItemsTheComparatorCannotTellApartKeepTheirArrivalOrder) {
    using Job = std::pair<int, std::string>;
    Queue<Job> queue({}, [](const Job& a, const Job& b) { return a.first < b.first; });
    queue.enqueueAll({{2, "a"}, {1, "b"}, {2, "c"}, {1, "d"}});
    EXPECT_EQ(queue.items(), (std::vector<Job>{{1, "b"}, {1, "d"}, {2, "a"}, {2, "c"}}));
}

TEST(QueueTests, RemoveAllEmptiesTheQueue) {
    Queue<int> queue({1, 2, 3});
    queue.removeAll();
    EXPECT_TRUE(queue.isEmpty());
    // Zero capacity means the buffer itself is given back, which a vector's clear() does not do.
    EXPECT_EQ(queue.items().capacity(), 0u);
}

} // namespace
} // namespace pellwyn
