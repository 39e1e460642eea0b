/*
 * Feeds an alert's texts and actions to the panel it is built on and turns button presses into one
 * choice. Changes made before the view is loaded are only stored, and viewDidLoad shows them
 * through rebuild; later ones reach the panel at once. A press goes to choose, which closes the
 * alert and then performs the action. chosen_ lets one choice through per showing.
 */
#include "Platform/UI/AlertController.hpp"

#include "Platform/Core/Diagnostics.hpp"

#include <algorithm>

namespace ui {

std::shared_ptr<AlertController> AlertController::make(std::optional<std::string> title,
                                                       std::optional<std::string> message,
                                                       AlertControllerStyle style) {
    return std::make_shared<AlertController>(std::move(title), std::move(message), style);
}

AlertController::AlertController(std::optional<std::string> title, std::optional<std::string> message,
                                 AlertControllerStyle style)
    : SystemPanelController(style == AlertControllerStyle::alert ? Placement::center : Placement::bottom),
      alertTitle_(std::move(title)), message_(std::move(message)), style_(style) {
    setTitle(alertTitle_.value_or(""));
}

void AlertController::viewDidLoad() {
    SystemPanelController::viewDidLoad();
    rebuild();
}

void AlertController::viewWillAppear(bool animated) {
    SystemPanelController::viewWillAppear(animated);
    // Shown again: it can be answered again.
    chosen_ = false;
}

void AlertController::setMessage(std::optional<std::string> message) {
    message_ = std::move(message);
    if (isViewLoaded()) {
        setPanelMessage(message_);
    }
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
    // Actions are compared by pointer, so two separate ones with the same title are both kept.
    if (!action || std::find(actions_.begin(), actions_.end(), action) != actions_.end()) {
        return;
    }
    actions_.push_back(std::move(action));
    if (isViewLoaded()) {
        rebuild();
    }
}

void AlertController::setPreferredAction(std::shared_ptr<AlertAction> action) {
    // Null is accepted and clears the preference. An action has to be added before it can be
    // preferred.
    if (action && std::find(actions_.begin(), actions_.end(), action) == actions_.end()) {
        platform::Diagnostics::report("preferred action refused", "it is not one of the alert's actions");
        return;
    }
    preferred_ = std::move(action);
    if (isViewLoaded()) {
        rebuild();
    }
}

void AlertController::rebuild() {
    setPanelTitle(alertTitle_);
    setPanelMessage(message_);
    std::vector<ButtonSpec> specs;
    std::weak_ptr<ViewController> weak = weak_from_this();
    for (const auto& action : actions_) {
        ButtonSpec spec;
        spec.title = action->title().value_or("");
        spec.style = action->style();
        spec.preferred = action == preferred_;
        // Read when the buttons are built; choose asks again at the press, so an action disabled
        // in between is refused.
        spec.enabled = action->isEnabled();
        // Weak on both sides, so a button's callback keeps neither the alert nor the action alive.
        spec.action = [weak, action = std::weak_ptr<AlertAction>(action)] {
            auto self = std::static_pointer_cast<AlertController>(weak.lock());
            auto chosen = action.lock();
            if (self && chosen) {
                self->choose(chosen);
            }
        };
        specs.push_back(std::move(spec));
    }
    setButtons(std::move(specs));
}

// The dismissal callback holds its own pointer to the action, so the handler can run even if the
// alert no longer exists by then.
void AlertController::choose(const std::shared_ptr<AlertAction>& action) {
    if (chosen_ || !action || !action->isEnabled() ||
        std::find(actions_.begin(), actions_.end(), action) == actions_.end()) {
        return;
    }
    chosen_ = true;
    // The handler may present the next screen: it runs once this alert is out of the way.
    dismiss(true, [action] { action->perform(); });
}

} // namespace ui
