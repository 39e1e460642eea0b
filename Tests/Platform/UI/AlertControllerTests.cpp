/*
 * Shows alerts and action sheets on a test screen, chooses an action by tap, key or direct call,
 * and advances the screen's clock until the closing is over. An action's handler runs only then,
 * so a choice appears in Fixture's chosen list after the advance and not straight after the tap.
 * Further tests let a handler present or replace screens, and check button layout, a refused
 * preferred action and drawn pixels. Captured reports show whether the platform objected along the
 * way.
 */
#include "Platform/UI/AlertController.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/GestureRecognizer.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/PanelTransition.hpp"
#include "Platform/UI/TransitionQueue.hpp"
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/RecordingViewController.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

using testing::TestScreen;

struct Fixture {
    TestScreen screen;
    std::shared_ptr<testing::EventLog> log = std::make_shared<testing::EventLog>();
    std::shared_ptr<ViewController> root = std::make_shared<testing::RecordingViewController>("root", log);
    std::vector<std::string> chosen;
    platform::testing::CapturedReports reports;

    // The root is installed and laid out first, so alerts are presented over a screen that already
    // has its size.
    Fixture() {
        screen.window().setRootViewController(root);
        screen.layout();
    }
    // The confirm alert of the game: cancel first, confirm preferred.
    std::shared_ptr<AlertController> confirm() {
        auto alert = AlertController::make("Oops", "Something went wrong.");
        // Records a fixed lower-case "cancel", while the other action records its own title,
        // "Retry"; expected lists therefore mix the two spellings.
        auto cancel = AlertAction::make("Cancel", AlertActionStyle::cancel,
                                        [this](AlertAction&) { chosen.push_back("cancel"); });
        auto retry = AlertAction::make("Retry", AlertActionStyle::defaultStyle,
                                       [this](AlertAction& action) { chosen.push_back(*action.title()); });
        alert->addAction(cancel);
        alert->addAction(retry);
        // Must come after addAction, since an action that is not on the alert is refused as the
        // preferred one.
        alert->setPreferredAction(retry);
        return alert;
    }
    // Waits out the opening, so that buttons are at their final places before a test taps them.
    void show(const std::shared_ptr<AlertController>& alert) {
        root->present(alert, true);
        screen.advance(PanelTransition::presentDuration);
    }
    void tap(const View& view) { screen.tap(view.convert(view.bounds().center(), nullptr)); }
};

TEST(AlertControllerTest, AnActionsHandlerRunsOnceTheAlertHasGone) {
    Fixture f;
    auto alert = f.confirm();
    f.show(alert);
    ASSERT_EQ(alert->buttons().size(), 2u);
    EXPECT_EQ(alert->buttons()[0]->currentTitle(), "Cancel");
    EXPECT_EQ(alert->buttons()[1]->currentTitle(), "Retry");
    // Two actions sit side by side, in the order added.
    EXPECT_LT(alert->buttons()[0]->frame().minX(), alert->buttons()[1]->frame().minX());
    // The same top edge with different left edges means one row.
    EXPECT_EQ(alert->buttons()[0]->frame().minY(), alert->buttons()[1]->frame().minY());

    f.tap(*alert->buttons()[1]);
    EXPECT_TRUE(f.chosen.empty()); // still closing
    f.screen.advance(PanelTransition::dismissDuration);
    EXPECT_EQ(f.chosen, std::vector<std::string>{"Retry"});
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
    // viewIfLoaded does not create a view, so this looks at the one that was shown and checks that
    // it has left the window.
    EXPECT_EQ(alert->viewIfLoaded()->window(), nullptr);
}

TEST(AlertControllerTest, OnlyTheFirstChoiceCounts) {
    Fixture f;
    auto alert = f.confirm();
    f.show(alert);
    alert->choose(alert->actions()[0]);
    // No time passes between the two calls, so the second arrives while the alert is still closing
    // and must be dropped.
    alert->choose(alert->actions()[1]);
    f.screen.advance(1);
    EXPECT_EQ(f.chosen, std::vector<std::string>{"cancel"});
}

TEST(AlertControllerTest, ReturnPicksThePreferredActionAndEscapeTheCancelOne) {
    struct Case {
        Key key;
        bool withCancel;
        std::vector<std::string> chosen;
    };
    // The third alert has just an "OK" action, whose handler would record "ok"; an empty list
    // shows that escape does not fall back to an action of another style.
    const Case cases[] = {
        {Key::enter, true, {"Retry"}},
        {Key::escape, true, {"cancel"}},
        {Key::escape, false, {}},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto alert = c.withCancel ? f.confirm() : AlertController::make("Title", std::nullopt);
        if (!c.withCancel) {
            alert->addAction(AlertAction::make("OK", AlertActionStyle::defaultStyle,
                                               [&](AlertAction&) { f.chosen.push_back("ok"); }));
        }
        f.show(alert);
        f.screen.window().sendKey(c.key);
        f.screen.advance(1);
        EXPECT_EQ(f.chosen, c.chosen);
    }
}

TEST(AlertControllerTest, AHandlerCanPresentTheNextScreen) {
    Fixture f;
    auto next = std::make_shared<ViewController>();
    auto alert = AlertController::make("Consent", "Read the terms?");
    alert->addAction(AlertAction::make("Terms", AlertActionStyle::defaultStyle,
                                       [&](AlertAction&) { f.root->present(next, true); }));
    f.show(alert);
    f.tap(*alert->buttons()[0]);
    // One advance covers both the alert's closing and the presentation that its handler starts.
    // The root can take the next screen because it no longer presents the alert by then.
    f.screen.advance(2);
    EXPECT_EQ(f.root->presentedViewController(), next);
    EXPECT_TRUE(f.reports.empty());
}

