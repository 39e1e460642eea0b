/*
 * Simulates an ad network: a load is a timer on the run loop whose outcome is drawn at random, and
 * a show is a playback put up by the presenter. Interstitials and rewarded videos use a slot per
 * type that goes from empty to loading to ready, and back to empty when shown or not filled;
 * banners load per view instead. A type must be initialised before it can load or show. Outcomes
 * reach the weakly held delegates through worker_, not inside the call that caused them.
 */
#include "Platform/Sdk/AdNetwork.hpp"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <utility>

namespace sdk {

namespace {

// Keys the network issues are 48 lower-case hexadecimal characters.
bool isWellFormedKey(const std::string& key) {
    // Taken as unsigned char because std::isdigit is undefined for negative values. The result
    // only decides whether initialize logs a warning; a malformed key does not stop loading.
    return key.size() == 48 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'f');
           });
}

// Reported for every rewarded video played to its end, whatever its placement.
constexpr double rewardAmount = 1;
constexpr const char* rewardName = "reward";

} // namespace

std::shared_ptr<AdNetwork> AdNetwork::make(Options options) {
    // Shared ownership is required: load timers and playback callbacks lock weak_from_this(),
    // which would yield null for a network no shared_ptr owns, and loads would never finish.
    return std::shared_ptr<AdNetwork>(new AdNetwork(std::move(options)));
}

AdNetwork::AdNetwork(Options options) : options_(std::move(options)) {
    if (!options_.loop) {
        options_.loop = platform::RunLoop::main();
    }
    if (!options_.random) {
        options_.random = std::make_shared<platform::SystemRandom>();
    }
}

AdNetwork::~AdNetwork() = default;

AdNetworkSimulation AdNetwork::simulation() const {
    // Asked anew on each call, so changed settings apply from the next load or show without
    // initialising again.
    return (options_.simulation ? options_.simulation() : AdNetworkSimulation{}).clamped();
}

bool AdNetwork::isInitialized(AdNetworkAdTypes types) const {
    return initialized_ && initializedTypes_.containsAll(types);
}

void AdNetwork::setTesting(bool testing) {
    testing_ = testing;
}

void AdNetwork::setAutocache(bool enabled, AdNetworkAdTypes types) {
    // Changes only the set of types; no load starts here. Types enabled before initialize are
    // loaded by it, later ones need a call to cache or the end of a show.
    autocache_ = enabled ? autocache_ | types : autocache_.without(types);
}

void AdNetwork::initialize(const std::string& applicationKey, AdNetworkAdTypes types, bool hasConsent) {
    hasKey_ = !applicationKey.empty();
    if (!hasKey_) {
        log(AdNetworkLogLevel::warning, "no application key: serving simulated ads only");
    } else if (!isWellFormedKey(applicationKey)) {
        log(AdNetworkLogLevel::warning, "the application key is not in the form the network issues");
    }
    // Taken before the types are merged in, or it would always be empty. After initialising for
    // interstitials, a second call with interstitials and rewarded videos preloads only the
    // rewarded video.
    const auto added = types.without(initializedTypes_);
    initializedTypes_ |= types;
    initialized_ = true;
    log(AdNetworkLogLevel::info, "initialised for " + types.description() + (testing_ ? ", test mode" : "") +
                                     (hasConsent ? ", with consent" : ", without consent"));
    for (auto type : {AdNetworkAdType::interstitial, AdNetworkAdType::rewardedVideo}) {
        if (added.contains(type) && autocache_.contains(type)) {
            cache(type);
        }
    }
}

void AdNetwork::setInterstitialDelegate(std::weak_ptr<AdNetworkInterstitialDelegate> delegate) {
    std::lock_guard lock(delegateMutex_);
    interstitialDelegate_ = std::move(delegate);
}

void AdNetwork::setRewardedVideoDelegate(std::weak_ptr<AdNetworkRewardedVideoDelegate> delegate) {
    std::lock_guard lock(delegateMutex_);
    rewardedVideoDelegate_ = std::move(delegate);
}

bool AdNetwork::isReady(AdNetworkAdType type) const {
    // Looked up with find, so asking never creates a slot; a type that was never loaded counts as
    // not ready.
    auto found = slots_.find(type);
    return found != slots_.end() && found->second.state == SlotState::ready;
}

bool AdNetwork::canShow(AdNetworkAdType type, const std::string& placement) const {
    // playback_ is shared by both kinds, so an interstitial on screen also blocks a rewarded
    // video.
    return type != AdNetworkAdType::banner && isInitialized(type) && isReady(type) && !playback_ &&
           !placement.empty();
}

