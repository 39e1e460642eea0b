/*
 * Drives the settings screen in a headless window over fakes and checks what it shows, opens,
 * stores and logs. SettingsStage builds the scene from services a test may alter first, then its
 * helpers find rows by index, tap them and read the store back. A tap on a row ends in the fake
 * url opener or a presented controller, a flip in the settings store, and analytics records both.
 * New lists are throttled, so a change made soon after the last reload reaches the rows only once
 * SettingsViewController::reloadInterval has passed on the fake clock.
 */
#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Platform/UI/AlertController.hpp"
#include "Platform/UI/Application.hpp"
#include "Platform/UI/MailComposeViewController.hpp"
#include "Platform/UI/WebViewController.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Scenes/Settings/SettingsScene.hpp"
#include "Sources/Scenes/Settings/View/SettingsCollectionFooterView.hpp"
#include "Sources/Scenes/Settings/View/SwitchCollectionViewCell.hpp"
#include "Tests/Support/App/WorldStage.hpp"
#include "Tests/Support/Platform/ReferencePicture.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/UrlExtensions.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pellwyn {
namespace {

using platform::localized;
using testing::WorldStage;
namespace text = strings::General;

// Delegate that counts cancels, so a test can tell that the bar's back item was reported to the
// scene's owner exactly once.
class RecordingSettingsOwner final : public SettingsSceneDelegate {
public:
    void settingsSceneDidCancel(SettingsScene&) override { ++cancels; }
    int cancels = 0;
};

// Sees every event as it is tracked, so a test can look at the screen at that moment.
class ProbeDrain final : public AnalyticsDrain {
public:
    void track(const AnalyticsEvent& event) override {
        // Error events have no plain form and are skipped. The check on onEvent matters because
        // the screen logs its opening while a stage is being built, before a test has set the
        // callback, and calling an empty std::function throws.
        if (const auto* plain = event.asPlain(); plain && onEvent) {
            onEvent(*plain);
        }
    }
    // Runs inside track, before the tap that caused the event returns. Leave it empty until
    // everything it captures exists.
    std::function<void(const AnalyticsEvent::Plain&)> onEvent;
};

// The settings screen filling a headless window, over a world of fakes with analytics on.
struct SettingsStage : WorldStage {
    // The adjust callback changes this stage's own set of services before the scene is made from
    // them, which lets a test drop a link or swap the analytics without touching the other fakes.
    explicit SettingsStage(const platform::DeviceProfile& device = platform::DeviceProfile::phone(),
                           std::function<void(SettingsServices&)> adjust = {})
        : WorldStage(device) {
        // Has to come before the scene appears, since events tracked while analytics is off reach
        // no service and the opening event would be missing.
        enableAnalytics();
        auto services = settingsServices();
        if (adjust) {
            adjust(services);
        }
        scene = std::make_shared<SettingsScene>(Background::color(ui::Color::whiteColor()), services);
        scene->setDelegate(owner);
        screen.window().setRootViewController(scene);
        // Lets the first appearance finish, so a test starts with the rows in place and "Settings
        // Opened" already logged.
        settle();
    }

    ui::CollectionView& list() const { return *scene->settingsViewController()->collectionView(); }
    std::shared_ptr<ui::CollectionViewCell> row(int index) const {
        return list().cellForItem(ui::IndexPath::make(index));
    }
    // Dereferences the cell unchecked, so the index must be that of a row the list has a cell for.
    void tapRow(int index) { tap(*row(index)); }
    // Taps the switch inside the cell, because a tap on the row itself changes nothing. The
    // assertion leaves only this helper when the row is no switch; the calling test goes on.
    void flipSwitch(int index) {
        const auto cell = std::dynamic_pointer_cast<SwitchCollectionViewCell>(row(index));
        ASSERT_NE(cell, nullptr);
        tap(*cell->switcher());
    }
    // The settings as the store holds them.
    AppSettings stored() const {
        // Builds a new service over the same storage and domain, so the answer comes from what was
        // written there and not from the memory of the service the screen uses.
        return AppSettingsService(fake.storage, AppSettingsService::defaultDomain).settings();
    }