// The handler drops the last references to the screen that presented the alert, while the platform
// is still finishing the closing. That must neither keep the old screen alive nor leave the window
// unable to move on.
TEST(AlertControllerTest, AHandlerMaySwapAwayTheScreenThatShowedIt) {
    struct Case {
        const char* name;
        // Whether the alert comes from a child of the root, which the handler drops, or from the root,
        // which the handler replaces as the window's root.
        bool fromChild;
    };
    for (const auto& c : {Case{"the window's root", false}, Case{"a child of the root", true}}) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto asking = c.fromChild ? std::make_shared<ViewController>() : f.root;
        if (c.fromChild) {
            // Adding a child goes in this order: announce the parent, add the view, add the child,
            // confirm the move. The handler takes it out with the matching calls, passing nullptr.
            asking->willMoveToParent(f.root.get());
            f.root->view()->addSubview(asking->view());
            f.root->addChild(asking);
            asking->didMoveToParent(f.root.get());
        }
        // Watches the old screen without owning it, so the test can tell that it was really freed.
        std::weak_ptr<ViewController> weakAsking = asking;
        auto next = std::make_shared<ViewController>();
        int taps = 0;
        next->view()->addGestureRecognizer(
            std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
        auto alert = AlertController::make("Consent", std::nullopt);
        alert->addAction(AlertAction::make("Continue", AlertActionStyle::defaultStyle, [&](AlertAction&) {
            if (c.fromChild) {
                asking->willMoveToParent(nullptr);
                asking->removeFromParent();
                asking->view()->removeFromSuperview();
                asking->didMoveToParent(nullptr);
                next->view()->setFrame(f.root->view()->bounds());
                f.root->view()->addSubview(next->view());
                f.root->addChild(next);
            } else {
                f.screen.window().setRootViewController(next);
                // The fixture also owns the root; without letting go here the old screen could not
                // expire.
                f.root.reset();
            }
            // In the root case this is the test's other reference, in the child case its only one.
            asking.reset();
        }));
        asking->present(alert, true);
        f.screen.advance(PanelTransition::presentDuration);
        f.tap(*alert->buttons()[0]);
        // Dropped during the closing, so from here on the alert lives only as long as the platform
        // holds it.
        alert.reset();
        f.screen.advance(PanelTransition::dismissDuration);
        EXPECT_TRUE(weakAsking.expired());
        EXPECT_EQ(next->appearanceState(), AppearanceState::appeared);
        EXPECT_TRUE(f.screen.window().transitions().isIdle());
        // The new screen takes the next tap.
        f.screen.tap({200, 400});
        // A dim left behind, or a transition that never ended, would swallow the tap and leave
        // this at 0.
        EXPECT_EQ(taps, 1);
        EXPECT_TRUE(f.reports.empty());
    }
}

TEST(AlertControllerTest, AbsentTextsAreLeftOutAndManyActionsStack) {
    Fixture f;
    auto alert = AlertController::make(std::nullopt, "", AlertControllerStyle::actionSheet);
    // One action more than the confirm alert, whose two sit side by side; three go one below
    // another.
    for (const char* title : {"One", "Two", "Three"}) {
        alert->addAction(AlertAction::make(title, AlertActionStyle::defaultStyle));
    }
    f.show(alert);
    const auto& buttons = alert->buttons();
    ASSERT_EQ(buttons.size(), 3u);
    // Comparing a bottom edge with the next top edge, strictly, demands a gap and not just a lower
    // position.
    EXPECT_LT(buttons[0]->frame().maxY(), buttons[1]->frame().minY());
    EXPECT_LT(buttons[1]->frame().maxY(), buttons[2]->frame().minY());
    // Only buttons: the first one starts near the panel's top, and the sheet sits at the bottom.
    EXPECT_LT(buttons[0]->frame().minY(), 50);
    const Rect panel = alert->panel()->frame();
    EXPECT_GT(panel.midY(), f.screen.window().bounds().midY());
}

TEST(AlertControllerTest, ThePreferredActionMustBeOneOfTheAlerts) {
    Fixture f;
    auto alert = AlertController::make("Title", std::nullopt);
    // This action is never added to the alert, so the setter must leave the preferred action empty
    // and report it.
    alert->setPreferredAction(AlertAction::make("Elsewhere", AlertActionStyle::defaultStyle));
    EXPECT_EQ(alert->preferredAction(), nullptr);
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_EQ(f.reports[0].message, "preferred action refused");
}

TEST(AlertControllerTest, DrawsAPanelOverADim) {
    Fixture f;
    // A white backdrop gives the dim a known result: white darkened to a grey of 0.55.
    f.root->view()->setBackgroundColor(Color::whiteColor());
    auto alert = f.confirm();
    f.show(alert);
    f.screen.render();
    const Rect panel = alert->panel()->frame();
    // The dim darkens the white screen; the panel stays white; the preferred button wears the accent.
    EXPECT_TRUE(testing::near(f.screen.pixel({5, 400}), Color::white(0.55), 0.03));
    // Eight points below the top edge, in the middle: inside the panel.
    EXPECT_TRUE(testing::near(f.screen.pixel({panel.midX(), panel.minY() + 8}), Color::whiteColor()));
    const auto& retry = *alert->buttons()[1];
    // Six points in from the left edge at half height samples the button's fill and stays away
    // from its centred title.
    const Point corner = retry.convert(Point{6, retry.bounds().height() / 2}, nullptr);
    EXPECT_TRUE(testing::near(f.screen.pixel(corner), SystemPanelController::accent(), 0.03));
}

} // namespace
} // namespace ui
