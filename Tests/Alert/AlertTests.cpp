/*
 * Checks the alerts built by the factory functions, first by their structure and then by what a
 * tap does. The structural test compares titles, styles, order and preferred action against a
 * table without presenting anything. The others present the alert on a test screen, tap a button
 * by its position and let the alert close, then look at what the handler or the link opener
 * recorded. Button positions follow the order of the actions, so an index means the same in both.
 */
#include "Alert/Alert.hpp"

#include "Platform/UI/Button.hpp"
#include "Platform/UI/PanelTransition.hpp"
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using ui::AlertActionStyle;
using ui::AlertControllerStyle;

struct Expected {
    std::string title;
    AlertActionStyle style;
};

TEST(AlertTests, FactoriesBuildTheirActionsInOrder) {
    std::vector<bool> choices;
    // Given to the factories only to prove that building an alert calls no handler; the list must
    // still be empty at the end.
    const auto record = [&choices](bool chosen) { choices.push_back(chosen); };
    auto opener = std::make_shared<platform::RecordingUrlOpener>();
    const struct {
        std::string name;
        std::shared_ptr<ui::AlertController> alert;
        AlertControllerStyle style;
        std::vector<Expected> actions;
        std::size_t preferred; // index into actions, or actions.size() for none
    } cases[] = {
        {"info",
         Alert::info("Oops", "Something went wrong", "OK"),
         AlertControllerStyle::alert,
         {{"OK", AlertActionStyle::defaultStyle}},
         1},
        {"confirm",
         Alert::confirm("Opt out?", "Ads stop learning", "Opt out", "Cancel", record),
         AlertControllerStyle::alert,
         {{"Cancel", AlertActionStyle::defaultStyle}, {"Opt out", AlertActionStyle::defaultStyle}},
         1},
        {"destructive sheet",
         Alert::destructiveSheet("Delete?", std::nullopt, "Delete", "Keep", record),
         AlertControllerStyle::actionSheet,
         {{"Delete", AlertActionStyle::destructive}, {"Keep", AlertActionStyle::cancel}},
         1},
        {"open settings",
         Alert::openSettings(std::nullopt, std::nullopt, "Settings", "Later", record, opener),
         AlertControllerStyle::alert,
         {{"Later", AlertActionStyle::defaultStyle}, {"Settings", AlertActionStyle::defaultStyle}},
         1},
    };
    for (const auto& c : cases) {
        // Stops before the loop below could index past the end of a shorter list.
        ASSERT_EQ(c.alert->actions().size(), c.actions.size()) << c.name;
        EXPECT_EQ(c.alert->preferredStyle(), c.style) << c.name;
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            EXPECT_EQ(c.alert->actions()[i]->title(), c.actions[i].title) << c.name;
            EXPECT_EQ(c.alert->actions()[i]->style(), c.actions[i].style) << c.name;
        }
        // An index equal to the number of actions stands for none. Info has one action and says 1,
        // so null is expected; confirm has two and says 1, so its second action, "Opt out", is
        // expected.
        const auto preferred = c.preferred < c.actions.size() ? c.alert->actions()[c.preferred]
                                                              : std::shared_ptr<ui::AlertAction>();
        EXPECT_EQ(c.alert->preferredAction(), preferred) << c.name;
    }
    // A title and a message both absent give buttons only.
    EXPECT_EQ(cases[3].alert->alertTitle(), std::nullopt);
    EXPECT_EQ(cases[3].alert->message(), std::nullopt);
    EXPECT_EQ(cases[1].alert->alertTitle(), "Opt out?");
    EXPECT_EQ(cases[1].alert->message(), "Ads stop learning");
    EXPECT_TRUE(choices.empty());
}

