/*
 * Repeats a rewarded video request until the player has watched one or gives up. `showVideo` sends
 * the request and `handleVideoResult` ends the screen on a watched video or passes another result
 * to `presentFailure`, whose alert answers through `alertDidFinish`. They share `ending_`: once it
 * has ended, no new request or alert is started.
 */
#include "Sources/Common/Controller/Popup/AlertedRewardViewController.hpp"

#include "Platform/UI/Window.hpp"
#include "Sources/Common/Extensions/External/AlertFactory.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"

#include <utility>

namespace pellwyn {

using VideoResult = RewardedVideoProvider::Result;

AlertedRewardViewController::AlertedRewardViewController(RewardedVideoPlacement placement,
                                                         Completion completion, ScreenServices services)
    : completion_(std::move(completion)), placement_(std::move(placement)),
      loadingView_(std::make_shared<LoadingView>()), services_(std::move(services)) {
    setModalPresentationStyle(ui::ModalPresentationStyle::overCurrentContext);
    ending_.watchTermination(services_.applicationEvents);
}

// Needs a shared pointer that already owns the screen, so it cannot be used in the constructor.
std::shared_ptr<AlertedRewardViewController> AlertedRewardViewController::self() {
    return std::static_pointer_cast<AlertedRewardViewController>(shared_from_this());
}

void AlertedRewardViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Starts loading ahead of the request in `showVideo`. Without an ads service this step is
    // skipped.
    if (services_.ads) {
        services_.ads->rewardedVideo()->preload(placement_);
    }
    // Comes after the base call, which painted the default white; the screen underneath has to
    // show through.
    view()->setBackgroundColor(ui::Color::clear());
    pinEdges(*view(), loadingView_);
}

void AlertedRewardViewController::showVideo() {
    if (ending_.hasEnded()) {
        return;
    }
    loadingView_->loadingView()->play();
    services_.requestRewardedVideo(placement_, self(), &AlertedRewardViewController::handleVideoResult);
}

void AlertedRewardViewController::handleVideoResult(VideoResult result) {
    if (result == VideoResult::watched) {
        // A watched video is paid for: the program ending while this screen goes still delivers it.
        ending_.end(*this, false, completion_, Result::rewarded, true);
    } else {
        presentFailure(result);
    }
}

void AlertedRewardViewController::presentFailure(VideoResult result) {
    if (ending_.hasEnded()) {
        return;
    }
    // The video's screen may still be up when its result arrives; an alert asked for then would be refused
    // and leave the player under the loader, so the alert waits for that screen to go.
    const std::weak_ptr<AlertedRewardViewController> weak = self();
    const auto covering = presentedViewController();
    // A screen already on its way out is not waited for. Otherwise this method runs again from the
    // top once the screen has gone, so an ending in the meantime or another covering screen is
    // checked afresh.
    if (covering && !covering->isBeingDismissed()) {
        covering->notifyWhenDismissed([weak, result] {
            if (auto screen = weak.lock()) {
                screen->presentFailure(result);
            }
        });
        return;
    }
    // The answer reaches the screen through the weak pointer, so the alert does not keep the
    // screen alive and an answer after it has gone does nothing.
    present(alerts::rewardedVideoFailure(
                result,
                [weak](bool retry) {
                    if (auto screen = weak.lock()) {
                        screen->alertDidFinish(retry);
                    }
                },
                services_.isUnreachable()),
            true);
}

void AlertedRewardViewController::alertDidFinish(bool retry) {
    if (retry) {
        showVideo();
    } else {
        ending_.end(*this, false, completion_, Result::closed, false);
    }
}

} // namespace pellwyn
