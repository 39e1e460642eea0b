// One ad on screen: its countdown on the run loop's clock, the close button and taps on the ad. The
// ad's screen shows it; the network hears how it ended.
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/AdNetworkAdType.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

class AdNetworkPlayback : public std::enable_shared_from_this<AdNetworkPlayback> {
public:
    // The countdown ran out, or the player closed the ad first.
    enum class Ending { finished, closed };

    struct Ad {
        AdNetworkAdType type = AdNetworkAdType::rewardedVideo;
        std::string placement;
        // Seconds of countdown.
        double length = 0;
        // Served in the network's test mode.
        bool isTest = false;

        bool operator==(const Ad&) const = default;
    };

    static std::shared_ptr<AdNetworkPlayback> make(Ad ad, std::shared_ptr<platform::RunLoop> loop);

    const Ad& ad() const { return ad_; }
    bool hasStarted() const { return startTime_.has_value(); }
    bool hasEnded() const { return ending_.has_value(); }
    const std::optional<Ending>& ending() const { return ending_; }
    // Seconds of countdown left; the whole length before the start, 0 once ended.
    double remaining() const;
    // What the countdown shows: the seconds left, rounded up.
    int secondsLeft() const;

    // The screen is up: the countdown begins. Once only.
    void start();
    // The close button: ends the ad at once (closed before the countdown ran out).
    void close();
    // A tap on the ad itself.
    void click();

    // Once at the start, after each second of countdown (for the screen), on a click, and once at the end.
    std::function<void()> onStart;
    std::function<void()> onTick;
    std::function<void()> onClick;
    std::function<void(Ending)> onEnd;

private:
    AdNetworkPlayback(Ad ad, std::shared_ptr<platform::RunLoop> loop);
    void scheduleTick();
    void tick();
    void end(Ending ending);

    Ad ad_;
    std::shared_ptr<platform::RunLoop> loop_;
    std::optional<double> startTime_;
    std::optional<Ending> ending_;
    platform::TimerHandle tickTimer_;
};

} // namespace sdk
