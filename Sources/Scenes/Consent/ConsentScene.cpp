/*
 * Shows a background picture and puts the consent alert over it once the screen has appeared.
 * Choosing a page opens it in a browser, and closing the browser brings the alert back, as does a
 * page without a link. Agreeing is the only choice that does not lead to the alert again.
 */
#include "Sources/Scenes/Consent/ConsentScene.hpp"

#include "Assets.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

namespace pellwyn {

ConsentScene::ConsentScene(ConsentServices services) : services_(std::move(services)) {}

void ConsentScene::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(palette::ground());
    auto picture = std::make_shared<ui::ImageView>(ui::Image::named(asset::image::consentBackground));
    picture->setContentMode(ui::ContentMode::scaleAspectFill);
    pinEdges(*view(), picture);
}

void ConsentScene::viewDidFirstAppear(bool animated) {
    BaseViewController::viewDidFirstAppear(animated);
    // Presenting needs a view that is already on screen, so this cannot move to viewDidLoad.
    presentConsentAlert();
}

void ConsentScene::presentConsentAlert() {
    // The alert's actions hold this handler while the scene presents the alert; a strong pointer
    // here could let the two keep each other alive.
    const std::weak_ptr<ConsentScene> weak = std::static_pointer_cast<ConsentScene>(shared_from_this());
    auto alert = alerts::consent(
        [weak](const alerts::ConsentResult& result) {
            if (auto scene = weak.lock()) {
                scene->handle(result);
            }
        },
        services_.privacyPolicy, services_.termsOfUse);
    alert_ = alert;
    present(alert, true);
}

void ConsentScene::handle(const alerts::ConsentResult& result) {
    if (std::holds_alternative<alerts::ConsentResult::Agreed>(result.value)) {
        agree();
        return;
    }
    const auto& page = std::get<alerts::ConsentResult::Redirect>(result.value).url;
    if (!page) {
        // Nothing to read: the player still has to continue.
        softAssertionFailure("invalid consent redirect url");
        // A fresh alert is needed because choosing an action has closed the earlier one.
        presentConsentAlert();
        return;
    }
    auto browser = std::make_shared<ui::WebViewController>(*page, services_.application);
    browser->setPreferredControlTintColor(ui::Color::black());
    // Without the delegate the scene would not hear the browser close, and the player would be
    // left with no alert.
    browser->setDelegate(std::static_pointer_cast<ConsentScene>(shared_from_this()));
    present(browser, true);
}

void ConsentScene::agree() {
    // One update stores the agreement; its publication switches analytics on and replaces this screen.
    if (services_.consent) {
        services_.consent->setStatus(ConsentStatus::agreed);
    }
    if (services_.analytics) {
        // Tracked after the status is set, because analytics is switched on by that change; an
        // event sent before it could meet analytics still off.
        services_.analytics->track(AnalyticsEvent::plain("Consent Granted"));
    }
}

void ConsentScene::webViewControllerDidFinish(ui::WebViewController&) {
    presentConsentAlert();
}

} // namespace pellwyn
