/*
 * Checks in what order, with what result and at what second ad requests end when they overlap or
 * are made from inside one another's completions. Each case is a script run against a fresh
 * Requests; the simulated clock then runs on for 60 s and the log is compared line by line with
 * the expected one. Videos and interstitials share one path, request(), which registers the name,
 * calls the provider's show() and, through ended(), logs the outcome before the follow-up runs.
 */
#include "Ads/InterstitialProvider.hpp"
#include "Ads/RewardedVideoProvider.hpp"
#include "Tests/Support/Services/SimulatedAdNetwork.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pellwyn {
namespace {

const RewardedVideoPlacement keys{"keys", 20};
const InterstitialPlacement levelFinish{"level_finish", 10, true};

// Both providers over the simulated network, as the game runs them. Requests are named; every outcome
// goes into one log with the time it came, and each named request must end exactly once.
struct Requests {
    testing::SimulatedAdNetwork ads;
    // Both providers run on the network's own loop, so the times in the log are readings of one
    // clock.
    std::shared_ptr<RewardedVideoProvider> videos =
        RewardedVideoProvider::make(ads.config, ads.mediator, AdsRuntime{ads.loop, {}, {}});
    std::shared_ptr<InterstitialProvider> interstitials =
        InterstitialProvider::make(ads.config, ads.mediator, AdsRuntime{ads.loop, {}, {}});
    std::vector<std::string> log;
    std::map<std::string, int> ends;

    Requests() {
        // Interstitials load when asked, like videos, so that both wait the same way.
        ads.config->autocache = {};
        // The network is initialised from the configuration first; then each provider is bound and
        // enabled, so a script can make requests straight away.
        ads.mediator->initialize(*ads.config);
        videos->bindDelegate();
        videos->setEnabled(true);
        interstitials->bindDelegate();
        interstitials->setEnabled(true);
    }

    // Asks for a video; `then` runs inside its completion.
    void video(const std::string& name, std::function<void()> then = {}) {
        request(*videos, keys, name, std::move(then));
    }
    void interstitial(const std::string& name, std::function<void()> then = {}) {
        request(*interstitials, levelFinish, name, std::move(then));
    }

    template <typename Provider, typename Placement>
    void request(Provider& provider, const Placement& placement, const std::string& name,
                 std::function<void()> then) {
        // Creates the entry with a count of 0. A request whose completion never runs then fails
        // the count check at the end; without this line it would be missing from the map and the
        // check would pass over it.
        ends[name];
        const bool started = provider.show(placement, ads.screen, [this, name, then](auto result) {
            // Logged before the follow-up runs, so a request made inside it comes later in the log
            // even when it ends at once: "A watched @17" stands before "B failedToPresent @17".
            ended(name, Provider::toString(result));
            if (then) {
                then();
            }
        });
        // A refused request gets no completion, so its line is written here and carries no time.
        if (!started) {
            log.push_back(name + " refused");
        }
    }

