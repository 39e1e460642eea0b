/*
 * Checks haptic feedback and review prompts through objects that record what was asked of them.
 * Feedback generators share one device, which notes their prepare and feedback actions in order
 * under the generator's identifier and keeps a limited number of them. The review object counts
 * requests and passes them on to a presenter while it has one.
 */
#include "Platform/Sdk/ImpactFeedbackGenerator.hpp"
#include "Platform/Sdk/NotificationFeedbackGenerator.hpp"
#include "Platform/Sdk/RecordingHapticDevice.hpp"
#include "Platform/Sdk/RecordingStoreReview.hpp"
#include "Platform/Sdk/SelectionFeedbackGenerator.hpp"

#include <gtest/gtest.h>

using namespace sdk;

TEST(Haptics, TheDeviceRecordsWhichGeneratorAskedForWhat) {
    auto device = std::make_shared<RecordingHapticDevice>();
    SelectionFeedbackGenerator selection(device);
    NotificationFeedbackGenerator notification(device);
    selection.prepare();
    notification.prepare();
    EXPECT_TRUE(selection.isPrepared());
    selection.selectionChanged();
    EXPECT_FALSE(selection.isPrepared()) << "feedback uses the preparation up";
    selection.prepare();
    notification.notificationOccurred(NotificationFeedbackType::success);
    // Temporary generators get numbers of their own, 3 and 4 after the two above, and still count
    // once destroyed. Neither was prepared, so each adds a single record.
    ImpactFeedbackGenerator(device, ImpactFeedbackStyle::light).impactOccurred();
    ImpactFeedbackGenerator(device, ImpactFeedbackStyle::heavy).impactOccurred();

    const auto s = selection.identifier();
    const auto n = notification.identifier();
    const std::deque<RecordingHapticDevice::Record> expected{
        {s, HapticPrepare{}},
        {n, HapticPrepare{}},
        {s, HapticSelection{}},
        {s, HapticPrepare{}},
        {n, HapticNotification{NotificationFeedbackType::success}},
        {3, HapticImpact{ImpactFeedbackStyle::light}},
        {4, HapticImpact{ImpactFeedbackStyle::heavy}},
    };
    EXPECT_EQ(device->records(), expected);
    EXPECT_NE(s, n);
    EXPECT_EQ(device->generatorCount(), 4u);
}

TEST(Haptics, TheRecordKeepsOnlyTheLatestFeedback) {
    auto device = std::make_shared<RecordingHapticDevice>(3);
    SelectionFeedbackGenerator selection(device);
    for (int i = 0; i < 5; ++i) {
        selection.selectionChanged();
    }
    // This is the sixth record for a limit of three, so the oldest three are gone and selection,
    // selection, prepare remain.
    selection.prepare();
    ASSERT_EQ(device->records().size(), 3u);
    EXPECT_EQ(device->records().back().action, HapticAction(HapticPrepare{}));
}

namespace {

class CountingPresenter : public StoreReviewPresenter {
public:
    void presentReviewPrompt() override { ++shown; }
    int shown = 0;
};

} // namespace

TEST(StoreReview, RequestsAreCountedAndReachAPresenterWhileItLives) {
    RecordingStoreReview review;
    review.requestReview();
    auto presenter = std::make_shared<CountingPresenter>();
    review.setPresenter(presenter);
    review.requestReview();
    review.requestReview();
    EXPECT_EQ(presenter->shown, 2);
    // Drops the test's own reference, which is why shown is read first. Requests without a
    // presenter still count: four made, two shown.
    presenter.reset();
    review.requestReview();
    EXPECT_EQ(review.requestCount(), 4);
}
