// The shared list of observers behind the relays: emits to a snapshot, so observers may come and go.
#pragma once

#include "Platform/Rx/Disposable.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace rx {

// Numbers each observer on arrival and keeps them in a map, so an emission calls them in the order
// they subscribed. An emission copies the list under the mutex, then checks each id again just
// before its call; the mutex is free during the call, so observers may add, remove or emit. One
// added during an emission first hears the next.
template <typename T>
class Subject : public std::enable_shared_from_this<Subject<T>> {
public:
    using Observer = std::function<void(const T&)>;

    Disposable add(Observer observer) {
        std::uint64_t id;
        {
            std::lock_guard lock(mutex_);
            id = nextId_++;
            observers_.emplace(id, std::make_shared<Observer>(std::move(observer)));
        }
        // Weak, so an outstanding subscription neither keeps the subject alive nor fails when
        // disposed after it.
        std::weak_ptr<Subject> weak = this->weak_from_this();
        return Disposable([weak, id] {
            if (auto subject = weak.lock()) {
                subject->remove(id);
            }
        });
    }

    void emit(const T& value) {
        std::vector<std::pair<std::uint64_t, std::shared_ptr<Observer>>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot.assign(observers_.begin(), observers_.end());
        }
        for (const auto& [id, observer] : snapshot) {
            bool present;
            {
                std::lock_guard lock(mutex_);
                present = observers_.contains(id);
            }
            // An observer removed by an earlier one in this emission hears nothing more.
            if (present && *observer) {
                (*observer)(value);
            }
        }
    }

    size_t observerCount() const {
        std::lock_guard lock(mutex_);
        return observers_.size();
    }

private:
    void remove(std::uint64_t id) {
        // Declared before the lock, so it is destroyed after unlocking: releasing the observer's
        // captures may dispose another subscription here, which needs the mutex.
        std::shared_ptr<Observer> dropped;
        std::lock_guard lock(mutex_);
        auto found = observers_.find(id);
        if (found != observers_.end()) {
            dropped = std::move(found->second);
            observers_.erase(found);
        }
    }

    mutable std::mutex mutex_;
    std::map<std::uint64_t, std::shared_ptr<Observer>> observers_;
    std::uint64_t nextId_ = 1;
};

} // namespace rx