    // Initialised before the constructor body hands it to the scene, and destroyed after the scene
    // because members go in reverse order.
    std::shared_ptr<RecordingSettingsOwner> owner = std::make_shared<RecordingSettingsOwner>();
    std::shared_ptr<SettingsScene> scene;
};

// Flattens cells to text that is easy to compare: a switch gives its name and state, such as
// "music off", while a row whose enabled() is empty gives the bare name, such as "rateApp".
std::vector<std::string> rowNames(const std::vector<SettingsCell>& cells) {
    std::vector<std::string> names;
    for (const auto& cell : cells) {
        const auto on = cell.enabled();
        names.push_back(cell.analyticsName() + (on ? (*on ? " on" : " off") : ""));
    }
    return names;
}

// What each row shows, in the list's order: its icon's image name, its title's key in the "General" table
// and, for a switch, the sound kind it turns on and off.
struct RowLook {
    const char* icon;
    const char* title;
    std::optional<SoundType> sound;
};
// Indexed by row number, so the order here must match the list's: entries 0 to 2 are the switches
// and 3 to 8 the action rows, which have no sound.
const RowLook rowLooks[] = {
    {"settings_music_icon", "music", SoundType::music},
    {"settings_sound_icon", "sounds", SoundType::fx},
    {"settings_vibration_icon", "vibration", SoundType::vibration},
    {"settings_rate_icon", "rate.app", std::nullopt},
    {"settings_instagram_icon", "instagram", std::nullopt},
    {"settings_privacy_icon", "privacy.policy", std::nullopt},
    {"settings_terms_icon", "terms.of.use", std::nullopt},
    {"settings_optout_icon", "data.sharing.consent", std::nullopt},
    {"settings_contact_icon", "support", std::nullopt},
};

TEST(SettingsScreen, TheNineRowsFollowTheStoredSounds) {
    struct Case {
        std::set<SoundType> sounds;
        std::vector<std::string> rows;
    };
    const std::vector<std::string> actions{"rateApp", "instagram", "privacy", "eula", "consent", "support"};
    // Takes the three switch names by value and appends the six action names, giving the nine rows
    // in list order. The action rows are the same whatever sounds are stored.
    const auto with = [&](std::vector<std::string> switches) {
        switches.insert(switches.end(), actions.begin(), actions.end());
        return switches;
    };
    const Case cases[] = {
        {{SoundType::fx, SoundType::music, SoundType::vibration},
         with({"music on", "fx on", "vibration on"})},
        {{}, with({"music off", "fx off", "vibration off"})},
        {{SoundType::fx}, with({"music off", "fx on", "vibration off"})},
    };
    for (const auto& c : cases) {
        SettingsStage stage;
        stage.world->settings.app->update([&](AppSettings& s) { s.sounds = c.sounds; });
        // The change comes right after the opening list, so its rows are held back; waiting the
        // whole interval makes sure they are the ones compared.
        stage.settle(SettingsViewController::reloadInterval);
        EXPECT_EQ(rowNames(stage.scene->settingsViewController()->cells()), c.rows);
        // Stops the test on a wrong count, since the loop below reads nine rows and nine entries
        // of rowLooks.
        ASSERT_EQ(stage.list().numberOfItemsInSection(0), 9);
        for (int index = 0; index < 9; ++index) {
            SCOPED_TRACE(index);
            const auto& look = rowLooks[index];
            const auto row = std::dynamic_pointer_cast<IconCollectionViewCell>(stage.row(index));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->state().title, localized({"General", look.title}));
            // The comparison above would also hold if a missing key came back unchanged, so the
            // title must differ from its key as well.
            EXPECT_NE(row->state().title, look.title) << "the key has a text";
            ASSERT_NE(row->state().icon, nullptr);
            EXPECT_EQ(row->state().icon, ui::Image::named(look.icon));
            const auto toggle = std::dynamic_pointer_cast<SwitchCollectionViewCell>(row);
            // Checks both directions: rows 0 to 2 must be switches, and the other icon rows must
            // not be. The condition below repeats the test because an EXPECT that fails does not
            // stop the loop.
            EXPECT_EQ(toggle != nullptr, look.sound.has_value());
            if (toggle && look.sound) {
                EXPECT_EQ(toggle->switcher()->isOn(), c.sounds.contains(*look.sound));
            }
        }
    }
}

