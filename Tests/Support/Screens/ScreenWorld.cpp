/*
 * Wires a real ads service and steerable services around a test screen, then drives them all on
 * that screen's manual clock. The constructor chooses between two networks: with the scripted one,
 * `showVideo` and `endVideo` raise the mediator's reports by hand, while with the simulated one
 * reports arrive as `advance` moves time. Either way `advance` runs posted work through `deliver`
 * between clock steps. Several callbacks capture `this`, so they see the world's current fields
 * and must not be called once it is gone.
 */
#include "Tests/Support/Screens/ScreenWorld.hpp"

#include "Ads/SdkAdsMediator.hpp"
#include "Platform/Sdk/AdNetworkAdViewController.hpp"
#include "Platform/UI/Button.hpp"
#include "Tests/Support/Platform/SteppedClock.hpp"
#include "Tests/Support/Services/TestAdsConfig.hpp"
#include "Utils/UtilsCore/Sources/Synchronized.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace pellwyn::testing {

ScreenWorld::ScreenWorld(const platform::DeviceProfile& device, AdNetwork network,
                         std::shared_ptr<InMemoryStorage> store)
    : deviceScope(device), screen(device),
      storage(store ? std::move(store) : std::make_shared<InMemoryStorage>()),
      appSettings(std::make_shared<AppSettingsService>(storage, "settings")),
      levels(std::make_shared<LevelsService>(storage, "levels")),
      analytics(std::make_shared<HistoryAnalytics>(storage)) {
    std::shared_ptr<AdsMediator> adsMediator;
    if (network == AdNetwork::scripted) {
        mediator = std::make_shared<ScriptedAdsMediator>();
        adsMediator = mediator;
    } else {
        presenter = std::make_shared<sdk::AdNetworkModalPresenter>();
        // `this->` is needed because the parameter `network` hides the field. The simulation goes
        // in as a callback, so a change to the `simulation` field after construction is seen the
        // next time it is read.
        this->network = sdk::AdNetwork::make({
            .loop = screen.loop(),
            .random = std::make_shared<platform::SeededRandom>(11),
            .simulation = [this] { return simulation; },
            .presenter = presenter,
            .log = [](const std::string&) {},
        });
        adsMediator = SdkAdsMediator::make(this->network, "", screen.loop());
    }
    // The default initialisers of `sounds` and `reachability` ran before this body, so the hooks
    // work even if they are called during `start`.
    ads = AdsService::make(std::make_shared<TestAdsConfig>(), adsMediator,
                           AdsRuntime{screen.loop(), {}, [](const std::string&) {}},
                           AdsService::GameServices{
                               .setVolume = [this](float volume) { sounds->setVolume(volume); },
                               .track = [this](const AnalyticsEvent& event) { analytics->track(event); },
                               .isUnreachable = [this] { return reachability->isUnreachable(); },
                           });
    ads->setEnabled(true);
    ads->start();
    levels->load();
}

ScreenWorld::~ScreenWorld() {
    // With the simulated network `mediator` is empty and there is nothing to release.
    if (mediator) {
        mediator->shownFrom.clear();
    }
}

ScreenServices ScreenWorld::services() {
    // The skip flag goes out as a callback, so flipping `skipRewardedVideo` later reaches screens
    // that are already built.
    return {
        .appSettings = appSettings,
        .remoteSettings = remote,
        .levels = levels,
        .ads = ads,
        .reachability = reachability,
        .analytics = analytics,
        .sounds = sounds,
        .skipRewardedVideo = [this] { return skipRewardedVideo; },
        .random = random,
        .loop = screen.loop(),
        .applicationEvents = screen.loop()->notificationCenter(),
    };
}

void ScreenWorld::deliver() {
    // Work that keeps posting more is left to the next step.
    for (int turn = 0; turn < 100; ++turn) {
        // The wait comes before the check because the network's thread may still be about to post.
        // Checking first could end the loop with a report on its way.
        if (network) {
            network->waitUntilDelivered();
        }
        if (!screen.loop()->hasPostedWork()) {
            return;
        }
        // A step of zero runs the posted work and leaves the clock where it is.
        screen.advance(0);
    }
}

