#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/PanelTransition.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Extensions/External/AlertFactory.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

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

// Shows the alert over a game-coloured screen, saves a picture, taps the action at `index`.
void presentAndTap(const std::shared_ptr<ui::AlertController>& alert, std::size_t index,
                   const std::string& picture = {}) {
    TestScreen screen;
    auto root = std::make_shared<BaseViewController>(Background::color(ui::Color::rgb255(150, 198, 208)));
    screen.window().setRootViewController(root);
    root->present(alert, true);
    screen.advance(ui::PanelTransition::presentDuration);
    if (!picture.empty()) {
        screen.render();
        screen.save(picture);
    }
    const auto& button = *alert->buttons().at(index);
    screen.tap(button.convert(button.bounds().center(), nullptr));
    screen.advance(ui::PanelTransition::dismissDuration);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

std::vector<std::string> actionTitles(const ui::AlertController& alert) {
    std::vector<std::string> titles;
    for (const auto& action : alert.actions()) {
        titles.push_back(action->title().value_or(""));
    }
    return titles;
}

TEST(AlertFactoryTest, OptingOutAsksWithCancelFirstAndTellsTheChoice) {
    for (const auto& [index, chosen] : {std::pair{std::size_t{0}, false}, std::pair{std::size_t{1}, true}}) {
        std::vector<bool> choices;
        auto alert = alerts::optOut([&choices](bool yes) { choices.push_back(yes); });
        EXPECT_EQ(alert->preferredStyle(), ui::AlertControllerStyle::alert);
        EXPECT_EQ(alert->alertTitle(), "Data sharing");
        EXPECT_EQ(alert->message(), localized(text::optOutDialogBody));
        EXPECT_EQ(actionTitles(*alert), (std::vector<std::string>{"Cancel", "Opt out"}));
        EXPECT_EQ(alert->preferredAction(), alert->actions()[1]);
        presentAndTap(alert, index, chosen ? "alert_opt_out" : "");
        EXPECT_EQ(choices, std::vector<bool>{chosen});
    }
}

TEST(AlertFactoryTest, SomethingWentWrongOnlyCloses) {
    auto alert = alerts::somethingWentWrong();
    EXPECT_EQ(alert->alertTitle(), "Oops!");
    EXPECT_EQ(alert->message(), localized(text::somethingWentWrong));
    EXPECT_NE(alert->message(), "something.went.wrong");
    EXPECT_EQ(actionTitles(*alert), std::vector<std::string>{"OK"});
    presentAndTap(alert, 0, "alert_something_went_wrong");
}

} // namespace
} // namespace pellwyn