    void ended(const std::string& name, const std::string& result) {
        ++ends[name];
        std::ostringstream line;
        line << name << " " << result << " @" << ads.loop->now();
        log.push_back(line.str());
    }
};

struct OrderCase {
    std::string name;
    std::function<void(Requests&)> script;
    std::vector<std::string> log;
    std::vector<std::string> softReports;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// object's bytes.
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class AdRequestOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(AdRequestOrders, EveryRequestEndsOnceWithItsOwnResultAndTime) {
    const auto& c = GetParam();
    // Made before the requests and so destroyed after them, which keeps the tracker in place for
    // their whole life.
    pellwyn::testing::ScopedErrorTracker errors;
    Requests r;
    c.script(r);
    // The slowest case ends its last request at 40 s. The time left over lets a second completion
    // show up as an extra log line.
    r.ads.advance(60);
    EXPECT_EQ(r.log, c.log);
    for (const auto& [name, count] : r.ends) {
        // For a refused request the completion must have run 0 times, for one that was taken
        // exactly once.
        const bool refused = std::find(r.log.begin(), r.log.end(), name + " refused") != r.log.end();
        EXPECT_EQ(count, refused ? 0 : 1) << name;
    }
    EXPECT_EQ(errors.domains(), c.softReports);
    // Whatever happened, both providers are free again.
    EXPECT_EQ(r.videos->state(), RewardedVideoProvider::State{RewardedVideoProvider::Unknown{}});
    EXPECT_EQ(r.interstitials->state(), InterstitialProvider::State{InterstitialProvider::Unknown{}});
}

// Videos load in 2 s and play for 15 s; interstitials load in 2 s and stay 5 s; a request may wait 20 s
// (video) or 10 s (interstitial) for its ad; the cooldown after an interstitial is 60 s.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdRequestOrders,
    ::testing::Values(OrderCase{"VideoRequestedFromTheCompletionOfTheRequestANewOneEnds",
                                [](Requests& r) {
                                    // B cancels A at 1 s, and A's completion asks for C, which B
                                    // ends as well. B is watched at 17 s, not 18: the load begun
                                    // for A at 0 s answers at 2 s and serves B, and the video
                                    // takes 15 s more.
                                    r.video("A", [&r] { r.video("C"); });
                                    r.ads.advance(1);
                                    r.video("B");
                                },
                                {"A cancelled @1", "C cancelled @1", "B watched @17"},
                                {}},
                      OrderCase{"VideoRequestedFromATimeoutWaitsItsOwnTime",
                                [](Requests& r) {
                                    // A load of 50 s outlasts both waits. A gives up at 20 s, and
                                    // B, asked for at that moment, gets a full 20 s of its own and
                                    // gives up at 40 s.
                                    r.ads.simulation.loadLatency = 50;
                                    r.video("A", [&r] { r.video("B"); });
                                },
                                {"A timeout @20", "B timeout @40"},
                                {}},
                      OrderCase{"VideoRequestedFromALoadFailureLoadsAnew",
                                [](Requests& r) {
                                    r.ads.simulation.fillRate = 0;
                                    r.video("A", [&r] {
                                        // The network has to fill again before B is asked for. A
                                        // fails at 2 s, so B loads until 4 s and plays until 19 s.
                                        r.ads.simulation.fillRate = 1;
                                        r.video("B");
                                    });
                                },
                                {"A failedToLoad @2", "B watched @19"},
                                {}},
                      OrderCase{"VideoRequestedFromAWatchedCompletionFindsTheVideoStillOnScreen",
                                [](Requests& r) { r.video("A", [&r] { r.video("B"); }); },
                                {"A watched @17", "B failedToPresent @17"},
                                {}},
                      OrderCase{"VideoRequestedWhileOneIsOnScreen",
                                [](Requests& r) {
                                    // A is on screen from 2 s to 17 s. B, asked for at 5 s, is
                                    // taken and fails at once, and A still ends at its usual time.
                                    r.video("A");
                                    r.ads.advance(5);
                                    r.video("B");
                                },
                                {"B failedToPresent @5", "A watched @17"},
                                {}},
                      OrderCase{"VideoTakenButNeverOnScreenGivesUp",
                                [](Requests& r) {
                                    // The video loads at 2 s but its screen never appears, so the
                                    // request is given up 10 s later, at 12 s, and a soft report
                                    // is made.
                                    r.ads.presenter->screensComeUp = false;
                                    r.video("A");
                                },
                                {"A failedToPresent @12"},
                                {"[Assertion]: Rewarded Video Was Not Presented"}},
                      OrderCase{"InterstitialRequestedFromTheCompletionOfTheRequestANewOneEnds",
                                [](Requests& r) {
                                    // The same nesting as for videos: the load begun at 0 s serves
                                    // B, which is shown at 2 s and ends 5 s later, at 7 s.
                                    r.interstitial("A", [&r] { r.interstitial("C"); });
                                    r.ads.advance(1);
                                    r.interstitial("B");
                                },
                                {"A cancelled @1", "C cancelled @1", "B watched @7"},
                                {}},
                      OrderCase{"InterstitialRequestedFromATimeoutWaitsItsOwnTime",
                                [](Requests& r) {
                                    // With an interstitial's wait of 10 s, A gives up at 10 s and
                                    // B at 20 s, both long before the 50 s load could answer.
                                    r.ads.simulation.loadLatency = 50;
                                    r.interstitial("A", [&r] { r.interstitial("B"); });
                                },
                                {"A timeout @10", "B timeout @20"},
                                {}},
                      OrderCase{"InterstitialRequestedFromALoadFailureLoadsAnew",
                                [](Requests& r) {
                                    r.ads.simulation.fillRate = 0;
                                    r.interstitial("A", [&r] {
                                        // B starts its own load when A fails at 2 s, has its ad at
                                        // 4 s and ends at 9 s.
                                        r.ads.simulation.fillRate = 1;
                                        r.interstitial("B");
                                    });
                                },
                                {"A failedToLoad @2", "B watched @9"},
                                {}},
                      OrderCase{"InterstitialRequestedFromAWatchedCompletionWaitsForTheCooldown",
                                [](Requests& r) { r.interstitial("A", [&r] { r.interstitial("B"); }); },
                                {"A watched @7", "B refused"},
                                {}},
                      OrderCase{"InterstitialRequestedWhileOneIsOnScreen",
                                [](Requests& r) {
                                    // A is on screen from 2 s to 7 s. Where a second video is
                                    // taken and then fails, a second interstitial is refused
                                    // outright, so B has no completion and no time.
                                    r.interstitial("A");
                                    r.ads.advance(3);
                                    r.interstitial("B");
                                },
                                {"B refused", "A watched @7"},
                                {}},
                      OrderCase{"InterstitialTakenButNeverOnScreenGivesUp",
                                [](Requests& r) {
                                    // Given up at 12 s like the video, 10 s after the load, but
                                    // the result here is a timeout and not a failure to present.
                                    r.ads.presenter->screensComeUp = false;
                                    r.interstitial("A");
                                },
                                {"A timeout @12"},
                                {"[Assertion]: Interstitial Was Not Presented"}}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace pellwyn