// Reads everything from one freshly opened stage, then uses the back item and settles again to
// show that neither step logs a second opening.
TEST(SettingsScreen, OpensWithTitleBackItemVersionAndOneOpenedEvent) {
    SettingsStage stage;
    EXPECT_EQ(stage.eventNames(), std::vector<std::string>{"Settings Opened"});
    EXPECT_TRUE(stage.lastParameters("Settings Opened").empty());

    const auto footer = std::dynamic_pointer_cast<SettingsCollectionFooterView>(
        stage.list().supplementaryView(ui::CollectionElementKind::sectionFooter, ui::IndexPath::make(0)));
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->version(), localized(text::versionDescription, {"1.2 (7)"}));

    const auto& bar = *stage.scene->navigationBar();
    EXPECT_DOUBLE_EQ(bar.contentInsets().left, SettingsScene::barLeftInset);
    const auto& list = *stage.scene->settingsViewController()->view();
    // Converting to nullptr gives window coordinates, which makes the list's top comparable with
    // the bar's bottom: the two must meet with no gap or overlap.
    EXPECT_DOUBLE_EQ(list.convert(list.bounds(), nullptr).minY(), bar.frame().maxY());
    EXPECT_EQ(stage.row(0)->frame().size, (ui::Size{390, 60}));

    stage.tap(*bar.leftItem()->view());
    EXPECT_EQ(stage.owner->cancels, 1);
    stage.settle();
    EXPECT_EQ(stage.count("Settings Opened"), 1u) << "only the first appearance is logged";
}

// Each action row: its effect is there when "Settings Cell Pressed" is tracked, with the row's name.
TEST(SettingsScreen, EveryActionRowActsThenLogsItsName) {
    const auto links = LinkSettings::configured();
    struct Case {
        int row;
        std::string cell;
        // What the row did, looked at when the event is tracked.
        std::function<void(SettingsStage&)> effect;
    };
    const auto presented = [](SettingsStage& stage) { return stage.scene->presentedViewController(); };
    // Makes the check for a row that opens a web page. The link is unwrapped only when the check
    // runs, and value() throws if the settings made no link.
    const auto page = [presented](const std::optional<platform::Url>& url) {
        return [presented, url](SettingsStage& stage) {
            const auto browser = std::dynamic_pointer_cast<ui::WebViewController>(presented(stage));
            ASSERT_NE(browser, nullptr);
            EXPECT_EQ(browser->url(), url.value());
            EXPECT_EQ(browser->preferredControlTintColor(), palette::ink());
        };
    };
    const Case cases[] = {
        {3, "rateApp",
         [](SettingsStage& stage) {
             ASSERT_EQ(stage.fake.urlOpener->opened.size(), 1u);
             // The review link is expected in the form the application resolves it to, because
             // that form, and not the store link itself, is what reaches the opener.
             EXPECT_EQ(stage.fake.urlOpener->opened[0],
                       stage.fake.application->resolvedLink(
                           appStoreReviews(LinkSettings::configured().appStoreId)->absoluteString()));
         }},
        {4, "instagram",
         [links](SettingsStage& stage) {
             // The social app cannot open on a desktop: its web page does.
             EXPECT_EQ(stage.fake.urlOpener->opened,
                       std::vector<std::string>{links.instagramWebLink()->absoluteString()});
         }},
        {5, "privacy", page(links.privacyPolicyLink())},
        {6, "eula", page(links.termsOfUseLink())},
        {7, "consent",
         [presented](SettingsStage& stage) {
             const auto alert = std::dynamic_pointer_cast<ui::AlertController>(presented(stage));
             ASSERT_NE(alert, nullptr);
             EXPECT_EQ(alert->alertTitle(), localized(text::dataSharingConsent));
         }},
        {8, "support",
         [presented, links](SettingsStage& stage) {
             const auto composer = std::dynamic_pointer_cast<ui::MailComposeViewController>(presented(stage));
             ASSERT_NE(composer, nullptr);
             EXPECT_EQ(composer->toRecipients(), std::vector<std::string>{links.supportEmail});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        auto probe = std::make_shared<ProbeDrain>();
        // An analytics object with the probe as its only drain replaces the world's, so the
        // screen's events arrive here and not in the stage's own record. It needs its own
        // setEnabled call, as the stage switches on just the world's.
        auto analytics = std::make_shared<Analytics>(std::make_shared<InMemoryStorage>(),
                                                     std::vector<std::shared_ptr<AnalyticsDrain>>{probe});
        analytics->setEnabled(true);
        SettingsStage stage(platform::DeviceProfile::phone(),
                            [&](SettingsServices& s) { s.analytics = analytics; });
        std::vector<AnalyticsEvent::Parameters> pressed;
        // Set after the stage is built, since the callback uses the stage. The effect is checked
        // inside the callback, which is what proves that the row acted before it logged.
        probe->onEvent = [&](const AnalyticsEvent::Plain& event) {
            if (event.name == "Settings Cell Pressed") {
                pressed.push_back(event.params);
                c.effect(stage);
            }
        };
        stage.tapRow(c.row);
        // Compared before any settling, so the event must be tracked within the tap itself. It
        // also guards the effect checks: had nothing been logged, they would never have run and
        // this list would be empty.
        EXPECT_EQ(pressed, (std::vector<AnalyticsEvent::Parameters>{{{"Cell", c.cell}}}));
        stage.settle();
    }
}

// Follows two presented controllers to their end: each hands its link to the url opener and closes
// once the stage settles. Row 8 is tapped only after that, when the browser of row 5 is gone.
TEST(SettingsScreen, LegalPagesAndSupportHandTheirLinksOnAndClose) {
    SettingsStage stage;
    stage.tapRow(5);
    stage.settle();
    stage.tapRow(8);
    stage.settle();
    ASSERT_EQ(stage.fake.urlOpener->opened.size(), 2u);
    EXPECT_EQ(stage.fake.urlOpener->opened[0],
              LinkSettings::configured().privacyPolicyLink()->absoluteString());
    // rfind with position 0 matches only at the start, so this is a prefix test; the host and
    // whatever follows it are left open.
    EXPECT_EQ(stage.fake.urlOpener->opened[1].rfind("mailto:support@", 0), 0u)
        << stage.fake.urlOpener->opened[1];
    EXPECT_EQ(stage.scene->presentedViewController(), nullptr) << "the browser and the composer closed";
}

TEST(SettingsScreen, WithoutMailOrWithoutAPageTheRowsSaySoAndStillLog) {
    {
        SettingsStage stage;
        // With no handler for mailto the support row has to fall back to an alert instead of the
        // composer.
        stage.fake.urlOpener->schemesWithoutHandler = {"mailto"};
        stage.tapRow(8);
        const auto alert =
            std::dynamic_pointer_cast<ui::AlertController>(stage.scene->presentedViewController());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), localized(text::somethingWentWrong));
        EXPECT_EQ(stage.lastParameters("Settings Cell Pressed").at("Cell"), "support");
    }
    {
        // Created before the stage so that it is in place for the whole life of the screen. The
        // missing privacy link must produce this one report, present nothing and open nothing.
        testing::ScopedErrorTracker errors;
        SettingsStage stage(platform::DeviceProfile::phone(),
                            [](SettingsServices& s) { s.privacyPolicy.reset(); });
        stage.tapRow(5);
        EXPECT_EQ(stage.scene->presentedViewController(), nullptr);
        EXPECT_TRUE(stage.fake.urlOpener->opened.empty());
        EXPECT_EQ(errors.domains(), std::vector<std::string>{"[Assertion]: Invalid Settings Redirect Url"});
        EXPECT_EQ(stage.lastParameters("Settings Cell Pressed").at("Cell"), "privacy");
    }
}

