/*
 * Follows the consent screen from the alert it shows to the agreement it stores. Each test builds
 * a ConsentStage, which puts the scene in a headless window; most then press one of the alert's
 * buttons and look at what the scene presents next. Reading a page, or failing to open one, has to
 * end in a new alert, while continuing dismisses the alert and stores the agreement. Events and
 * settings are read from the same world that the scene's services come from.
 */
#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Platform/UI/AlertController.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/WebViewController.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Scenes/Consent/ConsentScene.hpp"
#include "Tests/Support/App/WorldStage.hpp"
#include "Tests/Support/Platform/ReferencePicture.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using platform::localized;
using testing::WorldStage;
namespace text = strings::General;

// The consent screen as the root of a headless window, over a world whose outside services run (so that
// agreement switches analytics on).
struct ConsentStage : WorldStage {
    explicit ConsentStage(const platform::DeviceProfile& device = platform::DeviceProfile::phone(),
                          std::function<void(ConsentServices&)> adjust = {})
        : WorldStage(device) {
        world->thirdParty->start();
        auto services = ConsentServices::from(*world);
        // Runs before the scene is made, so a test can take a link away and the scene never sees
        // it.
        if (adjust) {
            adjust(services);
        }
        scene = std::make_shared<ConsentScene>(services);
        screen.window().setRootViewController(scene);
        // Lets the alert come up, so shownAlert can find it as soon as the constructor returns.
        settle();
    }

    // Null when nothing is presented and also when something else is, such as the browser.
    std::shared_ptr<ui::AlertController> shownAlert() const {
        return std::dynamic_pointer_cast<ui::AlertController>(scene->presentedViewController());
    }
    // The stored settings JSON.
    nlohmann::json storedJson() const {
        const auto value = fake.storage->valueForKey(AppSettingsService::defaultDomain);
        // With nothing stored the result is JSON null, not an empty object. Calling value() on
        // null throws; its default covers only an object that lacks the key.
        if (!value || !value->asData()) {
            return {};
        }
        const auto bytes = *value->asData();
        return nlohmann::json::parse(std::string(bytes.begin(), bytes.end()));
    }

    std::shared_ptr<ConsentScene> scene;
};

std::vector<std::string> actionTitles(const ui::AlertController& alert) {
    std::vector<std::string> titles;
    for (const auto& action : alert.actions()) {
        // An action without a title becomes an empty string, so the list keeps one entry per
        // action.
        titles.push_back(action->title().value_or(""));
    }
    return titles;
}

// A failed ASSERT leaves only this helper, and the calling test runs on.
void expectConsentAlert(const std::shared_ptr<ui::AlertController>& alert) {
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTitle(), localized(text::consentTitle));
    EXPECT_EQ(alert->message(),
              localized(text::consentBody, {localized(text::termsOfUse), localized(text::privacyPolicy)}));
    // The buttons list the privacy policy before the terms, the reverse of the order in the
    // message.
    EXPECT_EQ(actionTitles(*alert),
              (std::vector<std::string>{localized(text::privacyPolicy), localized(text::termsOfUse),
                                        localized(text::continue_)}));
    ASSERT_NE(alert->preferredAction(), nullptr);
    EXPECT_EQ(alert->preferredAction()->title(), localized(text::continue_));
}

TEST(ConsentScreen, ShowsThePictureUnderTheConsentAlertAndLogsNothing) {
    // Each device gets its own stage, and both are compared under the same picture name.
    for (const auto& device : {platform::DeviceProfile::phone(), platform::DeviceProfile::pad()}) {
        ConsentStage stage(device);
        expectConsentAlert(stage.shownAlert());
        EXPECT_EQ(stage.scene->view()->backgroundColor(), palette::ground());
        EXPECT_TRUE(stage.eventNames().empty()) << "analytics waits for agreement";
        EXPECT_TRUE(ui::testing::looksLike(stage.screen, "consent"));
    }
}

