// The game's own alerts, ready for the caller to present; every text comes from the "General" table.
#pragma once

#include "Ads/RewardedVideoProvider.hpp"
#include "Alert/Alert.hpp"
#include "Platform/UI/AlertController.hpp"
#include "Sources/Services/Reachability/ReachabilityService.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pellwyn::alerts {

// Why a rewarded video brought nothing: a closed video says so; any other failure blames the network while
// it is unreachable and the empty video shelf otherwise. Nothing for a watched video.
std::optional<std::string> rewardedVideoFailureMessage(RewardedVideoProvider::Result result,
                                                       bool isUnreachable);

// Why a rewarded video brought nothing, with "retry" (the handler hears true) and "cancel" (false). A closed
// video says so; any other failure blames the network while it is unreachable and the empty video shelf
// otherwise. A watched video is no failure: that is reported and the alert says nothing.
std::shared_ptr<ui::AlertController> rewardedVideoFailure(RewardedVideoProvider::Result result,
                                                          Alert::ChoiceHandler handler,
                                                          const ReachabilityService& reachability);
// The same, told whether the network is down.
std::shared_ptr<ui::AlertController> rewardedVideoFailure(RewardedVideoProvider::Result result,
                                                          Alert::ChoiceHandler handler, bool isUnreachable);
// The same, asking the world's reachability service.
std::shared_ptr<ui::AlertController> rewardedVideoFailure(RewardedVideoProvider::Result result,
                                                          Alert::ChoiceHandler handler);

// Asks before the player opts out of data sharing: the handler hears true for "opt out", false for cancel.
std::shared_ptr<ui::AlertController> optOut(Alert::ChoiceHandler handler);

// Says that something failed, with a single "ok", which runs the handler when one is given.
std::shared_ptr<ui::AlertController> somethingWentWrong(std::function<void()> handler = {});

// Says that a level cannot be opened; its "next" runs `next`.
std::shared_ptr<ui::AlertController> levelUnavailable(int levelId, std::function<void()> next);
// Says that no level at all can be opened, with a single "ok".
std::shared_ptr<ui::AlertController> noLevelAvailable();

} // namespace pellwyn::alerts
