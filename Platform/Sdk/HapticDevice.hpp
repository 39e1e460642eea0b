// The vibration hardware the feedback generators drive, and the feedback they can ask of it.
#pragma once

#include <cstdint>
#include <variant>

namespace sdk {

enum class ImpactFeedbackStyle { light, medium, heavy, soft, rigid };
enum class NotificationFeedbackType { success, warning, error };

struct HapticPrepare {
    bool operator==(const HapticPrepare&) const = default;
};
struct HapticImpact {
    ImpactFeedbackStyle style = ImpactFeedbackStyle::medium;
    bool operator==(const HapticImpact&) const = default;
};
struct HapticNotification {
    NotificationFeedbackType type = NotificationFeedbackType::success;
    bool operator==(const HapticNotification&) const = default;
};
struct HapticSelection {
    bool operator==(const HapticSelection&) const = default;
};

using HapticAction = std::variant<HapticPrepare, HapticImpact, HapticNotification, HapticSelection>;

class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    // A number for each new generator, so what a generator did can be told apart.
    virtual std::uint64_t registerGenerator() = 0;
    virtual void perform(std::uint64_t generator, const HapticAction& action) = 0;
};

} // namespace sdk
