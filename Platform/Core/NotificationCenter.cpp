/*
 * Delivers notifications synchronously by walking a map whose rising ids double as the order of
 * observation. observe files an entry and hands back a token holding that id and a weak link to
 * the center; the token's reset removes the entry again, or just clears itself if the center is
 * already gone. No lock is taken here, so calls must not overlap across threads.
 */
#include "Platform/Core/NotificationCenter.hpp"

#include <utility>

namespace platform {

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : center_(std::move(other.center_)), id_(std::exchange(other.id_, 0)) {}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    if (this != &other) {
        reset();
        center_ = std::move(other.center_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ObserverToken::reset() {
    if (id_ == 0) {
        return;
    }
    if (auto center = center_.lock()) {
        center->remove(id_);
    }
    id_ = 0;
    center_.reset();
}

ObserverToken NotificationCenter::observe(std::string name, Handler handler) {
    const auto id = nextId_++;
    observers_.emplace(id, Entry{std::move(name), std::make_shared<Handler>(std::move(handler))});
    return ObserverToken(weak_from_this(), id);
}

void NotificationCenter::post(const Notification& notification) {
    // Keep the center alive while observers run: one of them may drop the last owner.
    auto self = shared_from_this();
    std::vector<std::uint64_t> ids;
    for (const auto& [id, entry] : observers_) {
        if (entry.name == notification.name) {
            ids.push_back(id);
        }
    }
    for (auto id : ids) {
        auto found = observers_.find(id);
        if (found == observers_.end()) {
            continue;
        }
        // The shared copy keeps the handler alive while it runs, even if it resets its own token
        // and its entry is erased.
        auto handler = found->second.handler;
        if (*handler) {
            (*handler)(notification);
        }
    }
}

void NotificationCenter::remove(std::uint64_t id) {
    observers_.erase(id);
}

} // namespace platform
