/*
 * Keeps parsed animations in a list ordered by use, with a map from path to list position for
 * quick lookup.
 */
#include "Platform/UI/VectorAnimationCache.hpp"

namespace ui {

VectorAnimationCache::VectorAnimationCache(std::size_t capacity) : capacity_(capacity) {}

VectorAnimationCache& VectorAnimationCache::shared() {
    static VectorAnimationCache cache;
    return cache;
}

std::shared_ptr<VectorAnimation> VectorAnimationCache::animation(const std::filesystem::path& path,
                                                                 std::string* error) {
    // "a/./b.json" and "a/b.json" share one entry, but a relative and an absolute path to one file
    // do not.
    const std::string key = path.lexically_normal().string();
    if (auto found = index_.find(key); found != index_.end()) {
        // Splicing keeps iterators valid, so the index needs no update.
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->second;
    }
    auto loaded = VectorAnimation::load(path, error);
    if (!loaded || capacity_ == 0) {
        return loaded;
    }
    entries_.emplace_front(key, loaded);
    index_[key] = entries_.begin();
    trim();
    return loaded;
}

void VectorAnimationCache::setCapacity(std::size_t capacity) {
    capacity_ = capacity;
    trim();
}

void VectorAnimationCache::trim() {
    while (entries_.size() > capacity_) {
        // The index entry goes first, as its key is read from the list entry about to be popped.
        index_.erase(entries_.back().first);
        entries_.pop_back();
    }
}

void VectorAnimationCache::clear() {
    entries_.clear();
    index_.clear();
}

} // namespace ui