void ScreenWorld::advance(double seconds) {
    // Frames come at least every `frameStep`: animations move on frames, and one ending may start the next.
    platform::testing::advanceInSteps(
        *screen.loop(), seconds, [this](double step) { screen.advance(step); }, [this] { deliver(); },
        frameStep);
}

ui::Point ScreenWorld::centre(const ui::View& view) {
    // The bounds are in the view's own space and have to be converted before the window can use
    // them. A converted box starting at x 20 with width 100 gives 70.
    const auto box = view.convert(view.bounds(), nullptr);
    return {box.midX(), box.midY()};
}

void ScreenWorld::tap(const ui::View& view) {
    // Pending layout is applied first. Otherwise the centre could come from an outdated frame and
    // the tap would miss the view.
    screen.layout();
    screen.tap(centre(view));
}

void ScreenWorld::setKeys(std::int64_t keys) {
    appSettings->update([keys](AppSettings& settings) { settings.keys = keys; });
}

std::vector<std::string> ScreenWorld::eventLines() const {
    std::vector<std::string> lines;
    for (const auto& event : analytics->events) {
        // Other kinds of event give null here and add no line, so the result can be shorter than
        // `analytics->events`.
        if (const auto* plain = event.asPlain()) {
            std::ostringstream line;
            line << plain->name;
            for (const auto& [name, value] : plain->params) {
                line << ' ' << name << '=' << value;
            }
            lines.push_back(line.str());
        }
    }
    return lines;
}

std::size_t ScreenWorld::count(const std::string& eventName) const {
    std::size_t found = 0;
    for (const auto& event : analytics->events) {
        if (const auto* plain = event.asPlain(); plain && plain->name == eventName) {
            ++found;
        }
    }
    return found;
}

void ScreenWorld::showVideo() {
    // A failed assertion returns from this function only, so the null mediator is not used below,
    // but the calling test carries on.
    ASSERT_TRUE(mediator) << "only the scripted network is driven by hand";
    auto& reports = mediator->rewarded();
    if (std::holds_alternative<RewardedVideoProvider::Loading>(ads->rewardedVideo()->state())) {
        reports.didLoad();
    }
    // The state is read again here because `didLoad` may have just moved the request from loading
    // to presenting. A video that had already loaded skips the first report and still gets this
    // one.
    if (ads->rewardedVideo()->isPresenting()) {
        reports.didPresent();
    }
}

void ScreenWorld::endVideo(RewardedVideoProvider::Result result) {
    using Result = RewardedVideoProvider::Result;
    ASSERT_TRUE(mediator) << "only the scripted network is driven by hand";
    auto& reports = mediator->rewarded();
    switch (result) {
    case Result::watched:
        showVideo();
        // The finish report is what separates a watched video from a closed one, and it must come
        // before the dismissal.
        reports.didFinish();
        reports.willDismiss();
        break;
    case Result::closed:
        showVideo();
        reports.willDismiss();
        break;
    case Result::cancelled:
        // Cancelling goes through the provider itself, with no report from the mediator.
        ads->rewardedVideo()->cancel();
        break;
    case Result::timeout:
        // Nothing is reported for a timeout; 60 seconds of silence pass instead.
        advance(60);
        break;
    case Result::failedToLoad:
        // `showVideo` is not called here, since it would report a successful load first.
        reports.didFailToLoad();
        break;
    case Result::failedToPresent:
        showVideo();
        reports.didFailToPresent();
        break;
    }
    // Runs whatever the reports posted, at the current time, so the test sees the outcome on
    // return.
    screen.advance(0);
}

std::shared_ptr<ui::ViewController> ScreenWorld::videoScreen() const {
    // Null with the scripted network, which has neither a presenter nor a network to ask.
    return presenter && network ? presenter->screen(network->currentPlayback()) : nullptr;
}

void ScreenWorld::closeVideo() {
    // The cast gives null both when no screen is up and when the screen is of another type; the
    // assertion catches either.
    auto video = std::dynamic_pointer_cast<sdk::AdNetworkAdViewController>(videoScreen());
    ASSERT_TRUE(video) << "no video on screen";
    tap(*video->closeButton());
}

} // namespace pellwyn::testing
