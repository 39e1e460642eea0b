// The game's own alerts, ready for the caller to present; every text comes from the "General" table.
#pragma once

#include "Alert/Alert.hpp"
#include "Platform/UI/AlertController.hpp"

#include <memory>

namespace pellwyn::alerts {

// Asks before the player opts out of data sharing: the handler hears true for "opt out", false for cancel.
std::shared_ptr<ui::AlertController> optOut(Alert::ChoiceHandler handler);

// Says that something failed, with a single "ok".
std::shared_ptr<ui::AlertController> somethingWentWrong();

} // namespace pellwyn::alerts
