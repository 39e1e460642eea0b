// Haptic patterns for an outcome: success, warning or error.
#pragma once

#include "Platform/Sdk/FeedbackGenerator.hpp"

namespace sdk {

class NotificationFeedbackGenerator final : public FeedbackGenerator {
public:
    using FeedbackGenerator::FeedbackGenerator;

    void notificationOccurred(NotificationFeedbackType type) { occurred(HapticNotification{type}); }
};

} // namespace sdk
