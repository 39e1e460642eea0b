// Plays haptic events on the device's feedback generators; the vibration switch is the caller's to test.
#pragma once

#include "Platform/Sdk/HapticDevice.hpp"
#include "Platform/Sdk/NotificationFeedbackGenerator.hpp"
#include "Platform/Sdk/SelectionFeedbackGenerator.hpp"
#include "Sources/Services/Sound/HapticEvent.hpp"

#include <memory>

namespace pellwyn {

class HapticService {
public:
    // Makes and prepares the generators it keeps: selection first, then notification.
    explicit HapticService(std::shared_ptr<sdk::HapticDevice> device);
    HapticService(const HapticService&) = delete;
    HapticService& operator=(const HapticService&) = delete;

    // An impact gets a generator of its own, used at once and not kept; the kept generators are prepared
    // again after each event so the next one comes without delay.
    void play(const HapticEvent& event);

    const sdk::NotificationFeedbackGenerator& notificationGenerator() const { return notificationGenerator_; }
    const sdk::SelectionFeedbackGenerator& selectionGenerator() const { return selectionGenerator_; }

private:
    std::shared_ptr<sdk::HapticDevice> device_;
    sdk::NotificationFeedbackGenerator notificationGenerator_;
    sdk::SelectionFeedbackGenerator selectionGenerator_;
};

} // namespace pellwyn
