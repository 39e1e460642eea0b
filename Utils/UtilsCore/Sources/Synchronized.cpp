#include "Utils/UtilsCore/Sources/Synchronized.hpp"

#include <cstddef>
#include <mutex>
#include <unordered_map>

namespace pellwyn::detail {

namespace {

struct LockEntry {
    std::recursive_mutex lock;
    // Threads holding or waiting for the lock; the entry is dropped when the last one leaves.
    std::size_t users = 0;
};

struct LockTable {
    std::mutex mutex;
    // Node-based: entries keep their address while others come and go.
    std::unordered_map<const void*, LockEntry> entries;
};

LockTable& table() {
    static LockTable shared;
    return shared;
}

} // namespace

ObjectLockGuard::ObjectLockGuard(const void* object) : object_(object) {
    auto& locks = table();
    LockEntry* entry = nullptr;
    {
        std::lock_guard guard(locks.mutex);
        entry = &locks.entries[object];
        ++entry->users;
    }
    try {
        entry->lock.lock();
    } catch (...) {
        std::lock_guard guard(locks.mutex);
        if (--entry->users == 0) {
            locks.entries.erase(object);
        }
        throw;
    }
    entry_ = entry;
}

ObjectLockGuard::~ObjectLockGuard() {
    auto* entry = static_cast<LockEntry*>(entry_);
    entry->lock.unlock();
    auto& locks = table();
    std::lock_guard guard(locks.mutex);
    if (--entry->users == 0) {
        locks.entries.erase(object_);
    }
}

} // namespace pellwyn::detail
