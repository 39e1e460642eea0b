// Runs a closure while holding the recursive lock that belongs to an object's identity.
//
//     synchronized(this, [&] { settings = update(settings); });
//     auto value = synchronized(cache.get(), [&] { return cache->lookup(key); });
//
// Every object has such a lock without declaring one: the locks live in a process-wide table keyed by
// the object's address, and an entry exists only while some thread holds or waits for it. So the
// table stays as small as the number of objects locked at this moment, and an address that a later
// object reuses never inherits a stale lock (nobody can be inside a lock of an object that has died).
// The lock is recursive: the closure may lock the same object again on the same thread, which is what
// lets an analytics back end track an event from inside the tracking of another. Locks of different
// objects never exclude each other. A failure of the closure leaves the lock and is passed on.
#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace pellwyn {

namespace detail {

// Holds the object's lock for the scope's life.
class ObjectLockGuard {
public:
    explicit ObjectLockGuard(const void* object);
    ~ObjectLockGuard();
    ObjectLockGuard(const ObjectLockGuard&) = delete;
    ObjectLockGuard& operator=(const ObjectLockGuard&) = delete;

private:
    const void* object_;
    void* entry_;
};

} // namespace detail

template <std::invocable F>
decltype(auto) synchronized(const void* object, F&& body) {
    detail::ObjectLockGuard guard(object);
    return std::forward<F>(body)();
}

template <typename T, std::invocable F>
decltype(auto) synchronized(const std::shared_ptr<T>& object, F&& body) {
    return synchronized(static_cast<const void*>(object.get()), std::forward<F>(body));
}

} // namespace pellwyn
