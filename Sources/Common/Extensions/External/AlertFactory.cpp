#include "Sources/Common/Extensions/External/AlertFactory.hpp"

#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

namespace pellwyn::alerts {

using platform::localized;
namespace text = strings::General;

std::shared_ptr<ui::AlertController> rewardedVideoFailure(RewardedVideoProvider::Result result,
                                                          Alert::ChoiceHandler handler,
                                                          const ReachabilityService& reachability) {
    using Result = RewardedVideoProvider::Result;
    std::optional<std::string> message;
    switch (result) {
    case Result::watched:
        softAssertionFailure("invalid result");
        break;
    case Result::closed:
        message = localized(text::rewardedVideoClosed);
        break;
    case Result::cancelled:
    case Result::timeout:
    case Result::failedToLoad:
    case Result::failedToPresent:
        message = localized(reachability.isUnreachable() ? text::noInternet : text::rewardedVideoNoFill);
        break;
    }
    return Alert::confirm(localized(text::oops), std::move(message), localized(text::retry),
                          localized(text::cancel), std::move(handler));
}

std::shared_ptr<ui::AlertController> rewardedVideoFailure(RewardedVideoProvider::Result result,
                                                          Alert::ChoiceHandler handler) {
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

} // namespace pellwyn::alerts
