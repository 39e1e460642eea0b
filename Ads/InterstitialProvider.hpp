// Gatekeeper and state machine for interstitials: whether one may be shown at all (enabled, under the
// per-foreground count, not cooling down, not on screen), loading within the placement's time,
// presenting through the mediator, one outcome per request, and a cooldown after each one.
#pragma once

#include "Ads/AdRequestFlow.hpp"
#include "Ads/AdRequestSteps.hpp"
#include "Ads/AdsConfig.hpp"
#include "Ads/AdsMediator.hpp"
#include "Ads/AdsRuntime.hpp"
#include "Ads/AdsTimer.hpp"
#include "Ads/InterstitialPlacement.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace pellwyn {

class InterstitialProvider final : public AdsMediatorInterstitialDelegate,
                                   private AdRequestSteps,
                                   public std::enable_shared_from_this<InterstitialProvider> {
public:
    // The interstitial of a waiting request has loaded; `precached` as the mediator reported it.
    struct Loaded {
        bool precached = false;
        bool operator==(const Loaded&) const = default;
    };
    struct Unknown {
        bool operator==(const Unknown&) const = default;
    };
    struct Loading {
        bool operator==(const Loading&) const = default;
    };
    struct Presented {
        bool operator==(const Presented&) const = default;
    };
    using State = std::variant<Loaded, Unknown, Loading, Presented>;

    enum class Result { failedToLoad, cancelled, timeout, watched };
    using Completion = std::function<void(Result)>;

    // The case name ("failedToLoad", "watched", ...).
    static std::string toString(Result result);
    static std::optional<Result> resultFromString(const std::string& text);

    static std::shared_ptr<InterstitialProvider>
    make(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator, AdsRuntime runtime = {});

    bool isEnabled() const { return isEnabled_; }
    void setEnabled(bool enabled) { isEnabled_ = enabled; }
    const State& state() const { return state_; }
    bool isPresented() const { return std::holds_alternative<Presented>(state_); }
    const AdsTimer& timer() const { return flow_.timer(); }

    // Makes this provider the mediator's interstitial delegate.
    void bindDelegate();
    // Whether an interstitial may be shown now; the reason for a refusal goes to the verbose log.
    bool canShow();
    // Starts a request and answers true, or refuses (false, the completion dropped unused). A request
    // still waiting ends with `cancelled` first (and so does one its completion made). An interstitial the
    // mediator agreed to show that does not come on screen within `AdsTimer::presentationTimeout` ends
    // its request with `timeout` and a soft assertion.
    bool show(const InterstitialPlacement& placement, const std::shared_ptr<ui::ViewController>& from,
              Completion completion);
    // Ends a request that is not on screen with `result` and answers true; false while presented.
    bool cancel(Result result);
    // Asks the mediator to load an interstitial ahead of a request; only while enabled and idle.
    void preload(const InterstitialPlacement& placement);
    void startCooldown();
    void resetCooldown();

    void didLoad(bool precached) override;
    void didFailToLoad() override;
    void willPresent() override;
    void didDismiss() override;
    void didClick() override;

private:
    InterstitialProvider(std::shared_ptr<AdsConfig> config, std::shared_ptr<AdsMediator> mediator,
                         AdsRuntime runtime);

    // AdRequestSteps
    bool isOnScreen() const override { return isPresented(); }
    bool isAdReady(const std::string& placement) override;
    void loadAd(const std::string& placement) override;
    // An interstitial that cannot be presented leaves its request to the loading timeout.
    void presentAd(const std::string& placement, const std::weak_ptr<ui::ViewController>& from) override;
    void becomeIdle() override { state_ = Unknown{}; }
    void becomeLoading() override { state_ = Loading{}; }

    void presentationTimedOut();
    void log(const std::string& message) const;

    bool isEnabled_ = false;
    // An interstitial's loading time runs until the mediator takes it to show.
    AdRequestFlow<Result> flow_;
    std::shared_ptr<AdsConfig> config_;
    std::shared_ptr<AdsMediator> mediator_;
    State state_ = Unknown{};
    AdsRuntime runtime_;
};

} // namespace pellwyn
