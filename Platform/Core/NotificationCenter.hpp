// Named notifications delivered synchronously to observers, with observer lifetimes tied to tokens.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Notification {
    std::string name;
    std::map<std::string, std::string> info;

    bool operator==(const Notification&) const = default;
};

// Names of the application-state notifications the run loop's owner posts.
namespace AppNotification {
inline constexpr const char* didBecomeActive = "app.didBecomeActive";
inline constexpr const char* willResignActive = "app.willResignActive";
inline constexpr const char* didEnterBackground = "app.didEnterBackground";
inline constexpr const char* willEnterForeground = "app.willEnterForeground";
inline constexpr const char* willTerminate = "app.willTerminate";
// info["type"] is "began" or "ended".
inline constexpr const char* audioInterruption = "audio.interruption";
} // namespace AppNotification

class NotificationCenter;

// Keeps an observation alive; destroying or resetting it stops the observation.
class ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(std::weak_ptr<NotificationCenter> center, std::uint64_t id)
        : center_(std::move(center)), id_(id) {}
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken() { reset(); }

    void reset();
    bool isActive() const { return id_ != 0 && !center_.expired(); }

private:
    std::weak_ptr<NotificationCenter> center_;
    std::uint64_t id_ = 0;
};

class NotificationCenter : public std::enable_shared_from_this<NotificationCenter> {
public:
    using Handler = std::function<void(const Notification&)>;

    static std::shared_ptr<NotificationCenter> make() {
        return std::shared_ptr<NotificationCenter>(new NotificationCenter);
    }

    [[nodiscard]] ObserverToken observe(std::string name, Handler handler);
    // Calls every observer of the name in the order they started observing. Observers added during the
    // call are not called; observers removed during the call are not called any more.
    void post(const Notification& notification);
    void post(const std::string& name) { post(Notification{name, {}}); }

private:
    friend class ObserverToken;
    NotificationCenter() = default;
    void remove(std::uint64_t id);

    struct Entry {
        std::string name;
        std::shared_ptr<Handler> handler;
    };
    std::map<std::uint64_t, Entry> observers_;
    std::uint64_t nextId_ = 1;
};

} // namespace platform