// Either page opens in the browser with black controls; once it has closed, a new alert asks again.
TEST(ConsentScreen, ReadingAPageBringsTheAlertBack) {
    const auto links = LinkSettings::configured();
    struct Case {
        platform::LocalizedKey action;
        platform::Url page;
    };
    const Case cases[] = {
        {text::privacyPolicy, links.privacyPolicyLink().value()},
        {text::termsOfUse, links.termsOfUseLink().value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.absoluteString());
        ConsentStage stage;
        const auto first = stage.shownAlert();
        ASSERT_NE(first, nullptr);
        // The button is found by the position of its action's title, which relies on buttons and
        // actions sharing one order. An unknown title gives an index one past the last action,
        // which at() rejects if there is one button per action.
        const auto& actions = first->actions();
        const auto index = std::find_if(actions.begin(), actions.end(),
                                        [&](const auto& a) { return a->title() == localized(c.action); }) -
                           actions.begin();
        stage.tap(*first->buttons().at(static_cast<std::size_t>(index)));
        // Catches the browser while it is still up; the longer settle below lets it close.
        stage.screen.advance(0.5);
        const auto browser =
            std::dynamic_pointer_cast<ui::WebViewController>(stage.scene->presentedViewController());
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->url(), c.page);
        EXPECT_EQ(browser->preferredControlTintColor(), ui::Color::black());

        stage.settle(2.0);
        EXPECT_EQ(stage.fake.urlOpener->opened, std::vector<std::string>{c.page.absoluteString()});
        const auto again = stage.shownAlert();
        // A null alert would pass this line; the null check in expectConsentAlert catches it. As
        // first is still held, a new alert cannot reuse its address.
        EXPECT_NE(again, first);
        expectConsentAlert(again);
        // Reading a page must not count as agreeing.
        EXPECT_EQ(stage.world->settings.app->settings().consentStatus, ConsentStatus::disagreed);
    }
}

TEST(ConsentScreen, APageWithoutAnAddressIsReportedAndTheAlertComesBack) {
    // Declared before the stage, so it is in place while the stage is built and outlives it.
    testing::ScopedErrorTracker errors;
    ConsentStage stage(platform::DeviceProfile::phone(), [](ConsentServices& s) { s.termsOfUse.reset(); });
    const auto first = stage.shownAlert();
    ASSERT_NE(first, nullptr);
    stage.choose(*first, localized(text::termsOfUse));
    EXPECT_TRUE(stage.fake.urlOpener->opened.empty());
    EXPECT_EQ(errors.domains(), std::vector<std::string>{"[Assertion]: Invalid Consent Redirect Url"});
    const auto again = stage.shownAlert();
    EXPECT_NE(again, first);
    expectConsentAlert(again);
}

// One update publishes and stores agreement, which switches analytics on in time for "Consent Granted".
TEST(ConsentScreen, ContinuingStoresAgreementOnceAndIsLogged) {
    ConsentStage stage;
    std::vector<ConsentStatus> published;
    auto watch = stage.world->settings.app->settingsRelay.subscribe(
        [&](const AppSettings& settings) { published.push_back(settings.consentStatus); });
    // Drops whatever arrived on subscribing, so only updates caused by the tap are left.
    published.clear();

    stage.choose(*stage.shownAlert(), localized(text::continue_));
    // Comparing the whole list also proves that there was just one update.
    EXPECT_EQ(published, std::vector<ConsentStatus>{ConsentStatus::agreed});
    EXPECT_EQ(stage.storedJson().value("consentStatus", ""), "agreed");
    EXPECT_EQ(stage.eventNames(), std::vector<std::string>{"Consent Granted"});
    EXPECT_TRUE(stage.lastParameters("Consent Granted").empty());
    // After agreement no new alert may follow, unlike after reading a page.
    EXPECT_EQ(stage.scene->presentedViewController(), nullptr);
    watch.dispose();
}

} // namespace
} // namespace pellwyn
