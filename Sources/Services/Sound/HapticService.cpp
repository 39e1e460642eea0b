/*
 * Sends each haptic event to a feedback generator according to the alternative it holds; what is
 * neither an impact nor a notification is played as a selection.
 */
#include "Sources/Services/Sound/HapticService.hpp"

#include "Platform/Sdk/ImpactFeedbackGenerator.hpp"

namespace pellwyn {

// The device member is declared before the generators, so it is already set when they are built
// from it; the parameter has been moved from by then.
HapticService::HapticService(std::shared_ptr<sdk::HapticDevice> device)
    : device_(std::move(device)), notificationGenerator_(device_), selectionGenerator_(device_) {
    selectionGenerator_.prepare();
    notificationGenerator_.prepare();
}

void HapticService::play(const HapticEvent& event) {
    if (const auto* impact = std::get_if<HapticEvent::Impact>(&event.value)) {
        sdk::ImpactFeedbackGenerator(device_, impact->style).impactOccurred();
    } else if (const auto* notification = std::get_if<HapticEvent::Notification>(&event.value)) {
        notificationGenerator_.notificationOccurred(notification->type);
        notificationGenerator_.prepare();
    } else {
        selectionGenerator_.selectionChanged();
        selectionGenerator_.prepare();
    }
}

} // namespace pellwyn
