/*
 * A recording device logs each action with the identifier of the generator that made it, so the
 * log shows both the order of actions and which generators are reused. The selection and
 * notification generators are kept and prepared again after each use, while an impact uses a
 * generator of its own and is played without preparing.
 */
#include "Platform/Sdk/RecordingHapticDevice.hpp"
#include "Sources/Services/Sound/HapticService.hpp"

#include <gtest/gtest.h>

using namespace pellwyn;
using Record = sdk::RecordingHapticDevice::Record;

TEST(HapticService, KeepsTwoPreparedGeneratorsAndMakesAFreshOneForEachImpact) {
    auto device = std::make_shared<sdk::RecordingHapticDevice>();
    HapticService service(device);
    const auto notification = service.notificationGenerator().identifier();
    const auto selection = service.selectionGenerator().identifier();

    service.play(HapticEvent::selection());
    service.play(HapticEvent::selection());
    service.play(HapticEvent::notification(sdk::NotificationFeedbackType::success));
    service.play(HapticEvent::impact(sdk::ImpactFeedbackStyle::light));
    service.play(HapticEvent::impact(sdk::ImpactFeedbackStyle::light));

    // The first two entries come from building the service, before anything is played. After that,
    // each selection or notification is followed by a prepare on the same generator, ready for the
    // next event. The impacts carry identifiers 3 and 4, so no generator is shared between them.
    const std::deque<Record> expected{
        {selection, sdk::HapticPrepare{}},
        {notification, sdk::HapticPrepare{}},
        {selection, sdk::HapticSelection{}},
        {selection, sdk::HapticPrepare{}},
        {selection, sdk::HapticSelection{}},
        {selection, sdk::HapticPrepare{}},
        {notification, sdk::HapticNotification{sdk::NotificationFeedbackType::success}},
        {notification, sdk::HapticPrepare{}},
        {3, sdk::HapticImpact{sdk::ImpactFeedbackStyle::light}},
        {4, sdk::HapticImpact{sdk::ImpactFeedbackStyle::light}},
    };
    EXPECT_EQ(device->records(), expected);
    EXPECT_TRUE(service.selectionGenerator().isPrepared());
    EXPECT_TRUE(service.notificationGenerator().isPrepared());
}
