/*
 * Drives an embedded content popup through the normal, loading and error states and ends the whole
 * screen with one result. The content popup's report goes through popupDidFinish to watch or
 * close, and the video's result comes back to handleVideoResult. A failure returns to the player
 * as a new state, while a watched video or a close goes through ending_, which lets only the first
 * of them count.
 */
#include "Sources/Common/Controller/Popup/RewardPopup.hpp"

#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Platform/UI/TextCase.hpp"
#include "Sources/Common/Controller/Popup/PopupTransitioningDelegate.hpp"
#include "Sources/Common/Extensions/External/AlertFactory.hpp"
#include "Sources/Common/View/Button/ButtonFactory.hpp"

#include <utility>

namespace pellwyn {

using platform::localized;
using VideoResult = RewardedVideoProvider::Result;

namespace {

// The content stays empty until viewDidLoad sets the first state. The second setting is false so
// that the content popup only reports and stays, leaving the dismissal to this screen's ending_.
std::shared_ptr<ContentPopup> makeRewardContentPopup() {
    return std::make_shared<ContentPopup>(ContentPopup::Content{}, ContentPopup::Settings{true, false});
}

} // namespace

RewardPopup::RewardPopup(Item item, Completion completion, ScreenServices services)
    : ContainerViewController(makeRewardContentPopup()),
      retryButton_(button::titled(ui::uppercased(localized(strings::General::retry)),
                                  button::popupStyle(button::videoFill))),
      watchButton_(
          button::watch(ui::Image::named(asset::image::watchKeysIcon), localized(strings::General::watch))),
      item_(std::move(item)), popup_(std::static_pointer_cast<ContentPopup>(rootViewController())),
      services_(std::move(services)) {
    completion_ = std::move(completion);
    // The container is what gets presented, so it needs the style and transition that a popup with
    // a panel sets for itself.
    setModalPresentationStyle(ui::ModalPresentationStyle::overCurrentContext);
    setStrongTransitioningDelegate(std::make_shared<PopupTransitioningDelegate>());
    // No credit is given, so a termination while the popup is still open ends it without calling
    // completion_.
    ending_.watchTermination(services_.applicationEvents);
}

std::shared_ptr<RewardPopup> RewardPopup::noKeys(Completion completion, ScreenServices services) {
    // Read before services is moved into the popup at the end.
    const auto keysPerVideo = services.keysPerVideo();
    Item item{
        .videoPlacement = keysPlacement(),
        .image = ui::Image::named(asset::image::popupTwoKeys),
        .title = localized(strings::Project::popupNoKeysTitle),
        .message = localized(strings::Project::popupNoKeysMessage, {keysPerVideo}),
    };
    return std::make_shared<RewardPopup>(std::move(item), std::move(completion), std::move(services));
}

void RewardPopup::addKeysForVideo(Result result, const ScreenServices& services) {
    // The popup itself adds no keys; its result has to be passed here. At 2 keys per video,
    // rewarded adds 2 and closed adds none.
    if (result == Result::rewarded) {
        services.addKeys(services.keysPerVideo());
    }
}

std::shared_ptr<RewardPopup> RewardPopup::self() {
    return std::static_pointer_cast<RewardPopup>(shared_from_this());
}

void RewardPopup::viewDidLoad() {
    ContainerViewController::viewDidLoad();
    // Weak, because this screen owns popup_, and a strong pointer in its completion would keep
    // both alive for good.
    const std::weak_ptr<RewardPopup> weak = self();
    popup_->setCompletion([weak](ContentPopup&, bool acted) {
        if (auto popup = weak.lock()) {
            popup->popupDidFinish(acted);
        }
    });
    retryButton_->addTarget(self(), &RewardPopup::watch, ui::ControlEvent::touchUpInside);
    setState(State::normal());
}

void RewardPopup::viewDidFirstAppear(bool animated) {
    ContainerViewController::viewDidFirstAppear(animated);
    if (services_.ads) {
        services_.ads->rewardedVideo()->preload(item_.videoPlacement);
    }
    services_.track("Reward Popup Opened", "Placement", item_.videoPlacement.name);
}

void RewardPopup::setState(State state) {
    state_ = std::move(state);
    if (const auto* error = std::get_if<State::Error>(&state_.value)) {
        // The picture stays the item's; only the texts and the button change.
        popup_->setContent(
            {item_.image, ContentPopup::Action::button(retryButton_), error->title, error->message});
        return;
    }
    // Set for normal as well as loading, so returning to normal stops the spinner. After a retry,
    // this branch also puts the watch button back in place of the retry button.
    watchButton_->setLoading(state_.isLoading());
    popup_->setContent({item_.image, ContentPopup::Action::button(watchButton_), item_.title, item_.message});
}

void RewardPopup::watch() {
    if (state_.isLoading() || ending_.hasEnded()) {
        return;
    }
    // Comes before the request, so a result delivered during the call is not overwritten by the
    // loading state.
    setState(State::loading());
    services_.requestRewardedVideo(item_.videoPlacement, self(), &RewardPopup::handleVideoResult);
}

void RewardPopup::handleVideoResult(VideoResult result) {
    if (result == VideoResult::watched) {
        // If the popup was closed first, this is refused and the late result changes nothing.
        ending_.end(*this, true, completion_, Result::rewarded, true);
        return;
    }
    setState(
        State::error(localized(strings::General::oops),
                     alerts::rewardedVideoFailureMessage(result, services_.isUnreachable()).value_or("")));
}

void RewardPopup::popupDidFinish(bool acted) {
    if (acted) {
        watch();
    } else {
        close();
    }
}

void RewardPopup::close() {
    // Checked before the cancel, so a close while the popup is already going does not touch the
    // video provider.
    if (ending_.hasEnded()) {
        return;
    }
    if (services_.ads) {
        services_.ads->rewardedVideo()->cancel();
    }
    ending_.end(*this, true, completion_, Result::closed, true);
}

} // namespace pellwyn
