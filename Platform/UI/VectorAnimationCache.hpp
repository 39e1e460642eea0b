// The vector animations loaded lately, by file, least recently used dropped first: a file still held is
// not read and parsed again.
#pragma once

#include "Platform/UI/VectorAnimation.hpp"

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace ui {

class VectorAnimationCache {
public:
    explicit VectorAnimationCache(std::size_t capacity = 16);

    // The one the animation views use unless given another: a cache only, it holds nothing that matters.
    static VectorAnimationCache& shared();

    // The animation in the file, loaded when not held; null, with the reason, when it cannot be loaded
    // (a file that fails is tried again next time).
    std::shared_ptr<VectorAnimation> animation(const std::filesystem::path& path,
                                               std::string* error = nullptr);

    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }
    void setCapacity(std::size_t capacity);
    void clear();

private:
    using Entry = std::pair<std::string, std::shared_ptr<VectorAnimation>>;
    void trim();

    std::size_t capacity_;
    // Most recently used first.
    std::list<Entry> entries_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

} // namespace ui