// The rate row opens nothing unless the link settings make a review link the platform can open; a setting
// that is missing or makes no link is reported once, naming it. The row is logged either way.
TEST(SettingsScreen, RatingOpensNothingWithoutAReviewLinkThePlatformCanOpen) {
    // A desktop without the store's web host: store links stay store links, which nothing opens.
    const auto storeless = std::make_shared<platform::RecordingUrlOpener>();
    // Each case breaks one thing before the scene is made. In a report, first is the error's
    // domain and second is the setting's name, expected under the "message" parameter.
    const struct {
        const char* name;
        std::function<void(SettingsServices&)> adjust;
        // The soft report, if any, and the setting it names.
        std::optional<std::pair<std::string, std::string>> report;
    } cases[] = {
        {"no store id", [](SettingsServices& s) { s.links.appStoreId.clear(); },
         std::pair{"[Assertion]: Link Setting Missing", "PELLWYN_APP_STORE_ID"}},
        {"no review host", [](SettingsServices& s) { s.links.appStoreReviewHost.clear(); },
         std::pair{"[Assertion]: Link Setting Missing", "PELLWYN_APP_STORE_REVIEW_HOST"}},
        {"a store id that makes no link", [](SettingsServices& s) { s.links.appStoreId = "12 3"; },
         std::pair{"[Assertion]: Link Setting Does Not Make A Link", "PELLWYN_APP_STORE_ID"}},
        {"a platform that cannot open it",
         [storeless](SettingsServices& s) {
             // This application opens links through storeless and has an empty store host. Its
             // opener is not the stage's, which is why both openers are checked for being empty
             // below.
             s.application = std::make_shared<ui::Application>(storeless, "");
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScopedErrorTracker errors;
        SettingsStage stage(platform::DeviceProfile::phone(), c.adjust);
        stage.tapRow(3);
        stage.settle();
        EXPECT_TRUE(stage.fake.urlOpener->opened.empty());
        EXPECT_TRUE(storeless->opened.empty());
        EXPECT_EQ(stage.scene->presentedViewController(), nullptr);
        EXPECT_EQ(errors.reports().size(), c.report ? 1u : 0u);
        // Both conditions are needed: the last case expects no report, and a wrong count, which
        // the line above lets pass on, would make the index below invalid.
        if (c.report && errors.reports().size() == 1) {
            EXPECT_EQ(errors.reports()[0].domain, c.report->first);
            EXPECT_EQ(errors.reports()[0].parameters.at("message"), c.report->second);
        }
        // Compares the whole map, so the event must carry the row's name and nothing about the
        // failure.
        EXPECT_EQ(stage.lastParameters("Settings Cell Pressed"),
                  (std::map<std::string, std::string>{{"Cell", "rateApp"}}));
    }
}

// Runs the alert twice, once for each button. Only the opt-out button may change the stored
// consent, while the row's press is logged both times.
TEST(SettingsScreen, OptingOutStoresDisagreementOnlyWhenConfirmed) {
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "opt out" : "cancel");
        SettingsStage stage;
        // Agreement is set first so that both outcomes mean something: cancelling must leave
        // agreed in place and confirming must replace it with disagreed.
        stage.world->consent->setStatus(ConsentStatus::agreed);
        stage.tapRow(7);
        stage.settle();
        const auto alert =
            std::dynamic_pointer_cast<ui::AlertController>(stage.scene->presentedViewController());
        ASSERT_NE(alert, nullptr);
        stage.choose(*alert, localized(confirm ? text::optOut : text::cancel));
        EXPECT_EQ(stage.stored().consentStatus, confirm ? ConsentStatus::disagreed : ConsentStatus::agreed);
        EXPECT_EQ(stage.lastParameters("Settings Cell Pressed").at("Cell"), "consent");
    }
}

