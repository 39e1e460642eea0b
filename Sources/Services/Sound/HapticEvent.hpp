// A haptic feedback the game asks for: an impact of a style, an outcome pattern or a selection tick.
#pragma once

#include "Platform/Core/Hashing.hpp"
#include "Platform/Sdk/HapticDevice.hpp"

#include <functional>
#include <variant>

namespace pellwyn {

// The alternative held decides the kind of feedback, and equality compares both the alternative
// and its parameter, so two impacts of different styles are different events.
struct HapticEvent {
    struct Impact {
        sdk::ImpactFeedbackStyle style = sdk::ImpactFeedbackStyle::medium;
        bool operator==(const Impact&) const = default;
    };
    struct Notification {
        sdk::NotificationFeedbackType type = sdk::NotificationFeedbackType::success;
        bool operator==(const Notification&) const = default;
    };
    struct Selection {
        bool operator==(const Selection&) const = default;
    };

    // The order of the alternatives counts: a default-built event holds the first one, a medium
    // impact, and the hash takes in the index.
    std::variant<Impact, Notification, Selection> value;

    static HapticEvent impact(sdk::ImpactFeedbackStyle style) { return {Impact{style}}; }
    static HapticEvent notification(sdk::NotificationFeedbackType type) { return {Notification{type}}; }
    static HapticEvent selection() { return {Selection{}}; }

    bool operator==(const HapticEvent&) const = default;
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::HapticEvent> {
    // The index is hashed along with the parameter so that an impact and a notification whose enum
    // values are both 0 feed different input, (0, 0) against (1, 0). A selection has only its
    // index, 2. An alternative added later would land in the last branch, where a parameter of its
    // own would not count towards the hash.
    std::size_t operator()(const pellwyn::HapticEvent& event) const noexcept {
        return std::visit(
            [&](const auto& payload) -> std::size_t {
                using Payload = std::decay_t<decltype(payload)>;
                if constexpr (std::is_same_v<Payload, pellwyn::HapticEvent::Impact>) {
                    return platform::hashValues(event.value.index(), static_cast<int>(payload.style));
                } else if constexpr (std::is_same_v<Payload, pellwyn::HapticEvent::Notification>) {
                    return platform::hashValues(event.value.index(), static_cast<int>(payload.type));
                } else {
                    return platform::hashValues(event.value.index());
                }
            },
            event.value);
    }
};
