/*
 * Builds the alert with its three actions, each carrying a ready-made result to one common
 * handler. It does not present itself, and opening a page or storing the agreement is left to the
 * handler.
 */
#include "Sources/Scenes/Consent/ConsentAlert.hpp"

#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"

namespace pellwyn::alerts {

std::shared_ptr<ui::AlertController> consent(std::function<void(const ConsentResult&)> handler,
                                             std::optional<platform::Url> privacyPolicy,
                                             std::optional<platform::Url> termsOfUse) {
    using platform::localized;
    namespace text = strings::General;
    // The actions share one handler object, so state inside the callable is common to all three
    // and not copied per button.
    const auto shared = std::make_shared<std::function<void(const ConsentResult&)>>(std::move(handler));
    const auto action = [shared](platform::LocalizedKey title, ConsentResult result) {
        return ui::AlertAction::make(localized(title), ui::AlertActionStyle::defaultStyle,
                                     [shared, result = std::move(result)](ui::AlertAction&) {
                                         // Calling an empty std::function would throw, so without
                                         // a handler the buttons just close the alert.
                                         if (*shared) {
                                             (*shared)(result);
                                         }
                                     });
    };
    auto alert = ui::AlertController::make(
        localized(text::consentTitle),
        localized(text::consentBody, {localized(text::termsOfUse), localized(text::privacyPolicy)}),
        ui::AlertControllerStyle::alert);
    alert->addAction(action(text::privacyPolicy, {ConsentResult::Redirect{std::move(privacyPolicy)}}));
    alert->addAction(action(text::termsOfUse, {ConsentResult::Redirect{std::move(termsOfUse)}}));
    auto agree = action(text::continue_, {ConsentResult::Agreed{}});
    alert->addAction(agree);
    // UIKit accepts only an action already added to the alert as the preferred one, so this
    // follows addAction.
    alert->setPreferredAction(agree);
    return alert;
}

} // namespace pellwyn::alerts
