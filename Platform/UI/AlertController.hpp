// An alert or action sheet in the game's look: title, message and actions; choosing an action closes the
// alert and runs the action's handler once the alert has gone.
#pragma once

#include "Platform/UI/AlertAction.hpp"
#include "Platform/UI/SystemPanelController.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

enum class AlertControllerStyle { alert, actionSheet };

class AlertController : public SystemPanelController {
public:
    // A title or message that is absent (or empty) leaves its line out.
    static std::shared_ptr<AlertController> make(std::optional<std::string> title,
                                                 std::optional<std::string> message,
                                                 AlertControllerStyle style = AlertControllerStyle::alert);
    AlertController(std::optional<std::string> title, std::optional<std::string> message,
                    AlertControllerStyle style);

    const std::optional<std::string>& alertTitle() const { return alertTitle_; }
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message);
    AlertControllerStyle preferredStyle() const { return style_; }

    // Shown in the order added; two actions sit side by side, more are stacked.
    void addAction(std::shared_ptr<AlertAction> action);
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
    // The emphasised action, which Return picks; it must be one of the actions.
    std::shared_ptr<AlertAction> preferredAction() const { return preferred_; }
    void setPreferredAction(std::shared_ptr<AlertAction> action);

    // Chooses an action as the player does: the first choice closes the alert, later ones do nothing.
    void choose(const std::shared_ptr<AlertAction>& action);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void rebuild();

    std::optional<std::string> alertTitle_;
    std::optional<std::string> message_;
    AlertControllerStyle style_;
    std::vector<std::shared_ptr<AlertAction>> actions_;
    std::shared_ptr<AlertAction> preferred_;
    bool chosen_ = false;
};

} // namespace ui
