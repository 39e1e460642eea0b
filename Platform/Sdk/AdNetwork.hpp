// A simulated ad-mediation network: initialised with an application key for some kinds of ad, it loads
// (caches) ads with a configurable latency and fill rate, keeps one ready ad per kind, shows it on a
// full-screen screen with a countdown and a close button, and reports everything to its delegates from
// its own worker thread, as a real network would.
#pragma once

#include "Platform/Core/RandomSource.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/AdNetworkAdType.hpp"
#include "Platform/Sdk/AdNetworkBannerView.hpp"
#include "Platform/Sdk/AdNetworkInterstitialDelegate.hpp"
#include "Platform/Sdk/AdNetworkPlayback.hpp"
#include "Platform/Sdk/AdNetworkRewardedVideoDelegate.hpp"
#include "Platform/Sdk/AdNetworkScreenPresenter.hpp"
#include "Platform/Sdk/AdNetworkSimulation.hpp"
#include "Platform/Sdk/AdNetworkWorker.hpp"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace sdk {

enum class AdNetworkLogLevel { verbose, info, warning, none };

class AdNetwork : public std::enable_shared_from_this<AdNetwork> {
public:
    struct Options {
        // The main loop: every call comes from its thread, and load latencies and countdowns run on its
        // clock. The main loop installed at creation when empty.
        std::shared_ptr<platform::RunLoop> loop;
        // Decides whether a load finds an ad; the system's randomness when empty.
        std::shared_ptr<platform::RandomSource> random;
        // Read for every load and every ad shown; the defaults when empty.
        std::function<AdNetworkSimulation()> simulation;
        // Puts ads on screen; without one no ad can be shown.
        std::shared_ptr<AdNetworkScreenPresenter> presenter;
        // One log line; standard output when empty.
        std::function<void(const std::string&)> log;
    };

    static std::shared_ptr<AdNetwork> make(Options options);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // Initialised, and for every kind in `types`.
    bool isInitialized(AdNetworkAdTypes types) const;
    void setTesting(bool testing);
    bool isTesting() const { return testing_; }
    void setLogLevel(AdNetworkLogLevel level) { logLevel_ = level; }
    AdNetworkLogLevel logLevel() const { return logLevel_; }
    // Kinds with automatic caching load an ad when the network starts, after each one shown, and again
    // a while after a load that found nothing.
    void setAutocache(bool enabled, AdNetworkAdTypes types);
    bool isAutocacheEnabled(AdNetworkAdType type) const { return autocache_.contains(type); }
    // The key identifies the application to the network; it is kept to itself and never logged.
    // Initialising again adds the kinds not yet initialised.
    void initialize(const std::string& applicationKey, AdNetworkAdTypes types, bool hasConsent);

    // Delegates are held weakly and called on the worker thread.
    void setInterstitialDelegate(std::weak_ptr<AdNetworkInterstitialDelegate> delegate);
    void setRewardedVideoDelegate(std::weak_ptr<AdNetworkRewardedVideoDelegate> delegate);

    // An ad of the kind is loaded and waiting (interstitials and rewarded videos).
    bool isReady(AdNetworkAdType type) const;
    // An ad of the kind may be shown now for the placement: initialised for it, ready, nothing else on
    // screen, and a placement named.
    bool canShow(AdNetworkAdType type, const std::string& placement) const;
    // Shows the ready ad over `from`. False, with nothing reported, when it may not be shown; a rewarded
    // video whose screen cannot be put up reports a presentation failure instead.
    bool show(AdNetworkAdType type, const std::string& placement,
              const std::shared_ptr<ui::ViewController>& from);
    // Loads an ad of the kind unless one is loading; one that is ready already is reported loaded again.
    void cache(AdNetworkAdType type);

    // A banner view of the size; it loads at once when banners cache by themselves.
    std::shared_ptr<AdNetworkBannerView> makeBannerView(ui::Size size);
    // A banner load: answered to the view after the latency, unless the handle goes first.
    [[nodiscard]] platform::TimerHandle scheduleBannerLoad(std::weak_ptr<AdNetworkBannerView> banner);

    // The ad on screen, if any.
    std::shared_ptr<AdNetworkPlayback> currentPlayback() const { return playback_; }
    // Blocks until every report made so far has reached the delegates (tests).
    void waitUntilDelivered() { worker_.waitUntilIdle(); }

private:
    enum class SlotState { empty, loading, ready };
    struct Slot {
        SlotState state = SlotState::empty;
        platform::TimerHandle timer;
    };

    explicit AdNetwork(Options options);

    AdNetworkSimulation simulation() const;
    void finishLoad(AdNetworkAdType type);
    void reportLoad(AdNetworkAdType type, bool loaded);
    void playbackEnded(AdNetworkAdType type, AdNetworkPlayback::Ending ending);
    void reportInterstitial(std::function<void(AdNetworkInterstitialDelegate&)> report);
    void reportRewardedVideo(std::function<void(AdNetworkRewardedVideoDelegate&)> report);
    void log(AdNetworkLogLevel level, const std::string& message) const;

    Options options_;
    bool initialized_ = false;
    bool testing_ = false;
    bool hasKey_ = false;
    AdNetworkLogLevel logLevel_ = AdNetworkLogLevel::warning;
    AdNetworkAdTypes initializedTypes_;
    AdNetworkAdTypes autocache_;
    std::map<AdNetworkAdType, Slot> slots_;
    std::shared_ptr<AdNetworkPlayback> playback_;

    mutable std::mutex delegateMutex_;
    std::weak_ptr<AdNetworkInterstitialDelegate> interstitialDelegate_;
    std::weak_ptr<AdNetworkRewardedVideoDelegate> rewardedVideoDelegate_;

    // Last, so the thread stops before anything it might reach goes away.
    AdNetworkWorker worker_;
};

} // namespace sdk
