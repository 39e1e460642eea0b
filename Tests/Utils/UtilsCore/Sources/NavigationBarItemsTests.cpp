/*
 * Checks the button, label and plain view items of a navigation bar on their own, without a bar
 * around them. Each item wraps a view; the tests change the item through its setters and read the
 * effect off the view, and sometimes go the other way. Two kinds of colour meet here: setTintColor
 * stores the item's own colour, while applyTintColor shows one from outside and leaves tintColor()
 * as it was. Touch checks need the button in the window of a test screen first.
 */
#include "Utils/UtilsCore/Sources/NavigationBarButtonItem.hpp"
#include "Utils/UtilsCore/Sources/NavigationBarLabelItem.hpp"
#include "Utils/UtilsCore/Sources/NavigationBarViewItem.hpp"

#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellwyn {
namespace {

using ui::Color;
using ui::Rect;

// Both methods raise the same counter, so a tap with both registered counts 2, while their
// different addresses let each be removed separately.
struct Target {
    int taps = 0;
    void tap() { ++taps; }
    void other() { ++taps; }
};

// Taps the middle of the button on a screen of its own; true when the button took the touch.
bool takesTap(NavigationBarButtonItem& item, ui::testing::TestScreen& screen) {
    // The frame runs from 100 to 144 both ways, which puts its middle at (122, 122). The button
    // must already be in the window, or the hit test cannot find it.
    item.button()->setFrame(Rect::make(100, 100, 44, 44));
    return screen.window().hitTest({122, 122}, nullptr) == item.button();
}

TEST(NavigationBarButtonItemTests, TakesTouchesExactlyWhileItHasATarget) {
    ui::testing::TestScreen screen;
    auto target = std::make_shared<Target>();
    // A null pointer that still has the type Target, so that a real method can be passed together
    // with no object to call it on.
    const std::shared_ptr<Target> none;
    // Only a target together with an action makes the button take touches. With either half
    // missing nothing may be registered, and hasTargets has to agree with the hit test.
    const struct {
        std::string name;
        std::shared_ptr<NavigationBarButtonItem> item;
        bool takes;
    } cases[] = {
        {"no target, no action", std::make_shared<NavigationBarButtonItem>(ui::ButtonType::custom), false},
        {"target and action",
         std::make_shared<NavigationBarButtonItem>(ui::ButtonType::custom, nullptr, nullptr, "Back",
                                                   std::nullopt, target, &Target::tap),
         true},
        {"target without action",
         std::make_shared<NavigationBarButtonItem>(ui::ButtonType::custom, nullptr, nullptr, "Back",
                                                   std::nullopt, target,
                                                   static_cast<void (Target::*)()>(nullptr)),
         false},
        {"action without target",
         std::make_shared<NavigationBarButtonItem>(ui::ButtonType::custom, nullptr, nullptr, "Back",
                                                   std::nullopt, none, &Target::tap),
         false},
    };
    for (const auto& c : cases) {
        screen.window().addSubview(c.item->button());
        EXPECT_EQ(takesTap(*c.item, screen), c.takes) << c.name;
        EXPECT_EQ(c.item->button()->hasTargets(), c.takes) << c.name;
        // Every case uses the same frame, so the button leaves the window before the next one is
        // added.
        c.item->button()->removeFromSuperview();
    }

    // The same rule must hold when targets come and go later: the button takes touches until its
    // last action is removed, not just the first.
    auto item = std::make_shared<NavigationBarButtonItem>(ui::ButtonType::custom);
    screen.window().addSubview(item->button());
    item->addTarget(target, &Target::tap);
    item->addTarget(target, &Target::other);
    EXPECT_TRUE(takesTap(*item, screen));
    screen.tap({122, 122});
    // One tap runs both registered actions.
    EXPECT_EQ(target->taps, 2);
    // Removal names the object and the method, so other stays registered on the same target.
    item->removeTarget(target.get(), &Target::tap);
    EXPECT_TRUE(takesTap(*item, screen));
    item->removeTarget(target.get(), &Target::other);
    EXPECT_FALSE(takesTap(*item, screen));
}

TEST(NavigationBarButtonItemTests, IsSetUpAsTheBarsButton) {
    const ui::Font font = ui::Font::system(13, ui::FontWeight::bold);
    auto image = ui::Image::rounded(Color::black(), {24, 24}, {4, 4});
    auto pressed = ui::Image::rounded(Color::whiteColor(), {24, 24}, {4, 4});
    NavigationBarButtonItem item(ui::ButtonType::system, image, pressed, std::nullopt, font);
    const auto& button = item.button();
    EXPECT_EQ(button->buttonType(), ui::ButtonType::system);
    EXPECT_EQ(item.view(), button);
    // 20 points beyond its frame, not the button's own 15.
    EXPECT_EQ(button->tapAreaInsets(), (ui::EdgeInsets{-20, -20, -20, -20}));
    EXPECT_EQ(button->hightlightAlpha(), 0.75);
    // The item has already sized its button during construction. With no title, the 24 × 24 image
    // alone decides the size.
    EXPECT_EQ(button->frame().size, button->sizeThatFits({}));
    EXPECT_EQ(button->frame().size, (ui::Size{24, 24}));
    EXPECT_EQ(item.image(), image);
    EXPECT_EQ(item.highlightedImage(), pressed);
    EXPECT_EQ(item.title(), std::nullopt);
    EXPECT_EQ(item.font(), font);
    EXPECT_EQ(item.tintColor(), std::nullopt);

    item.setFont(std::nullopt);
    // Clearing the font goes back to the one a new item has; font() does not turn empty.
    EXPECT_EQ(item.font(), NavigationBarButtonItem(ui::ButtonType::system).font());
    item.setTitle("Done");
    EXPECT_EQ(button->title(), "Done");
}

TEST(NavigationBarButtonItemTests, StateIsTheButtonsEnabledFlagAndDisabledTitlesAreGrey) {
    NavigationBarButtonItem item(ui::ButtonType::custom, nullptr, nullptr, "Restart");
    EXPECT_EQ(item.state(), NavigationItemState::enabled);
    item.setState(NavigationItemState::disabled);
    EXPECT_FALSE(item.button()->isEnabled());
    EXPECT_EQ(item.state(), NavigationItemState::disabled);
    EXPECT_EQ(item.button()->currentTitleColor(), Color::darkGray());
    // Written on the button, past the item. The item's state follows at once, so it is read from
    // the button and cannot drift from it.
    item.button()->setEnabled(true);
    EXPECT_EQ(item.state(), NavigationItemState::enabled);
}

TEST(NavigationBarButtonItemTests, TintColourTintsTheButtonAndItsTitle) {
    NavigationBarButtonItem item(ui::ButtonType::system, nullptr, nullptr, "Menu");
    const Color navy = Color::rgb255(0, 12, 36), red{1, 0, 0, 1};
    // One call colours both the button's tint and its title.
    item.setTintColor(red);
    EXPECT_EQ(item.tintColor(), red);
    EXPECT_EQ(item.button()->ownTintColor(), red);
    EXPECT_EQ(item.button()->titleColor(), red);

    // The bar's tint shows without becoming the item's own.
    item.applyTintColor(navy);
    EXPECT_EQ(item.tintColor(), red);
    EXPECT_EQ(item.button()->ownTintColor(), navy);

    item.setTintColor(std::nullopt);
    // Clearing the item's own colour also clears the applied navy from the button; it does not
    // fall back to it.
    EXPECT_EQ(item.button()->ownTintColor(), std::nullopt);
    EXPECT_EQ(item.button()->titleColor(), std::nullopt);
    // Disabled keeps its grey whatever the tint.
    EXPECT_EQ(item.button()->titleColor(ui::ControlStates::disabled), Color::darkGray());
}

TEST(NavigationBarLabelItemTests, TextColourFollowsStateOwnTintAndAppliedTint) {
    const Color green{0, 1, 0, 1}, navy = Color::rgb255(0, 12, 36), pink{1, 0.5, 0.5, 1};
    NavigationBarLabelItem item("Settings", green, ui::Font::system(20, ui::FontWeight::heavy));
    const auto& label = item.label();
    EXPECT_EQ(label->text(), "Settings");
    EXPECT_EQ(label->font(), ui::Font::system(20, ui::FontWeight::heavy));
    EXPECT_EQ(label->lineBreakMode(), ui::LineBreakMode::byTruncatingTail);
    EXPECT_EQ(label->baselineAdjustment(), ui::BaselineAdjustment::alignCenters);
    EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
    // The colour given at construction counts as the item's own, so an applied tint must not
    // replace it.
    EXPECT_EQ(item.tintColor(), green);
    EXPECT_EQ(item.disabledColor(), Color::darkGray());

    // One change to the item and the text colour the label must show straight after it.
    struct Step {
        std::string name;
        std::function<void()> act;
        Color shown;
    };
    // The steps share one item and build on each other, so their order matters. The applied navy
    // shows in the later step only because the step before it cleared the item's own green; while
    // the label was disabled the same call changed nothing.
    const Step steps[] = {
        {"disabled shows grey", [&] { item.setState(NavigationItemState::disabled); }, Color::darkGray()},
        {"applied tint never reaches a disabled label", [&] { item.applyTintColor(navy); },
         Color::darkGray()},
        {"a new disabled colour shows while disabled", [&] { item.setDisabledColor(pink); }, pink},
        {"enabled again shows the own colour", [&] { item.setState(NavigationItemState::enabled); }, green},
        {"a disabled colour changes nothing while enabled", [&] { item.setDisabledColor(Color::black()); },
         green},
        {"no own colour shows the default", [&] { item.setTintColor(std::nullopt); }, Color::black()},
        {"then the applied tint shows", [&] { item.applyTintColor(navy); }, navy},
        {"enabling again without a colour gives the default",
         [&] {
             // Going through disabled drops the navy applied in the step before. The item doesn't
             // remember an applied tint, so black shows until one is applied again.
             item.setState(NavigationItemState::disabled);
             item.setState(NavigationItemState::enabled);
         },
         Color::black()},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(label->textColor(), step.shown) << step.name;
    }
}

TEST(NavigationBarLabelItemTests, WrappingALabelKeepsItAsItIs) {
    auto label = std::make_shared<ui::Label>("Map");
    const Color orange{1, 0.5, 0, 1};
    label->setTextColor(orange);
    label->setNumberOfLines(2);
    // Wrapping adopts the label's present text colour as the item's own tint, and leaves its
    // colour and line count alone.
    NavigationBarLabelItem item(label);
    EXPECT_EQ(item.view(), label);
    EXPECT_EQ(item.tintColor(), orange);
    EXPECT_EQ(item.state(), NavigationItemState::enabled);
    EXPECT_EQ(item.disabledColor(), Color::darkGray());
    EXPECT_EQ(label->numberOfLines(), 2);
    EXPECT_EQ(label->textColor(), orange);
}

TEST(NavigationBarViewItemTests, CallsItsHandlerOnEveryStateWriteAndOnlyTouchesTheTint) {
    auto view = std::make_shared<ui::View>();
    view->setAlpha(0.8);
    // The handler holds this list by reference, so it is declared before the item and outlives it.
    std::vector<NavigationItemState> heard;
    NavigationBarViewItem item(view, [&heard](NavigationBarViewItem& self, NavigationItemState state) {
        heard.push_back(state);
        // The new state is already stored when the handler runs, so a handler may read it from the
        // item.
        EXPECT_EQ(self.state(), state);
    });
    // Construction makes no call; the handler hears writes only.
    EXPECT_TRUE(heard.empty());
    item.setState(NavigationItemState::disabled);
    // Writing the same state again is reported too, which is why disabled is expected twice.
    item.setState(NavigationItemState::disabled);
    item.setState(NavigationItemState::enabled);
    EXPECT_EQ(heard, (std::vector{NavigationItemState::disabled, NavigationItemState::disabled,
                                  NavigationItemState::enabled}));

    const Color red{1, 0, 0, 1};
    item.setTintColor(red);
    EXPECT_EQ(view->ownTintColor(), red);
    // Applying no tint empties the view's colour, though the item still holds red as its own.
    item.applyTintColor(std::nullopt);
    EXPECT_EQ(view->ownTintColor(), std::nullopt);
    EXPECT_EQ(item.tintColor(), red);
    // The alpha set before wrapping has survived the state and tint writes; any dimming is left to
    // the handler.
    EXPECT_EQ(view->alpha(), 0.8);

    // Without a handler a state write must still be stored and must not call an empty function.
    // The list therefore stays at three entries.
    item.stateHandler = nullptr;
    item.setState(NavigationItemState::disabled);
    EXPECT_EQ(item.state(), NavigationItemState::disabled);
    EXPECT_EQ(heard.size(), 3u);
}

} // namespace
} // namespace pellwyn
