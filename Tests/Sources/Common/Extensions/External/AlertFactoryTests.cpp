/*
 * Checks the alerts that the factory builds: their texts, button order, preferred action and what
 * the handler hears. Texts and titles are read straight off the alert, while choices go through
 * presentAndTap, which puts the alert on a test screen and taps a button, so the handler is called
 * by way of the real button. ScopedErrorTracker collects reported errors, which lets the tests
 * tell an ordinary failure from a misuse such as a watched video.
 */
#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/PanelTransition.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Extensions/External/AlertFactory.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Tests/Support/Services/SettableReachability.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using platform::localized;
using ui::testing::TestScreen;
namespace text = strings::General;

// Shows the alert over a game-coloured screen, taps the action at `index`.
void presentAndTap(const std::shared_ptr<ui::AlertController>& alert, std::size_t index) {
    TestScreen screen;
    auto root = std::make_shared<BaseViewController>(Background::color(ui::Color::rgb255(150, 198, 208)));
    screen.window().setRootViewController(root);
    root->present(alert, true);
    // Test time moves by hand; running the whole transition first leaves the button at its final
    // place for the tap.
    screen.advance(ui::PanelTransition::presentDuration);
    const auto& button = *alert->buttons().at(index);
    // The centre is in the button's own coordinates and has to be converted to the point on the
    // screen that tap expects.
    screen.tap(button.convert(button.bounds().center(), nullptr));
    screen.advance(ui::PanelTransition::dismissDuration);
    // Checked for each caller: whichever action is tapped, the alert must be gone after its
    // dismissal.
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// Keeps the order of the actions. An action without a title gives an empty string, so it shows up
// as a wrong entry instead of shortening the list.
std::vector<std::string> actionTitles(const ui::AlertController& alert) {
    std::vector<std::string> titles;
    for (const auto& action : alert.actions()) {
        titles.push_back(action->title().value_or(""));
    }
    return titles;
}

TEST(AlertFactoryTest, AFailedVideoSaysWhyAndOffersARetry) {
    using Result = RewardedVideoProvider::Result;
    const testing::SettableReachability online(ReachabilityStatus::reachable);
    const testing::SettableReachability offline(ReachabilityStatus::unreachable);
    struct Case {
        Result result;
        const ReachabilityService* network;
        platform::LocalizedKey message;
    };
    // The network matters except for closed, which gives the same message online and offline. The
    // other failures turn from no fill to no internet once offline.
    const Case cases[] = {
        {Result::closed, &online, text::rewardedVideoClosed},
        {Result::closed, &offline, text::rewardedVideoClosed},
        {Result::cancelled, &online, text::rewardedVideoNoFill},
        {Result::timeout, &online, text::rewardedVideoNoFill},
        {Result::failedToLoad, &online, text::rewardedVideoNoFill},
        {Result::failedToPresent, &online, text::rewardedVideoNoFill},
        {Result::cancelled, &offline, text::noInternet},
        {Result::timeout, &offline, text::noInternet},
        {Result::failedToLoad, &offline, text::noInternet},
        {Result::failedToPresent, &offline, text::noInternet},
    };
    for (const auto& c : cases) {
        // The network stub is recognised by its address, so a failure names both the result and
        // the network of its row.
        SCOPED_TRACE(RewardedVideoProvider::toString(c.result) +
                     (c.network == &offline ? " offline" : " online"));
        // Fresh for each row, so the empty check below speaks for this row alone.
        testing::ScopedErrorTracker errors;
        auto alert = alerts::rewardedVideoFailure(
            c.result, [](bool) {}, *c.network);
        EXPECT_EQ(alert->alertTitle(), "Oops!");
        EXPECT_EQ(alert->message(), localized(c.message));
        EXPECT_EQ(actionTitles(*alert), (std::vector<std::string>{"Cancel", "Retry"}));
        EXPECT_EQ(alert->preferredAction(), alert->actions()[1]);
        EXPECT_TRUE(errors.reports().empty());
    }

    // Retry and cancel tell the handler.
    for (const auto& [index, chosen] : {std::pair{std::size_t{1}, true}, std::pair{std::size_t{0}, false}}) {
        // Gets one entry per call, so a handler told twice fails the test just as one told the
        // wrong choice does.
        std::vector<bool> choices;
        auto alert = alerts::rewardedVideoFailure(
            Result::timeout, [&choices](bool retry) { choices.push_back(retry); }, offline);
        presentAndTap(alert, index);
        EXPECT_EQ(choices, std::vector<bool>{chosen});
    }

    // A watched video is no failure: reported, and the alert has no message.
    testing::ScopedErrorTracker errors;
    auto alert = alerts::rewardedVideoFailure(
        Result::watched, [](bool) {}, online);
    EXPECT_EQ(alert->message(), std::nullopt);
    EXPECT_EQ(actionTitles(*alert), (std::vector<std::string>{"Cancel", "Retry"}));
    // Stops here on a wrong count, since the next line reads the first report.
    ASSERT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(errors.reports()[0].domain, "[Assertion]: Invalid Result");
}

TEST(AlertFactoryTest, OptingOutAsksWithCancelFirstAndTellsTheChoice) {
    // Index 0 is Cancel and must give false; index 1 is Opt out and must give true. Each round
    // builds its own alert, as the tap dismisses it.
    for (const auto& [index, chosen] : {std::pair{std::size_t{0}, false}, std::pair{std::size_t{1}, true}}) {
        std::vector<bool> choices;
        auto alert = alerts::optOut([&choices](bool yes) { choices.push_back(yes); });
        EXPECT_EQ(alert->preferredStyle(), ui::AlertControllerStyle::alert);
        EXPECT_EQ(alert->alertTitle(), "Data sharing");
        EXPECT_EQ(alert->message(), localized(text::optOutDialogBody));
        EXPECT_EQ(actionTitles(*alert), (std::vector<std::string>{"Cancel", "Opt out"}));
        EXPECT_EQ(alert->preferredAction(), alert->actions()[1]);
        presentAndTap(alert, index);
        EXPECT_EQ(choices, std::vector<bool>{chosen});
    }
}

TEST(AlertFactoryTest, SomethingWentWrongOnlyCloses) {
    auto alert = alerts::somethingWentWrong();
    EXPECT_EQ(alert->alertTitle(), "Oops!");
    EXPECT_EQ(alert->message(), localized(text::somethingWentWrong));
    // Guards the check above: were both sides to come out as this raw key, they would still be
    // equal.
    EXPECT_NE(alert->message(), "something.went.wrong");
    EXPECT_EQ(actionTitles(*alert), std::vector<std::string>{"OK"});
    // There is no handler to check here; the helper itself expects the alert to be dismissed.
    presentAndTap(alert, 0);
}

} // namespace
} // namespace pellwyn
