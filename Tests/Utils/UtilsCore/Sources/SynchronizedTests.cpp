/*
 * Exercises a helper that runs a closure while holding a lock tied to the given object, and hands
 * back the closure's result. The object may be named by a raw or a shared pointer. The tests cover
 * nesting on one thread, release after an exception, independence of different objects and
 * exclusion between threads.
 */
#include "Utils/UtilsCore/Sources/Synchronized.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace pellwyn {
namespace {

// Has no mutex of its own, so the lock has to be found from the pointer.
struct Account {
    int balance = 0;
};

TEST(SynchronizedTests, ReturnsWhatTheClosureReturns) {
    Account account{5};
    EXPECT_EQ(synchronized(&account, [&] { return account.balance * 2; }), 10);
    auto shared = std::make_shared<Account>();
    synchronized(shared, [&] { shared->balance = 3; });
    EXPECT_EQ(shared->balance, 3);
}

TEST(SynchronizedTests, SameThreadMayLockTheSameObjectAgain) {
    Account account;
    synchronized(&account, [&] {
        // With a lock that is not recursive, the second level would wait for its own thread.
        synchronized(&account, [&] { synchronized(&account, [&] { account.balance = 1; }); });
    });
    EXPECT_EQ(account.balance, 1);
}

TEST(SynchronizedTests, AFailureLeavesTheLockFreeForOtherThreads) {
    Account account;
    EXPECT_THROW(synchronized(&account, [] { throw std::runtime_error("declined"); }), std::runtime_error);
    // If the failure had kept the lock, this thread would wait forever.
    std::thread other([&] { synchronized(&account, [&] { account.balance = 9; }); });
    other.join();
    EXPECT_EQ(account.balance, 9);
}

TEST(SynchronizedTests, LocksOfDifferentObjectsDoNotExcludeEachOther) {
    Account first;
    Account second;
    synchronized(&first, [&] {
        // Joined while `first` is held: a shared lock would deadlock here.
        std::thread other([&] { synchronized(&second, [&] { second.balance = 2; }); });
        other.join();
    });
    EXPECT_EQ(second.balance, 2);
}

TEST(SynchronizedTests, ThreadsChangingOneObjectTakeTurns) {
    Account account;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                synchronized(&account, [&] {
                    // Reading and writing are separate steps, so without the lock two threads
                    // could read the same balance and lose an addition. Four threads adding 5000
                    // each must reach 20000.
                    const int read = account.balance;
                    account.balance = read + 1;
                });
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(account.balance, 20000);
}

} // namespace
} // namespace pellwyn
