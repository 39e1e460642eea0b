/*
 * Plays scripted sequences of requests, delegate callbacks, clock moves and app changes against
 * RewardedVideoProvider and compares the whole run with an expected log. A SequenceCase lists
 * Steps, run applies each one to a Harness, and the Harness merges mediator calls and results into
 * one list, so the order of events is tested as well as the events. The rule behind the table is
 * that an accepted request ends exactly once, with the result that fits. Separate tests after it
 * cover preloading, verbose lines, result names, the mock mediator and the provider's destruction.
 */
#include "Ads/MockAdsMediator.hpp"
#include "Ads/RewardedVideoProvider.hpp"
#include "Tests/Support/Platform/TestViewController.hpp"
#include "Tests/Support/Services/ScriptedAdsMediator.hpp"
#include "Tests/Support/Services/TestAdsConfig.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pellwyn {
namespace {

using Result = RewardedVideoProvider::Result;
using State = RewardedVideoProvider::State;
using testing::ScriptedAdsMediator;
using testing::TestAdsConfig;

// The number is how many seconds a request may spend loading: levelSkip times out after 15 and
// keys after 20. Because the two differ, the time of a timeout tells whose timer fired.
const RewardedVideoPlacement levelSkip{"level_skip", 15};
const RewardedVideoPlacement keys{"keys", 20};

// Flattens the variant to a word that can be compared. Whatever is not presented, loading or
// loaded falls through to "unknown", so a new alternative in State would be reported as unknown
// until it gets a branch here.
std::string describe(const State& state) {
    if (const auto* presented = std::get_if<RewardedVideoProvider::Presented>(&state)) {
        return presented->isWatched ? "presented(watched)" : "presented";
    }
    if (std::holds_alternative<RewardedVideoProvider::Loading>(state)) {
        return "loading";
    }
    if (std::holds_alternative<RewardedVideoProvider::Loaded>(state)) {
        return "loaded";
    }
    return "unknown";
}

// A provider over a scripted mediator on a manual clock. Everything that happens goes into one log:
// the mediator's calls, each request's outcome with the time it came, and the answers of show/cancel.
struct Harness {
    std::shared_ptr<platform::RunLoop> loop = platform::RunLoop::makeManual();
    std::shared_ptr<TestAdsConfig> config = std::make_shared<TestAdsConfig>();
    std::shared_ptr<ScriptedAdsMediator> mediator = std::make_shared<ScriptedAdsMediator>();
    // The provider asks for this through the runtime callback, which reads the member at call
    // time, so a step can flip it after construction.
    bool active = true;
    std::vector<std::string> printed;
    // Declared after loop, config, mediator, active and printed, which it uses directly or through
    // callbacks that hold this; placed above them, it would be built from members not yet
    // initialized. Because of those callbacks a harness must not be copied or moved.
    std::shared_ptr<RewardedVideoProvider> provider =
        RewardedVideoProvider::make(config, mediator,
                                    AdsRuntime{loop, [this] { return active; },
                                               [this](const std::string& line) { printed.push_back(line); }});
    std::shared_ptr<ui::ViewController> screen = platform::testing::makeTestViewController();
    std::vector<std::string> log;
    // Completion count per request number; a request that has not ended has no entry.
    std::map<int, int> completions;
    int requests = 0;
    // Index of the first mediator call not yet copied into log.
    std::size_t mediatorCallsSeen = 0;
    // Runs inside the next completion, once.
    std::function<void()> onNextCompletion;

    Harness() {
        provider->setEnabled(true);
        provider->bindDelegate();
    }

    // Appends the mediator calls made since the last visit. The mediator keeps its own list, so
    // log shows the true order only if this runs before a line is written that may follow such a
    // call.
    void takeMediatorCalls() {
        for (; mediatorCallsSeen < mediator->calls.size(); ++mediatorCallsSeen) {
            log.push_back(mediator->calls[mediatorCallsSeen]);
        }
    }