// A finger on the music switch turns music off in the store and logs the flip; a tap on the row itself
// does nothing and logs nothing.
TEST(SettingsScreen, FlippingTheMusicSwitchStoresItAndTappingItsRowDoesNothing) {
    SettingsStage stage;
    // The row has a cell but no action of its own, so the opening stays the only event and the
    // stored music setting stays on.
    stage.tapRow(0);
    EXPECT_EQ(stage.eventNames(), std::vector<std::string>{"Settings Opened"});
    EXPECT_TRUE(stage.stored().isOn(SoundType::music));

    stage.flipSwitch(0);
    EXPECT_EQ(stage.lastParameters("Settings Sound Toggled"),
              (std::map<std::string, std::string>{{"Type", "music"}, {"State", "Off"}}));
    EXPECT_FALSE(stage.stored().isOn(SoundType::music));
    EXPECT_TRUE(stage.stored().isOn(SoundType::fx));
    const auto music = std::dynamic_pointer_cast<SwitchCollectionViewCell>(stage.row(0));
    // Read without settling: the switch already shows the new state although the list that carries
    // it is still held back.
    EXPECT_FALSE(music->switcher()->isOn()) << "the switch shows the flip at once";

    // The flip followed closely on the opening list, so the new rows arrive only when the interval
    // ends. Setting the switch from them must not count as another flip.
    stage.settle(SettingsViewController::reloadInterval);
    EXPECT_EQ(rowNames(stage.scene->settingsViewController()->cells())[0], "music off");
    EXPECT_EQ(stage.count("Settings Sound Toggled"), 1u) << "a reload is no flip";
}