bool AdNetwork::show(AdNetworkAdType type, const std::string& placement,
                     const std::shared_ptr<ui::ViewController>& from) {
    if (!canShow(type, placement)) {
        log(AdNetworkLogLevel::warning,
            "cannot show " + toString(type) + " for placement \"" + placement + "\"");
        return false;
    }
    const auto settings = simulation();
    const bool rewarded = type == AdNetworkAdType::rewardedVideo;
    auto playback = AdNetworkPlayback::make(
        {type, placement, rewarded ? settings.rewardedVideoLength : settings.interstitialLength, testing_},
        options_.loop);
    // The network owns the playback through playback_, so callbacks holding the network strongly
    // would form a cycle.
    const std::weak_ptr<AdNetwork> weakSelf = weak_from_this();
    // Reported once the screen is up, not when the show is taken: a screen that never comes up must not
    // read as an ad on screen.
    playback->onStart = [weakSelf, rewarded] {
        auto self = weakSelf.lock();
        if (!self) {
            return;
        }
        if (rewarded) {
            self->reportRewardedVideo([](auto& delegate) { delegate.rewardedVideoDidPresent(); });
        } else {
            self->reportInterstitial([](auto& delegate) { delegate.interstitialWillPresent(); });
        }
    };
    playback->onClick = [weakSelf, type, rewarded] {
        auto self = weakSelf.lock();
        if (!self) {
            return;
        }
        self->log(AdNetworkLogLevel::verbose, toString(type) + " clicked");
        if (rewarded) {
            self->reportRewardedVideo([](auto& delegate) { delegate.rewardedVideoDidClick(); });
        } else {
            self->reportInterstitial([](auto& delegate) { delegate.interstitialDidClick(); });
        }
    };
    playback->onEnd = [weakSelf, type](AdNetworkPlayback::Ending ending) {
        if (auto self = weakSelf.lock()) {
            self->playbackEnded(type, ending);
        }
    };

    // Checked before playback_ and the slot change, so a show without a screen leaves the ad ready
    // for another try.
    if (!options_.presenter || !options_.presenter->canPresent(from)) {
        log(AdNetworkLogLevel::warning, "no screen to show " + toString(type) + " on");
        if (rewarded) {
            reportRewardedVideo(
                [](auto& delegate) { delegate.rewardedVideoDidFailToPresent("no screen to show on"); });
            // The show counts as taken and its failure goes to the delegate; an interstitial
            // reports the same case by returning false and tells its delegate nothing.
            return true;
        }
        return false;
    }
    playback_ = playback;
    options_.presenter->present(playback, from);
    // The ad is used up: a kind that caches by itself loads the next one once this one has gone.
    slots_[type].state = SlotState::empty;
    log(AdNetworkLogLevel::verbose, toString(type) + " shown for placement \"" + placement + "\"");
    return true;
}

void AdNetwork::playbackEnded(AdNetworkAdType type, AdNetworkPlayback::Ending ending) {
    // Cleared first so that another show is possible, while the local pointer keeps the playback
    // alive until it has been dismissed, since this runs from its own onEnd.
    auto playback = std::exchange(playback_, nullptr);
    const bool finished = ending == AdNetworkPlayback::Ending::finished;
    log(AdNetworkLogLevel::verbose, toString(type) + (finished ? " played to its end" : " closed early"));
    if (type == AdNetworkAdType::rewardedVideo) {
        if (finished) {
            reportRewardedVideo(
                [](auto& delegate) { delegate.rewardedVideoDidFinish(rewardAmount, rewardName); });
        }
        // Posted after the reward and before the screen is dismissed, with whether the video was
        // finished; the interstitial's report is posted after the dismissal.
        reportRewardedVideo([finished](auto& delegate) { delegate.rewardedVideoWillDismiss(finished); });
    }
    if (options_.presenter && playback) {
        options_.presenter->dismiss(playback);
    }
    if (type == AdNetworkAdType::interstitial) {
        reportInterstitial([](auto& delegate) { delegate.interstitialDidDismiss(); });
    }
    if (autocache_.contains(type) && isInitialized(type)) {
        cache(type);
    }
}

void AdNetwork::cache(AdNetworkAdType type) {
    if (type == AdNetworkAdType::banner) {
        return;
    }
    if (!isInitialized(type)) {
        log(AdNetworkLogLevel::warning, "cannot load " + toString(type) + ": not initialised for it");
        return;
    }
    auto& slot = slots_[type];
    switch (slot.state) {
    case SlotState::loading:
        // The load under way will report its result, so a repeated request adds no second timer.
        return;
    case SlotState::ready:
        // Reported again, so a caller that asks for an ad already loaded still gets an answer.
        reportLoad(type, true);
        return;
    case SlotState::empty:
        break;
    }
    slot.state = SlotState::loading;
    log(AdNetworkLogLevel::verbose, "loading " + toString(type));
    slot.timer = options_.loop->schedule(simulation().loadLatency, [weak = weak_from_this(), type] {
        if (auto self = weak.lock()) {
            self->finishLoad(type);
        }
    });
}