    // Makes a request and logs what becomes of it. The completion may run inside provider->show,
    // before that returns, so the request number is fixed and captured by value first. A refused
    // request gets a "refused" line and no completion, as in DisabledRefusesWithoutACompletion.
    void show(const RewardedVideoPlacement& placement) {
        const int request = requests++;
        const bool started = provider->show(placement, screen, [this, request](Result result) {
            // Each request's completion runs at most once.
            EXPECT_EQ(++completions[request], 1) << "request #" << request << " completed again";
            // Done before the outcome line so that a call which led to this result stands above
            // it. A declined show logs "showRewardedVideo keys" and then "#0 failedToPresent @0",
            // although both happen inside one provider->show.
            takeMediatorCalls();
            std::ostringstream line;
            line << "#" << request << " " << RewardedVideoProvider::toString(result) << " @" << loop->now();
            log.push_back(line.str());
            // Taken out and cleared before it runs. The reaction may make a request that ends at
            // once and so re-enters this code, which would otherwise run the same reaction again.
            if (auto reaction = std::exchange(onNextCompletion, nullptr)) {
                reaction();
            }
        });
        takeMediatorCalls();
        if (!started) {
            log.push_back("#" + std::to_string(request) + " refused");
        }
    }
};

// What a script can do: call the provider, move the clock, fire a mediator callback by hand, or
// change the surroundings. Steps of the last kind touch just harness or mediator state, and the
// provider notices them when it next has to decide something.
enum class Op {
    showLevelSkip,
    showKeys,
    cancel,
    advance,
    didLoad,
    didFailToLoad,
    didPresent,
    didFinish,
    // Ends a presented request. The result depends on what came before: watched if didFinish has
    // already arrived, closed if not. A didFinish that comes later, as in CloseEarly, changes
    // nothing.
    willDismiss,
    // Ends the request at once; the willDismiss that follows in MediatorFailsToPresent must not
    // end it a second time.
    didFailToPresent,
    ready,
    background,
    foreground,
    // Releases the harness's pointer to the screen. A request that is still loading then ends as
    // failedToPresent when the video arrives, so the provider does not keep a screen alive while
    // it waits.
    dropScreen,
    declineShows,
    disable,
    notReady,
    // The step's `then` steps run inside the next completion.
    whenARequestEnds,
};

// seconds matters just for advance, and then just for whenARequestEnds. A Step can hold a vector
// of Steps because std::vector accepts an element type that is still incomplete at that point.
struct Step {
    Op op;
    double seconds = 0;
    std::vector<Step> then = {};
};

// log must match in full and in order, so an extra mediator call or result fails the case just as
// a missing one does. finalState is one of the words describe returns.
struct SequenceCase {
    std::string name;
    std::vector<Step> steps;
    std::vector<std::string> log;
    std::string finalState;
};

void PrintTo(const SequenceCase& sequence, std::ostream* out) {
    *out << sequence.name;
}

// Applies one step, then collects the mediator calls it caused. It is called again from inside a
// completion for the steps nested in whenARequestEnds.
void run(Harness& h, const Step& step) {
    switch (step.op) {
    case Op::showLevelSkip:
        h.show(levelSkip);
        break;
    case Op::showKeys:
        h.show(keys);
        break;
    case Op::cancel:
        // cancel() runs the completion before it returns, and this line is appended after that,
        // which is why the log reads "#0 cancelled @2" and then "cancel true".
        h.log.push_back(std::string("cancel ") + (h.provider->cancel() ? "true" : "false"));
        break;
    case Op::advance:
        h.loop->advance(step.seconds);
        break;
    case Op::didLoad:
        h.mediator->rewarded().didLoad();
        break;
    case Op::didFailToLoad:
        h.mediator->rewarded().didFailToLoad();
        break;
    case Op::didPresent:
        h.mediator->rewarded().didPresent();
        break;
    case Op::didFinish:
        h.mediator->rewarded().didFinish();
        break;
    case Op::willDismiss:
        h.mediator->rewarded().willDismiss();
        break;
    case Op::didFailToPresent:
        h.mediator->rewarded().didFailToPresent();
        break;
    case Op::ready:
        h.mediator->rewardedVideoReady = true;
        break;
    case Op::background:
        h.active = false;
        break;
    case Op::foreground:
        h.active = true;
        break;
    case Op::dropScreen:
        h.screen.reset();
        break;
    case Op::declineShows:
        h.mediator->acceptsShow = false;
        break;
    case Op::disable:
        h.provider->setEnabled(false);
        break;
    case Op::notReady:
        h.mediator->rewardedVideoReady = false;
        break;
    case Op::whenARequestEnds:
        // Stores the nested steps without running them. They are copied, so the reaction does not
        // depend on the Step outliving this call, while the harness is held by reference and owns
        // the function that refers to it.
        h.onNextCompletion = [&h, then = step.then] {
            for (const auto& inner : then) {
                run(h, inner);
            }
        };
        break;
    }
    h.takeMediatorCalls();
}

class RewardedVideoSequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(RewardedVideoSequences, EachRequestEndsOnceWithTheRightResult) {
    const auto& sequence = GetParam();
    // A fresh harness for each case starts the clock at 0, so the times in the expected log are
    // seconds from the first step.
    Harness h;
    for (const auto& step : sequence.steps) {
        run(h, step);
    }
    EXPECT_EQ(h.log, sequence.log);
    EXPECT_EQ(describe(h.provider->state()), sequence.finalState);
}

// In each case the steps come first, then the expected log and the final state. To trace
// OldTimeoutNeverEndsTheNextRequest: keys starts at 0 and is due at 20, cancel ends it at 11, and
// level_skip starts at 11 and times out at 11 + 15 = 26. A result at 20 would mean the first timer
// was left running. The final state depends on the path: a ready video that the provider cannot
// present leaves "unknown", while one that had to load first leaves "loaded".
INSTANTIATE_TEST_SUITE_P(
    RewardedVideoProvider, RewardedVideoSequences,
    ::testing::Values(
        SequenceCase{"LoadThenWatch",
                     {{Op::showKeys},
                      {Op::advance, 3},
                      {Op::didLoad},
                      {Op::didPresent},
                      {Op::didFinish},
                      {Op::willDismiss}},
                     {"cacheRewardedVideo keys", "showRewardedVideo keys", "#0 watched @3"},
                     "unknown"},
        SequenceCase{"CloseEarly",
                     {{Op::showKeys}, {Op::didLoad}, {Op::didPresent}, {Op::willDismiss}, {Op::didFinish}},
                     {"cacheRewardedVideo keys", "showRewardedVideo keys", "#0 closed @0"},
                     "unknown"},
        SequenceCase{"ReadyAtOnceIsPresentedWithoutLoading",
                     {{Op::ready},
                      {Op::showLevelSkip},
                      {Op::didPresent},
                      {Op::advance, 30},
                      {Op::didFinish},
                      {Op::willDismiss}},
                     {"showRewardedVideo level_skip", "#0 watched @30"},
                     "unknown"},
        // The timer fires at its own due time even when the clock jumps past it.
        SequenceCase{"TimeoutExactlyAtTheAllowedTime",
                     {{Op::showLevelSkip}, {Op::advance, 15.0 - 1.0 / 1024}, {Op::advance, 60}},
                     {"cacheRewardedVideo level_skip", "#0 timeout @15"},
                     "unknown"},
        SequenceCase{"LateLoadAfterTimeoutIsIgnored",
                     {{Op::showKeys}, {Op::advance, 25}, {Op::didLoad}, {Op::advance, 60}},
                     {"cacheRewardedVideo keys", "#0 timeout @20"},
                     "unknown"},
        SequenceCase{"CancelWhileLoading",
                     {{Op::showKeys}, {Op::advance, 2}, {Op::cancel}, {Op::didLoad}, {Op::advance, 60}},
                     {"cacheRewardedVideo keys", "#0 cancelled @2", "cancel true"},
                     "unknown"},
        SequenceCase{"CancelWhilePresentingIsRefusedAndTheResultComesLater",
                     {{Op::showKeys}, {Op::didLoad}, {Op::cancel}, {Op::didFinish}, {Op::willDismiss}},
                     {"cacheRewardedVideo keys", "showRewardedVideo keys", "cancel false", "#0 watched @0"},
                     "unknown"},
        SequenceCase{"SecondShowWhileLoadingCancelsTheFirst",
                     {{Op::showKeys},
                      {Op::advance, 1},
                      {Op::showLevelSkip},
                      {Op::didLoad},
                      {Op::didFinish},
                      {Op::willDismiss}},
                     {"cacheRewardedVideo keys", "#0 cancelled @1", "cacheRewardedVideo level_skip",
                      "showRewardedVideo level_skip", "#1 watched @1"},
                     "unknown"},
        // The first request's timer (due at 20) is stopped by the second request, which may wait until 26.
        SequenceCase{
            "OldTimeoutNeverEndsTheNextRequest",
            {{Op::showKeys}, {Op::advance, 11}, {Op::cancel}, {Op::showLevelSkip}, {Op::advance, 60}},
            {"cacheRewardedVideo keys", "#0 cancelled @11", "cancel true", "cacheRewardedVideo level_skip",
             "#1 timeout @26"},
            "unknown"},
        SequenceCase{"LoadFailure",
                     {{Op::showKeys}, {Op::advance, 4}, {Op::didFailToLoad}, {Op::advance, 60}},
                     {"cacheRewardedVideo keys", "#0 failedToLoad @4"},
                     "unknown"},
        SequenceCase{"ReadyAtOnceInTheBackground",
                     {{Op::ready}, {Op::background}, {Op::showKeys}, {Op::advance, 60}},
                     {"#0 failedToPresent @0"},
                     "unknown"},
        SequenceCase{"LoadedInTheBackground",
                     {{Op::showKeys}, {Op::background}, {Op::didLoad}, {Op::advance, 60}},
                     {"cacheRewardedVideo keys", "#0 failedToPresent @0"},
                     "loaded"},
        SequenceCase{
            "MediatorFailsToPresent",
            {{Op::ready}, {Op::showKeys}, {Op::didPresent}, {Op::didFailToPresent}, {Op::willDismiss}},
            {"showRewardedVideo keys", "#0 failedToPresent @0"},
            "unknown"},
        // A declined show is followed by no callback; the request ends and the provider is free again.
        SequenceCase{"MediatorDeclinesAReadyVideo",
                     {{Op::ready}, {Op::declineShows}, {Op::showKeys}, {Op::showLevelSkip}},
                     {"showRewardedVideo keys", "#0 failedToPresent @0", "showRewardedVideo level_skip",
                      "#1 failedToPresent @0"},
                     "unknown"},
        SequenceCase{"ScreenGoneBeforeTheVideoLoaded",
                     {{Op::showKeys}, {Op::dropScreen}, {Op::didLoad}, {Op::advance, 60}},
                     {"cacheRewardedVideo keys", "#0 failedToPresent @0"},
                     "loaded"},
        SequenceCase{"ScreenGoneWhenTheVideoWasReady",
                     {{Op::ready}, {Op::dropScreen}, {Op::showKeys}, {Op::advance, 60}},
                     {"#0 failedToPresent @0"},
                     "unknown"},
        // The video on screen keeps its request; the new one cannot be presented.
        SequenceCase{"ShowWhilePresented",
                     {{Op::ready}, {Op::showKeys}, {Op::showLevelSkip}, {Op::didFinish}, {Op::willDismiss}},
                     {"showRewardedVideo keys", "#1 failedToPresent @0", "#0 watched @0"},
                     "unknown"},
        // The second request, made inside the first one's completion, keeps its own 20 s to load.
        SequenceCase{"ARequestMadeInACompletionKeepsItsOwnTimer",
                     {{Op::ready},
                      {Op::background},
                      {Op::whenARequestEnds, 0, {{Op::foreground}, {Op::notReady}, {Op::showKeys}}},
                      {Op::showLevelSkip},
                      {Op::advance, 60}},
                     {"#0 failedToPresent @0", "cacheRewardedVideo keys", "#1 timeout @20"},
                     "unknown"},
        SequenceCase{"DisabledRefusesWithoutACompletion",
                     {{Op::disable}, {Op::showKeys}, {Op::advance, 60}},
                     {"#0 refused"},
                     "unknown"},
        // A video that was still presenting when the timer fired keeps going.
        SequenceCase{
            "TimerFiringWhilePresentedChangesNothing",
            {{Op::showLevelSkip}, {Op::didLoad}, {Op::didPresent}, {Op::advance, 40}, {Op::willDismiss}},
            {"cacheRewardedVideo level_skip", "showRewardedVideo level_skip", "#0 closed @40"},
            "unknown"}),
    [](const auto& info) { return info.param.name; });

TEST(RewardedVideoProvider, PreloadCachesOnlyWhileEnabledAndIdleAndKeepsTheState) {
    Harness h;
    h.provider->setEnabled(false);
    h.provider->preload(keys);
    EXPECT_TRUE(h.mediator->calls.empty());

    h.provider->setEnabled(true);
    h.provider->preload(keys);
    // This load belongs to no request, so it presents nothing and the state stays "unknown". The
    // same callback during a request leads to showRewardedVideo.
    h.mediator->rewarded().didLoad();
    EXPECT_EQ(describe(h.provider->state()), "unknown");

    // The next request finds the video ready and presents it at once.
    h.mediator->rewardedVideoReady = true;
    h.show(keys);
    // The state is presented as soon as the mediator accepts the show, before didPresent arrives.
    // From here on preload caches nothing, so the list below has no second cache call.
    EXPECT_EQ(describe(h.provider->state()), "presented");
    h.provider->preload(keys);
    EXPECT_EQ(h.mediator->calls,
              (std::vector<std::string>{"cacheRewardedVideo keys", "showRewardedVideo keys"}));
}

TEST(RewardedVideoProvider, VerboseLinesFollowTheConfiguration) {
    for (bool verbose : {false, true}) {
        Harness h;
        // Set after the provider was made, so the flag has to be read when a line is due and not
        // at construction.
        h.config->verboseLog = verbose;
        h.show(keys);
        auto& delegate = h.mediator->rewarded();
        delegate.didLoad();
        delegate.didPresent();
        delegate.didClick();
        delegate.didFinish();
        delegate.willDismiss();
        // The request ended with willDismiss, so this callback and the next have none to end, yet
        // each still prints its line. The check in the harness's completion would report a second
        // ending.
        delegate.didFailToLoad();
        delegate.didFailToPresent();
        const std::vector<std::string> expected{
            "rewarded video loaded",           "rewarded video presented",    "rewarded video clicked",
            "rewarded video watched",          "rewarded video will dismiss", "rewarded video failed to load",
            "rewarded video failed to present"};
        EXPECT_EQ(h.printed, verbose ? expected : std::vector<std::string>{}) << "verbose " << verbose;
    }
}

TEST(RewardedVideoProvider, ResultsReadAndWriteTheirCaseNames) {
    // toString and resultFromString must stay inverse to each other. The list is written out by
    // hand, so a new Result has to be added here to be covered.
    for (auto result : {Result::watched, Result::closed, Result::cancelled, Result::timeout,
                        Result::failedToLoad, Result::failedToPresent}) {
        EXPECT_EQ(RewardedVideoProvider::resultFromString(RewardedVideoProvider::toString(result)), result);
    }
    EXPECT_EQ(RewardedVideoProvider::toString(Result::failedToPresent), "failedToPresent");
    // Matching is case-sensitive, and a name that is not recognized gives no value rather than a
    // default result.
    EXPECT_EQ(RewardedVideoProvider::resultFromString("Watched"), std::nullopt);
    EXPECT_EQ(RewardedVideoProvider::resultFromString(""), std::nullopt);
}

// The test mediator reports willDismiss before didFinish, so its videos end closed.
TEST(RewardedVideoProvider, OverTheMockMediatorAVideoIsPresentedAtOnceAndEndsClosed) {
    auto loop = platform::RunLoop::makeManual();
    auto mediator = std::make_shared<MockAdsMediator>();
    // Both runtime callbacks are left empty. The video is presented all the same, so without an
    // activity check the provider treats the app as active.
    auto provider =
        RewardedVideoProvider::make(std::make_shared<TestAdsConfig>(), mediator, AdsRuntime{loop, {}, {}});
    provider->setEnabled(true);
    provider->bindDelegate();
    std::vector<Result> results;
    auto screen = platform::testing::makeTestViewController();
    EXPECT_TRUE(provider->show(keys, screen, [&](Result result) { results.push_back(result); }));
    // 60 s is past the 20 s limit of keys, so a leftover timer would add a second result.
    loop->advance(60);
    EXPECT_EQ(results, std::vector<Result>{Result::closed});
    EXPECT_EQ(describe(provider->state()), "unknown");
}

TEST(RewardedVideoProvider, ACallbackAfterTheProviderIsGoneReachesNothing) {
    auto loop = platform::RunLoop::makeManual();
    auto mediator = std::make_shared<ScriptedAdsMediator>();
    int called = 0;
    {
        auto provider = RewardedVideoProvider::make(std::make_shared<TestAdsConfig>(), mediator,
                                                    AdsRuntime{loop, {}, {}});
        provider->setEnabled(true);
        provider->bindDelegate();
        auto screen = platform::testing::makeTestViewController();
        provider->show(keys, screen, [&](Result) { ++called; });
    }
    // Leaving the block drops the test's only reference to the provider. The expired delegate
    // shows that neither the mediator nor the pending timer in the loop keeps it alive.
    EXPECT_TRUE(mediator->rewardedVideoDelegate().expired());
    // The request was due to time out at 20 s. Its completion goes away with the provider and is
    // not called with a result, so a caller that destroys the provider during a request must not
    // wait for one.
    loop->advance(60);
    EXPECT_EQ(called, 0);
}

} // namespace
} // namespace pellwyn
