/*
 * Builds alert controllers whose actions report the player's choice through a single callback. The
 * two-way alerts share one helper that binds true or false to an action, and the settings alert is
 * the plain confirmation with a wrapped callback. Nothing is kept between calls: each action owns
 * the callback it will run.
 */
#include "Alert/Alert.hpp"

#include "Utils/UtilsCore/Sources/Extensions/Foundation/ApplicationExtensions.hpp"

namespace pellwyn {

namespace {

// The handler is copied into the action, so it outlives the factory call, and the answer is fixed
// now: a confirm action made with true calls handler(true) when tapped.
std::shared_ptr<ui::AlertAction> choice(std::string title, ui::AlertActionStyle style,
                                        const Alert::ChoiceHandler& handler, bool chosen) {
    return ui::AlertAction::make(std::move(title), style, [handler, chosen](ui::AlertAction&) {
        // Calling an empty std::function throws, so without a handler the tap does nothing here.
        if (handler) {
            handler(chosen);
        }
    });
}

} // namespace

std::shared_ptr<ui::AlertController> Alert::info(std::optional<std::string> title,
                                                 std::optional<std::string> message, std::string actionTitle,
                                                 std::function<void()> handler) {
    auto alert =
        ui::AlertController::make(std::move(title), std::move(message), ui::AlertControllerStyle::alert);
    alert->addAction(ui::AlertAction::make(std::move(actionTitle), ui::AlertActionStyle::defaultStyle,
                                           [handler = std::move(handler)](ui::AlertAction&) {
                                               if (handler) {
                                                   handler();
                                               }
                                           }));
    return alert;
}

std::shared_ptr<ui::AlertController> Alert::confirm(std::optional<std::string> title,
                                                    std::optional<std::string> message,
                                                    std::string confirmTitle, std::string cancelTitle,
                                                    ChoiceHandler handler) {
    auto alert =
        ui::AlertController::make(std::move(title), std::move(message), ui::AlertControllerStyle::alert);
    // Made first but added second: the pointer is kept because the same action is named as
    // preferred below. The handler goes to both actions by reference and is copied in each; moving
    // it into the first would leave the second without a reliable one.
    auto confirmAction = choice(std::move(confirmTitle), ui::AlertActionStyle::defaultStyle, handler, true);
    alert->addAction(choice(std::move(cancelTitle), ui::AlertActionStyle::defaultStyle, handler, false));
    alert->addAction(confirmAction);
    alert->setPreferredAction(confirmAction);
    return alert;
}

std::shared_ptr<ui::AlertController> Alert::destructiveSheet(std::optional<std::string> title,
                                                             std::optional<std::string> message,
                                                             std::string destructiveTitle,
                                                             std::string cancelTitle, ChoiceHandler handler) {
    auto sheet = ui::AlertController::make(std::move(title), std::move(message),
                                           ui::AlertControllerStyle::actionSheet);
    // Kept in a variable for the same reason as in confirm, but here it is the cancelling action
    // that is preferred, so the destructive one is not the suggested choice.
    auto cancelAction = choice(std::move(cancelTitle), ui::AlertActionStyle::cancel, handler, false);
    sheet->addAction(choice(std::move(destructiveTitle), ui::AlertActionStyle::destructive, handler, true));
    sheet->addAction(cancelAction);
    sheet->setPreferredAction(cancelAction);
    return sheet;
}

std::shared_ptr<ui::AlertController> Alert::openSettings(std::optional<std::string> title,
                                                         std::optional<std::string> message,
                                                         std::string confirmTitle, std::string cancelTitle,
                                                         ChoiceHandler handler,
                                                         std::shared_ptr<platform::UrlOpener> opener) {
    // The wrapper passed on is never empty, so the check inside choice does not cover the caller's
    // handler; it needs its own check below.
    return confirm(std::move(title), std::move(message), std::move(confirmTitle), std::move(cancelTitle),
                   [handler = std::move(handler), opener = std::move(opener)](bool confirmed) {
                       if (handler) {
                           handler(confirmed);
                       }
                       // A null opener skips just this step; the handler has already been told
                       // true. On cancel the handler gets false and the settings stay closed.
                       if (confirmed && opener) {
                           // The qualification is needed: inside this class the bare name finds
                           // Alert::openSettings, which hides the namespace function.
                           pellwyn::openSettings(*opener);
                       }
                   });
}

} // namespace pellwyn
