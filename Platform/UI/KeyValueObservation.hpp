// A watch of a view's frame or bounds: reports each change until the token ends or the view or the observer
// goes. The view and the token hold each other weakly, so neither keeps the other alive.
#pragma once

#include "Platform/Geometry/Rect.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace ui {

class View;

// The values of a view that can be watched.
enum class ObservedGeometry { frame, bounds };

// What the reports carry.
struct KeyValueObservingOptions {
    // One report at once, as the watch starts, with the current value as the new one.
    bool initial = false;
    bool oldValue = false;
    bool newValue = true;

    bool operator==(const KeyValueObservingOptions&) const = default;
};

// One report; a value is present only when the options asked for it.
struct KeyValueChange {
    std::optional<Rect> oldValue;
    std::optional<Rect> newValue;
    // The report made as the watch started.
    bool isInitial = false;

    bool operator==(const KeyValueChange&) const = default;
};

class KeyValueObservation {
public:
    using Handler = std::function<void(View& view, const KeyValueChange& change)>;

    // Watches nothing.
    KeyValueObservation() = default;
    KeyValueObservation(KeyValueObservation&&) noexcept = default;
    KeyValueObservation& operator=(KeyValueObservation&&) noexcept = default;
    KeyValueObservation(const KeyValueObservation&) = delete;
    KeyValueObservation& operator=(const KeyValueObservation&) = delete;
    ~KeyValueObservation() = default;

    // Ends the watch; no report comes after it, not even one already under way for other watches.
    void invalidate() { entry_.reset(); }
    // Whether reports can still come: the token has not ended and the view and the observer exist.
    bool isActive() const;

private:
    friend class View;
    struct Entry {
        ObservedGeometry key = ObservedGeometry::frame;
        KeyValueObservingOptions options;
        Handler handler;
        std::weak_ptr<View> view;
        // When given, the watch lasts only as long as the observer.
        std::optional<std::weak_ptr<const void>> observer;

        bool observerGone() const { return observer && observer->expired(); }
    };
    explicit KeyValueObservation(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}

    std::shared_ptr<Entry> entry_;
};

} // namespace ui
