// The course of a full-screen ad request as both ad providers run it: requests are numbered, so that what
// one left behind (its timers, its loading continuation) never acts on a later one; a request waits at
// most its loading time, has the mediator load its ad unless one is ready, presents it once loaded, and
// hands exactly one outcome to its completion. `Result` names the outcomes `cancelled`, `timeout` and
// `failedToLoad`.
#pragma once

#include "Ads/AdRequestSteps.hpp"
#include "Ads/AdsTimer.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace pellwyn {

template <typename Result>
class AdRequestFlow {
public:
    using Completion = std::function<void(Result)>;

    // When a request's loading time stops counting.
    enum class LoadingTime {
        // Once its ad has loaded or failed to.
        endsWithLoad,
        // Once its ad has failed to load or the mediator has taken it to show, so that an ad that cannot
        // be presented still ends its request (with a timeout).
        endsWithShow,
    };

    AdRequestFlow(std::shared_ptr<platform::RunLoop> loop, LoadingTime loadingTime)
        : timer_(std::move(loop)), loadingTime_(loadingTime) {}
    AdRequestFlow(const AdRequestFlow&) = delete;
    AdRequestFlow& operator=(const AdRequestFlow&) = delete;

    // The provider, which owns this flow: what the flow left behind acts only while the provider lives,
    // and keeps it alive meanwhile.
    void setSteps(std::weak_ptr<AdRequestSteps> steps) { steps_ = std::move(steps); }

    AdsTimer& timer() { return timer_; }
    const AdsTimer& timer() const { return timer_; }
    // The number of the latest request.
    std::uint64_t request() const { return request_; }
    // A request waits for its outcome.
    bool isWaiting() const { return static_cast<bool>(completion_); }

    // Ends the waiting request with `cancelled`. Its completion may ask for another ad; that one is the
    // waiting request then and ends as well, until none waits or an ad is on screen.
    void cancelWaiting() {
        auto steps = steps_.lock();
        if (!steps) {
            return;
        }
        do {
            steps->becomeIdle();
            finish(Result::cancelled);
        } while (isWaiting() && !steps->isOnScreen());
    }

    // Starts the next request: its loading time counts from now; its ad is presented at once when one is
    // ready, else once the mediator reports it loaded (`loadEnded`).
    void start(const std::string& placement, double allowedLoadingTime,
               std::weak_ptr<ui::ViewController> from, Completion completion) {
        auto steps = steps_.lock();
        if (!steps) {
            return;
        }
        ++request_;
        completion_ = std::move(completion);
        const auto request = request_;
        // Started before anything can end this request: a request made from its completion starts a timer
        // of its own, which this one must not replace afterwards.
        timer_.startLoadingTimer(allowedLoadingTime, [this, weak = steps_, request] {
            auto steps = weak.lock();
            if (!steps || request_ != request || steps->isOnScreen()) {
                return;
            }
            steps->becomeIdle();
            finish(Result::timeout);
        });
        if (steps->isAdReady(placement)) {
            steps->presentAd(placement, from);
            return;
        }
        steps->becomeLoading();
        loadingContinuation_ = [this, weak = steps_, from, placement, request](bool loaded) {
            auto steps = weak.lock();
            if (!steps || request_ != request) {
                return;
            }
            if (!loaded || loadingTime_ == LoadingTime::endsWithLoad) {
                timer_.stopLoadingTimer();
            }
            if (!loaded) {
                finish(Result::failedToLoad);
                return;
            }
            steps->presentAd(placement, from);
        };
        steps->loadAd(placement);
    }

    // The mediator's report on the ad a request waits for; only the first report counts.
    void loadEnded(bool loaded) {
        if (auto continuation = std::exchange(loadingContinuation_, nullptr)) {
            continuation(loaded);
        }
    }

    // Runs `action` when an ad the mediator took to show has not come on screen in time, unless stopped
    // first or a later request has started by then.
    void startPresentationTimer(std::function<void()> action) {
        timer_.startPresentationTimer(AdsTimer::presentationTimeout,
                                      [this, weak = steps_, request = request_, action = std::move(action)] {
                                          auto steps = weak.lock();
                                          if (steps && request_ == request) {
                                              action();
                                          }
                                      });
    }

    // Hands the result to the waiting completion, which is cleared first so it runs at most once.
    void finish(Result result) {
        if (auto completion = std::exchange(completion_, nullptr)) {
            completion(result);
        }
    }

private:
    AdsTimer timer_;
    const LoadingTime loadingTime_;
    std::weak_ptr<AdRequestSteps> steps_;
    Completion completion_;
    std::function<void(bool)> loadingContinuation_;
    std::uint64_t request_ = 0;
};

} // namespace pellwyn