// Lists closer than 2 s are held back and the newest one shown when the interval ends; reloads with
// changed switches never log a flip.
TEST(SettingsScreen, TheListReloadsAtMostEveryTwoSecondsWithTheLatestRows) {
    // With the first flip at 0 s, the second at 0.5 s and the third at 1 s, the rows still show
    // only the first at 1.9 s and gain the other two together at 2 s. The later change from
    // outside starts a new wait from that reload, so it shows at 4 s and not at 3.9 s.
    SettingsStage stage;
    // Uses up the interval begun by the opening list; without it the first flip would be held back
    // too.
    stage.settle(SettingsViewController::reloadInterval);
    // Reads the names of the three switch rows from the controller's current list, which lags
    // behind the switches a finger has just flipped.
    const auto switches = [&] {
        const auto rows = rowNames(stage.scene->settingsViewController()->cells());
        return std::vector<std::string>(rows.begin(), rows.begin() + 3);
    };
    using Rows = std::vector<std::string>;

    stage.flipSwitch(0); // after a quiet interval: shown at once
    EXPECT_EQ(switches(), (Rows{"music off", "fx on", "vibration on"}));
    stage.settle(0.5);
    stage.flipSwitch(1);
    stage.settle(0.5);
    stage.flipSwitch(2);
    stage.settle(0.9);
    EXPECT_EQ(switches(), (Rows{"music off", "fx on", "vibration on"})) << "1.9 s after the last reload";
    stage.settle(0.1);
    EXPECT_EQ(switches(), (Rows{"music off", "fx off", "vibration off"})) << "the latest list, once";

    // Changed elsewhere: shown when its interval ends, and no flip is logged for it.
    stage.world->settings.app->update([](AppSettings& s) { s.sounds.insert(SoundType::music); });
    stage.settle(1.9);
    EXPECT_EQ(switches()[0], "music off");
    stage.settle(0.1);
    EXPECT_EQ(switches()[0], "music on");
    const auto music = std::dynamic_pointer_cast<SwitchCollectionViewCell>(stage.row(0));
    EXPECT_TRUE(music->switcher()->isOn());
    // Three flips by finger were logged; the fourth change went straight to the settings service
    // and only reached the switch through a reload.
    EXPECT_EQ(stage.count("Settings Sound Toggled"), 3u);
}

// Closes the screen while a new list is waiting and checks that the wait keeps neither the list
// controller nor its subscription alive.
TEST(SettingsScreen, AHeldBackListDiesWithTheScreen) {
    SettingsStage stage;
    const auto& relay = stage.world->settings.app->settingsRelay;
    // Counted while the screen is open, to be compared with the count after it is gone.
    const auto watchers = relay.observerCount();
    stage.flipSwitch(0); // a list now waits for the interval to end
    // Weak, so that the test itself does not keep the controller alive.
    std::weak_ptr<SettingsViewController> list = stage.scene->settingsViewController();
    // The window and the stage each hold the scene, so both must let go. Running the loop until
    // idle then clears posted work without needing the interval to end.
    stage.screen.window().setRootViewController(nullptr);
    stage.scene.reset();
    stage.fake.loop->runUntilIdle();
    EXPECT_TRUE(list.expired());
    EXPECT_LT(relay.observerCount(), watchers) << "the list stopped watching the settings";
    // Moves the clock past the moment the held list was due. Nothing is asserted afterwards; the
    // step is there to show that the end of the interval does no harm once the controller is gone.
    stage.screen.advance(SettingsViewController::reloadInterval);
}

// Services without a run loop are refused as the screen is made, not when the first settings arrive.
TEST(SettingsScreen, ServicesWithoutARunLoopAreRefusedAsTheScreenIsMade) {
    // Uses the plain WorldStage because SettingsStage makes a scene in its constructor; here the
    // construction has to happen inside EXPECT_THROW.
    WorldStage stage;
    auto services = stage.settingsServices();
    services.loop = nullptr;
    EXPECT_THROW(SettingsScene(Background::color(ui::Color::whiteColor()), services), std::invalid_argument);
}

// Compares the whole screen with the picture named "settings" on both devices, then checks sizes
// that must follow the device's width instead of being fixed.
TEST(SettingsScreen, LooksRightOnPhoneAndPad) {
    for (const auto& device : {platform::DeviceProfile::phone(), platform::DeviceProfile::pad()}) {
        SettingsStage stage(device);
        EXPECT_TRUE(ui::testing::looksLike(stage.screen, "settings"));
        const auto width = device.screenWidth;
        // Rows span the screen and the title sits in the bar's middle.
        EXPECT_EQ(stage.row(8)->frame().size, (ui::Size{width, 60}));
        const auto title = stage.scene->navigationBar()->titleItem()->view();
        // The title's centre is taken in window coordinates and may be off by one unit, which
        // leaves room for rounding.
        EXPECT_NEAR(title->convert(title->bounds(), nullptr).center().x, width / 2, 1);
    }
}

} // namespace
} // namespace pellwyn
