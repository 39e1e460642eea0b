/*
 * Builds one choice of an alert and runs its handler with the action itself as argument, so one
 * handler can serve several actions and tell them apart.
 */
#include "Platform/UI/AlertAction.hpp"

namespace ui {

std::shared_ptr<AlertAction> AlertAction::make(std::optional<std::string> title, AlertActionStyle style,
                                               Handler handler) {
    return std::make_shared<AlertAction>(std::move(title), style, std::move(handler));
}

AlertAction::AlertAction(std::optional<std::string> title, AlertActionStyle style, Handler handler)
    : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

void AlertAction::perform() {
    if (handler_) {
        handler_(*this);
    }
}

} // namespace ui
