// A see-through screen with a loader that asks for a rewarded video once it is up and, when the video
// brings nothing, asks through an alert whether to try again; its owner hears once whether the player was
// rewarded or gave up.
#pragma once

#include "Ads/RewardedVideoPlacement.hpp"
#include "Ads/RewardedVideoProvider.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Controller/Popup/PopupEnding.hpp"
#include "Sources/Common/ScreenServices.hpp"
#include "Sources/Common/View/LoadingView.hpp"

#include <functional>
#include <memory>

namespace pellwyn {

class AlertedRewardViewController final : public BaseViewController {
public:
    enum class Result { closed, rewarded };
    using Completion = std::function<void(Result)>;

    AlertedRewardViewController(RewardedVideoPlacement placement, Completion completion = {},
                                ScreenServices services = ScreenServices::fromWorld());

    const RewardedVideoPlacement& placement() const { return placement_; }
    const std::shared_ptr<LoadingView>& loadingView() const { return loadingView_; }

    // Asks for the video with the loader playing; the presenter calls it once the screen is up.
    void showVideo();
    void handleVideoResult(RewardedVideoProvider::Result result);
    // The failure alert's answer: retry asks again, cancel goes away and reports `closed`.
    void alertDidFinish(bool retry);

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<AlertedRewardViewController> self();
    // Shows the failure alert once nothing this screen presented (the video's screen) is left above it.
    void presentFailure(RewardedVideoProvider::Result result);

    Completion completion_;
    const RewardedVideoPlacement placement_;
    const std::shared_ptr<LoadingView> loadingView_;
    const ScreenServices services_;
    // Goes away without animation, then reports; only the first ending counts.
    PopupEnding ending_;
};

} // namespace pellwyn
