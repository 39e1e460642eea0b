// Values made by a generator and kept in memory, safely from several threads.
#pragma once

#include "Utils/UtilsCore/Sources/Cacheable.hpp"
#include "Utils/UtilsCore/Sources/Synchronized.hpp"
#include "Utils/UtilsCore/Sources/ValueWrapper.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

namespace pellwyn {

template <Cacheable Key, typename Value>
class Cacher {
public:
    // Makes the value for a key, or nothing.
    using Generator = std::function<std::optional<Value>(const Key&)>;

    explicit Cacher(Generator generator) : generator_(std::move(generator)) {}
    virtual ~Cacher() = default;
    Cacher(const Cacher&) = delete;
    Cacher& operator=(const Cacher&) = delete;

    // The cached value, else (or with `refresh`) a new one from the generator, which is cached. The
    // generator runs under the cacher's lock, so two threads asking for one key generate it once.
    virtual std::optional<Value> value(const Key& key, bool refresh = false) {
        return synchronized(this, [&] { return resolve(key, refresh); });
    }
    // The cached value only; never generates.
    virtual std::optional<Value> cachedValue(const Key& key) {
        return synchronized(this, [&]() -> std::optional<Value> {
            const auto found = cache_.find(cacheKey(key));
            if (found == cache_.end()) {
                return std::nullopt;
            }
            return found->second->value;
        });
    }
    virtual void set(Value value, const Key& key) {
        synchronized(this, [&] {
            cache_.insert_or_assign(cacheKey(key), std::make_shared<ValueWrapper<Value>>(std::move(value)));
        });
    }
    virtual void remove(const Key& key) {
        synchronized(this, [&] { cache_.erase(cacheKey(key)); });
    }

protected:
    // The steps of `value`, without taking the lock: a generator that gives nothing leaves the cache as
    // it was (with `refresh`, an older entry stays).
    virtual std::optional<Value> resolve(const Key& key, bool refresh) {
        if (!refresh) {
            if (auto cached = cachedValue(key)) {
                return cached;
            }
        }
        auto generated = generator_(key);
        if (!generated) {
            return std::nullopt;
        }
        set(*generated, key);
        return generated;
    }

private:
    std::unordered_map<CacheKeyOf<Key>, std::shared_ptr<ValueWrapper<Value>>> cache_;
    const Generator generator_;
};

} // namespace pellwyn
