/*
 * Builds alerts out of localized texts and hands them back without presenting them. The
 * rewardedVideoFailure overloads form a chain: the shortest takes the reachability service from
 * the world, the next asks it for a yes or no, and the one that takes the bool builds the alert
 * around the text from rewardedVideoFailureMessage.
 */
#include "Sources/Common/Extensions/External/AlertFactory.hpp"

#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

namespace pellwyn::alerts {

using platform::localized;
namespace text = strings::General;

std::optional<std::string> rewardedVideoFailureMessage(RewardedVideoProvider::Result result,
                                                       bool isUnreachable) {
    using Result = RewardedVideoProvider::Result;
    // No default branch, so a compiler that warns about unhandled enum values can point here when
    // a result is added.
    switch (result) {
    case Result::watched:
        return std::nullopt;
    case Result::closed:
        return localized(text::rewardedVideoClosed);
    // These four differ only in their cause and share the text below: a timeout gives noInternet
    // when isUnreachable is true and rewardedVideoNoFill when it is false.
    case Result::cancelled:
    case Result::timeout:
    case Result::failedToLoad:
    case Result::failedToPresent:
        break;
    }
    return localized(isUnreachable ? text::noInternet : text::rewardedVideoNoFill);
}

std::shared_ptr<ui::AlertController> rewardedVideoFailure(RewardedVideoProvider::Result result,
                                                          Alert::ChoiceHandler handler, bool isUnreachable) {
    // The report does not end the call: an alert with title and buttons still comes back, only
    // without a message.
    if (result == RewardedVideoProvider::Result::watched) {
        softAssertionFailure("invalid result");
    }
    return Alert::confirm(localized(text::oops), rewardedVideoFailureMessage(result, isUnreachable),
                          localized(text::retry), localized(text::cancel), std::move(handler));
}

std::shared_ptr<ui::AlertController> rewardedVideoFailure(RewardedVideoProvider::Result result,
                                                          Alert::ChoiceHandler handler,
                                                          const ReachabilityService& reachability) {
    // The network is asked once, while the alert is being built; a later change does not alter its
    // text.
    return rewardedVideoFailure(result, std::move(handler), reachability.isUnreachable());
}

std::shared_ptr<ui::AlertController> rewardedVideoFailure(RewardedVideoProvider::Result result,
                                                          Alert::ChoiceHandler handler) {
    // The world must already hold a reachability service, as it is dereferenced here.
    return rewardedVideoFailure(result, std::move(handler), *world().reachability);
}

std::shared_ptr<ui::AlertController> optOut(Alert::ChoiceHandler handler) {
    return Alert::confirm(localized(text::dataSharingConsent), localized(text::optOutDialogBody),
                          localized(text::optOut), localized(text::cancel), std::move(handler));
}

std::shared_ptr<ui::AlertController> somethingWentWrong(std::function<void()> handler) {
    return Alert::info(localized(text::oops), localized(text::somethingWentWrong), localized(text::ok),
                       std::move(handler));
}

std::shared_ptr<ui::AlertController> levelUnavailable(int levelId, std::function<void()> next) {
    // The level's id is passed as the argument of the localized text.
    return Alert::info(localized(text::oops), localized(strings::Project::levelUnavailable, {levelId}),
                       localized(text::next), std::move(next));
}

std::shared_ptr<ui::AlertController> noLevelAvailable() {
    return Alert::info(localized(text::oops), localized(strings::Project::levelsUnavailable),
                       localized(text::ok));
}

} // namespace pellwyn::alerts
