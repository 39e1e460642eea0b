// Turns the mediator's rewarded-video operations and callbacks into one request at a time with exactly
// one outcome: load within the placement's time, present from the caller's screen, report how it ended.
#pragma once

#include "Ads/AdRequestFlow.hpp"
#include "Ads/AdRequestSteps.hpp"
#include "Ads/AdsConfig.hpp"
#include "Ads/AdsMediator.hpp"
#include "Ads/AdsRuntime.hpp"
#include "Ads/AdsTimer.hpp"
#include "Ads/RewardedVideoPlacement.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace pellwyn {

class RewardedVideoProvider final : public AdsMediatorRewardedVideoDelegate,
                                    private AdRequestSteps,
                                    public std::enable_shared_from_this<RewardedVideoProvider> {
public:
    // A video is on screen; `isWatched` once the mediator reported it played to its end.
    struct Presented {
        bool isWatched = false;
        bool operator==(const Presented&) const = default;
    };
    // Idle: nothing requested, or the last request has ended.
    struct Unknown {
        bool operator==(const Unknown&) const = default;
    };
    // A request waits for the mediator to load a video.
    struct Loading {
        bool operator==(const Loading&) const = default;
    };
    // The video of a waiting request has loaded.
    struct Loaded {
        bool operator==(const Loaded&) const = default;
    };
    using State = std::variant<Presented, Unknown, Loading, Loaded>;

    enum class Result { watched, closed, cancelled, timeout, failedToLoad, failedToPresent };
    using Completion = std::function<void(Result)>;

    // The case name ("watched", "failedToLoad", ...).
    static std::string toString(Result result);
    static std::optional<Result> resultFromString(const std::string& text);

    static std::shared_ptr<RewardedVideoProvider>
    make(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator, AdsRuntime runtime = {});

    bool isEnabled() const { return isEnabled_; }
    void setEnabled(bool enabled) { isEnabled_ = enabled; }
    const State& state() const { return state_; }
    bool isPresenting() const { return std::holds_alternative<Presented>(state_); }
    const AdsTimer& timer() const { return flow_.timer(); }

    // Makes this provider the mediator's rewarded-video delegate.
    void bindDelegate();
    // Asks the mediator to load a video ahead of a request; only while enabled and idle.
    void preload(const RewardedVideoPlacement& placement);
    // Starts a request and answers true, or answers false while disabled (the completion is then dropped
    // unused). A request still waiting ends with `cancelled` first (and so does one its completion made).
    // While a video is on screen the new request ends at once with `failedToPresent` and the one on
    // screen keeps its completion. A video the mediator agreed to show that does not come on screen within
    // `AdsTimer::presentationTimeout` ends its request with `failedToPresent` and a soft assertion.
    bool show(const RewardedVideoPlacement& placement, const std::shared_ptr<ui::ViewController>& from,
              Completion completion);
    // Ends a request that is not on screen with `cancelled` and answers true; false while presenting.
    bool cancel();

    void didLoad() override;
    void didFailToLoad() override;
    void willDismiss() override;
    void didFinish() override;
    void didFailToPresent() override;
    void didPresent() override;
    void didClick() override;

private:
    RewardedVideoProvider(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator,
                          AdsRuntime runtime);

    // AdRequestSteps
    bool isOnScreen() const override { return isPresenting(); }
    bool isAdReady(const std::string& placement) override;
    void loadAd(const std::string& placement) override;
    // A video that cannot be presented ends its request with `failedToPresent`.
    void presentAd(const std::string& placement, const std::weak_ptr<ui::ViewController>& from) override;
    void becomeIdle() override { state_ = Unknown{}; }
    void becomeLoading() override { state_ = Loading{}; }

    void presentationTimedOut();
    void log(const char* message) const;

    bool isEnabled_ = false;
    // A video's loading time ends once it has loaded: whatever comes next ends the request by itself.
    AdRequestFlow<Result> flow_;
    std::shared_ptr<AdsConfig> config_;
    std::shared_ptr<AdsMediator> mediator_;
    State state_ = Unknown{};
    AdsRuntime runtime_;
};

} // namespace pellwyn