std::shared_ptr<AdNetworkBannerView> AdNetwork::makeBannerView(ui::Size size) {
    auto banner = std::make_shared<AdNetworkBannerView>(size, weak_from_this());
    if (autocache_.contains(AdNetworkAdType::banner) && isInitialized(AdNetworkAdType::banner)) {
        banner->loadAd();
    }
    return banner;
}

platform::TimerHandle AdNetwork::scheduleBannerLoad(std::weak_ptr<AdNetworkBannerView> banner) {
    if (!isInitialized(AdNetworkAdType::banner)) {
        log(AdNetworkLogLevel::warning, "cannot load banner: not initialised for it");
        // Sent through the loop like a real load, so the view gets its failure by the same
        // finishLoad path and the caller still receives a timer handle.
        return options_.loop->schedule(0, [banner] {
            if (auto view = banner.lock()) {
                view->finishLoad(false, "not initialised for banners");
            }
        });
    }
    log(AdNetworkLogLevel::verbose, "loading banner");
    return options_.loop->schedule(simulation().loadLatency, [weak = weak_from_this(), banner] {
        auto self = weak.lock();
        auto view = banner.lock();
        if (!self || !view) {
            return;
        }
        // Test mode always fills and skips the draw. Otherwise a draw below the rate fills: at
        // 0.25, 0.1 loads a banner and 0.25 does not.
        const bool filled = self->testing_ || self->options_.random->unit() < self->simulation().fillRate;
        self->log(AdNetworkLogLevel::verbose, filled ? "banner loaded" : "banner not filled");
        view->finishLoad(filled, filled ? "" : "no fill");
    });
}

void AdNetwork::finishLoad(AdNetworkAdType type) {
    auto& slot = slots_[type];
    const auto settings = simulation();
    const bool filled = testing_ || options_.random->unit() < settings.fillRate;
    // Set before the report, so the slot no longer reads as loading when the delegate hears of it.
    slot.state = filled ? SlotState::ready : SlotState::empty;
    log(AdNetworkLogLevel::verbose, toString(type) + (filled ? " loaded" : " not filled"));
    reportLoad(type, filled);
    if (!filled && autocache_.contains(type)) {
        // The slot is empty by now, so the retry goes through cache as a fresh load; while nothing
        // fills, this repeats after each delay. Without autocaching the slot stays empty until
        // cache is called.
        slot.timer = options_.loop->schedule(settings.autocacheRetryDelay, [weak = weak_from_this(), type] {
            if (auto self = weak.lock()) {
                self->cache(type);
            }
        });
    }
}

void AdNetwork::reportLoad(AdNetworkAdType type, bool loaded) {
    if (type == AdNetworkAdType::rewardedVideo) {
        reportRewardedVideo([loaded](auto& delegate) {
            if (loaded) {
                delegate.rewardedVideoDidLoad(false);
            } else {
                delegate.rewardedVideoDidFailToLoad();
            }
        });
    } else {
        reportInterstitial([loaded](auto& delegate) {
            if (loaded) {
                delegate.interstitialDidLoad(false);
            } else {
                delegate.interstitialDidFailToLoad();
            }
        });
    }
}

void AdNetwork::reportInterstitial(std::function<void(AdNetworkInterstitialDelegate&)> report) {
    std::weak_ptr<AdNetworkInterstitialDelegate> delegate;
    {
        std::lock_guard lock(delegateMutex_);
        // Copied under the lock, which is released before the report runs, so a delegate may
        // replace itself from inside a report. A report already posted still goes to the delegate
        // set when it was made, or to nobody if that one is gone.
        delegate = interstitialDelegate_;
    }
    worker_.post([delegate, report = std::move(report)] {
        if (auto strong = delegate.lock()) {
            report(*strong);
        }
    });
}

void AdNetwork::reportRewardedVideo(std::function<void(AdNetworkRewardedVideoDelegate&)> report) {
    std::weak_ptr<AdNetworkRewardedVideoDelegate> delegate;
    {
        std::lock_guard lock(delegateMutex_);
        delegate = rewardedVideoDelegate_;
    }
    worker_.post([delegate, report = std::move(report)] {
        if (auto strong = delegate.lock()) {
            report(*strong);
        }
    });
}

void AdNetwork::log(AdNetworkLogLevel level, const std::string& message) const {
    // Levels compare in their enum order, and a message at exactly logLevel_ passes; none is
    // tested separately, so it silences everything wherever it stands in that order.
    if (logLevel_ == AdNetworkLogLevel::none || level < logLevel_) {
        return;
    }
    const std::string line = "[ad network] " + message;
    if (options_.log) {
        options_.log(line);
    } else {
        std::cout << line << std::endl;
    }
}

} // namespace sdk
