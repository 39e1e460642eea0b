/*
 * Hosts the settings list under a navigation bar and carries out the action rows. The list
 * controller reports a selected row to the scene as its delegate; the scene drops switch rows,
 * dispatches the others by type and then tracks the press. Actions open a link, a web page, an
 * alert or a mail composer, using the services held by the scene. Leaving is passed on to the
 * scene's own delegate.
 */
#include "Sources/Scenes/Settings/SettingsScene.hpp"

#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Platform/UI/WebViewController.hpp"
#include "Sources/Common/Appearance/FontFactory.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/Controller/Bar/SoundyNavigationItem.hpp"
#include "Sources/Common/Extensions/External/AlertFactory.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Sources/Scenes/Map/PromotedApp.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/ApplicationExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"
#include "Utils/UtilsCore/Sources/NavigationBarLabelItem.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

namespace pellwyn {

// The view model is built from the member because the argument has already been moved from.
// Members are initialised in the order they are declared, so services_ has to be declared before
// settingsViewController_.
SettingsScene::SettingsScene(Background background, SettingsServices services)
    : BarViewController(false, std::move(background)), services_(std::move(services)),
      settingsViewController_(
          std::make_shared<SettingsViewController>(std::make_shared<SettingsViewModel>(services_))) {}

// Needs the scene to be owned by a shared_ptr already, since shared_from_this() supplies the bar's
// back item, the child's parent and the list's delegate.
void SettingsScene::viewDidLoad() {
    BarViewController::viewDidLoad();
    // The content view takes the full screen so that the picture can lie behind the bar as well;
    // the list below is held to the bar's lower edge instead.
    setContentViewFullscreen(true);

    auto background = std::make_shared<ui::ImageView>(ui::Image::named(asset::image::settingsBackground));
    background->setContentMode(ui::ContentMode::scaleAspectFill);
    pinEdges(*contentView(), background);

    const auto self = std::static_pointer_cast<SettingsScene>(shared_from_this());
    const auto& bar = navigationBar();
    bar->setTitleItem(std::make_shared<NavigationBarLabelItem>(
        platform::localized(strings::General::settings), palette::teal(),
        font::montserrat(18, ui::FontWeight::bold)));
    bar->setLeftItem(SoundyNavigationItem::back(self, &SettingsScene::cancel, services_.sounds));
    // The insets are read, changed and written back, so only the left one differs from the bar's
    // own.
    auto insets = bar->contentInsets();
    insets.left = barLeftInset;
    bar->setContentInsets(insets);

    addChildControllerIn(self, settingsViewController_, contentView(),
                         [this](ui::ViewController&, ui::ViewController& child) {
                             const auto& list = child.view();
                             list->setTranslatesAutoresizingMaskIntoConstraints(false);
                             const auto edges = list->anchors();
                             const auto box = contentView()->anchors();
                             ui::LayoutConstraint::activate({
                                 edges.width == box.width,
                                 edges.centerX == box.centerX,
                                 edges.bottom == box.bottom,
                                 edges.top == navigationBar()->anchors().bottom,
                             });
                         });
    settingsViewController_->setDelegate(std::static_pointer_cast<SettingsViewControllerDelegate>(self));
}

// Tracked on the first appearance only, so coming back from a page or the mail composer does not
// count as another opening.
void SettingsScene::viewDidFirstAppear(bool animated) {
    BarViewController::viewDidFirstAppear(animated);
    if (services_.analytics) {
        services_.analytics->track(AnalyticsEvent::plain("Settings Opened"));
    }
}

// The scene does not close itself; when the delegate is gone, nothing happens.
void SettingsScene::cancel() {
    if (auto delegate = delegate_.lock()) {
        delegate->settingsSceneDidCancel(*this);
    }
}

// Switch rows leave before both the action and the event. For the others the event follows the
// action and is sent even when the action could not open anything, so it counts presses and not
// successes.
void SettingsScene::settingsViewControllerDidSelect(SettingsViewController&, const SettingsCell& cell) {
    if (cell.isSwitch()) {
        return;
    }
    perform(cell);
    if (services_.analytics) {
        services_.analytics->track(
            AnalyticsEvent::plain("Settings Cell Pressed", {{"Cell", cell.analyticsName()}}));
    }
}

// The type is chosen at compile time, and decay_t strips the const reference so that the
// comparisons match. An alternative without a branch, as the three switches are, does nothing and
// still compiles, so a new action row has to be added here by hand.
void SettingsScene::perform(const SettingsCell& cell) {
    std::visit(
        [this](const auto& row) {
            using Row = std::decay_t<decltype(row)>;
            if constexpr (std::is_same_v<Row, SettingsCell::RateApp>) {
                rateApp();
            } else if constexpr (std::is_same_v<Row, SettingsCell::Instagram>) {
                openInstagram();
            } else if constexpr (std::is_same_v<Row, SettingsCell::Privacy>) {
                openPage(services_.privacyPolicy);
            } else if constexpr (std::is_same_v<Row, SettingsCell::Eula>) {
                openPage(services_.termsOfUse);
            } else if constexpr (std::is_same_v<Row, SettingsCell::Consent>) {
                optOut();
            } else if constexpr (std::is_same_v<Row, SettingsCell::Support>) {
                writeToSupport();
            }
        },
        cell.value);
}

void SettingsScene::rateApp() {
    // No page without a store id and a review host that make one; the link settings report what is wrong.
    const auto link = services_.links.appStoreReviewLink();
    if (link && services_.application) {
        openIfPossible(*services_.application, *link);
    }
}

void SettingsScene::openInstagram() {
    if (services_.application) {
        PromotedApp::makeInstagram(services_.links).open(*services_.application);
    }
}

// A missing page raises a soft assertion and shows nothing.
void SettingsScene::openPage(const std::optional<platform::Url>& page) {
    if (!page) {
        softAssertionFailure("invalid settings redirect url");
        return;
    }
    auto browser = std::make_shared<ui::WebViewController>(*page, services_.application);
    browser->setPreferredControlTintColor(palette::ink());
    present(browser, true);
}

// The alert's callback holds the consent service weakly, so an open alert does not keep it alive;
// an answer given after the service is gone has no effect. Declining changes nothing.
void SettingsScene::optOut() {
    const std::weak_ptr<ConsentService> consent = services_.consent;
    present(alerts::optOut([consent](bool optsOut) {
                if (!optsOut) {
                    return;
                }
                if (auto service = consent.lock()) {
                    service->optOut();
                }
            }),
            true);
}

void SettingsScene::writeToSupport() {
    const auto address = services_.links.supportEmailAddress();
    // The order matters: the application is checked for null before it is dereferenced to ask
    // whether mail can be sent. A missing address, a missing application or a device unable to
    // send all end in the same alert.
    if (!address || !services_.application ||
        !ui::MailComposeViewController::canSendMail(*services_.application)) {
        present(alerts::somethingWentWrong(), true);
        return;
    }
    auto composer = std::make_shared<ui::MailComposeViewController>(services_.application);
    // Two casts are needed: the pointer from shared_from_this() goes down to the scene first, and
    // from there up to the delegate interface.
    composer->setMailComposeDelegate(std::static_pointer_cast<ui::MailComposeViewControllerDelegate>(
        std::static_pointer_cast<SettingsScene>(shared_from_this())));
    composer->setToRecipients({*address});
    present(composer, true);
}

// Sent, saved, cancelled or failed, the composer is closed the same way; neither the result nor
// the error text is read.
void SettingsScene::mailComposeControllerDidFinish(ui::MailComposeViewController&, ui::MailComposeResult,
                                                   const std::optional<std::string>&) {
    dismiss(true);
}

} // namespace pellwyn