// Presents the alert on a screen, taps the button of the action at `index`, and lets it close.
void tapAction(const std::shared_ptr<ui::AlertController>& alert, std::size_t index) {
    ui::testing::TestScreen screen;
    auto root = std::make_shared<ui::ViewController>();
    screen.window().setRootViewController(root);
    root->present(alert, true);
    // The button's position is read only after the presentation has run its full length, so the
    // tap lands where the button comes to rest.
    screen.advance(ui::PanelTransition::presentDuration);
    const auto& button = *alert->buttons().at(index);
    // The tap needs window coordinates, and converting to a null view gives those.
    screen.tap(button.convert(button.bounds().center(), nullptr));
    screen.advance(ui::PanelTransition::dismissDuration);
    // Shows that the tap reached a button and closed the alert; a missed tap would leave it
    // presented.
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST(AlertTests, EachChoiceTellsTheHandlerOnceWhatWasChosen) {
    const struct {
        std::string name;
        std::function<std::shared_ptr<ui::AlertController>(Alert::ChoiceHandler)> make;
        // The position has no fixed meaning across factories: 0 is the cancel button of a confirm
        // alert but the destructive button of a sheet. The table therefore pairs each position
        // with its expected answer.
        std::size_t tapped;
        bool chosen;
    } cases[] = {
        {"confirm: cancel", [](auto h) { return Alert::confirm("t", "m", "Yes", "No", h); }, 0, false},
        {"confirm: confirm", [](auto h) { return Alert::confirm("t", "m", "Yes", "No", h); }, 1, true},
        {"sheet: destroy", [](auto h) { return Alert::destructiveSheet("t", "m", "Delete", "Keep", h); }, 0,
         true},
        {"sheet: cancel", [](auto h) { return Alert::destructiveSheet("t", "m", "Delete", "Keep", h); }, 1,
         false},
    };
    for (const auto& c : cases) {
        std::vector<bool> choices;
        auto alert = c.make([&choices](bool chosen) { choices.push_back(chosen); });
        tapAction(alert, c.tapped);
        // The braces make a list of one element, so this checks that the handler ran exactly once
        // as well as what it was told.
        EXPECT_EQ(choices, std::vector<bool>{c.chosen}) << c.name;
        // A second choice of an alert already closing changes nothing.
        alert->choose(alert->actions()[1 - c.tapped]);
        // The late choice was the other action, at 1 minus the tapped index. Had it been accepted,
        // the opposite value would now stand second in the list.
        EXPECT_EQ(choices, std::vector<bool>{c.chosen}) << c.name;
    }
}

TEST(AlertTests, InfoRunsItsHandlerIfThereIsOne) {
    int runs = 0;
    tapAction(Alert::info("Board has some issues", "No figures", "OK", [&runs] { ++runs; }), 0);
    EXPECT_EQ(runs, 1);
    // Without a handler the action only closes the alert.
    tapAction(Alert::info(std::nullopt, std::nullopt, "OK"), 0);
}

// Says yes to every link and writes what it was asked into a shared log.
class PermissiveOpener : public platform::UrlOpener {
public:
    explicit PermissiveOpener(std::vector<std::string>* log, bool opens) : log_(log), opens_(opens) {}
    bool canOpen(const std::string& url) const override {
        log_->push_back("can open " + url);
        // The answer is set per case, so a test can also play a system on which nothing handles
        // the link. The question is logged either way.
        return opens_;
    }
    bool open(const std::string& url) override {
        log_->push_back("open " + url);
        return true;
    }

private:
    // Borrowed, not owned: the log must outlive the opener and any alert still holding it.
    std::vector<std::string>* log_;
    bool opens_;
};

// The handler and the opener write into one log, so a single comparison checks both what happened
// and in which order.
TEST(AlertTests, OpenSettingsTellsTheHandlerFirstAndOpensOnlyOnConfirm) {
    const struct {
        std::string name;
        std::size_t tapped;
        bool opens;
        bool withHandler;
        std::vector<std::string> log;
    } cases[] = {
        {"cancel", 0, true, true, {"handler false"}},
        {"confirm", 1, true, true, {"handler true", "can open app-settings:", "open app-settings:"}},
        {"confirm without a handler", 1, true, false, {"can open app-settings:", "open app-settings:"}},
        {"confirm where nothing can open it", 1, false, true, {"handler true", "can open app-settings:"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> log;
        auto opener = std::make_shared<PermissiveOpener>(&log, c.opens);
        // Stays empty when the case has no handler, and confirming must still open the settings
        // then.
        Alert::ChoiceHandler handler;
        if (c.withHandler) {
            handler = [&log](bool chosen) { log.push_back(chosen ? "handler true" : "handler false"); };
        }
        tapAction(Alert::openSettings("Notifications are off", "Turn them on?", "Settings", "Later", handler,
                                      opener),
                  c.tapped);
        // With an opener that refuses, the log ends at "can open app-settings:", which shows that
        // open is not even tried. On cancel the opener is not asked at all.
        EXPECT_EQ(log, c.log) << c.name;
    }
    // The desktop's own opener has no settings page and opens nothing.
    auto recording = std::make_shared<platform::RecordingUrlOpener>();
    // Position 1 is the settings button, so this is a confirmed choice and the empty list below is
    // not the result of a cancel.
    tapAction(Alert::openSettings("t", "m", "Settings", "Later", {}, recording), 1);
    EXPECT_TRUE(recording->opened.empty());
}

} // namespace
} // namespace pellwyn
