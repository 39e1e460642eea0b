/*
 * Drives buttons, switches and steppers with simulated touches and checks which actions they send,
 * in what order and in what state. Touches enter through the test screen, are routed to the
 * control under the finger, and come back as calls to closures or target methods that append to a
 * list; the list is then compared as a whole, so an extra event fails as surely as a missing one.
 * Other tests cover who keeps targets and controls alive, and the layout and per-state content of
 * a button, which needs no screen.
 */
#include "Platform/UI/Button.hpp"
#include "Platform/UI/Stepper.hpp"
#include "Platform/UI/Switch.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ui {
namespace {

using testing::TestScreen;

struct Recorder {
    std::vector<std::string> calls;
    void tapped() { calls.push_back("tapped"); }
    void other() { calls.push_back("other"); }
    // Notes the highlight at the moment of the call, which tells a touch-down apart from the
    // release that follows it.
    void withSender(Control& sender) {
        calls.push_back(sender.isHighlighted() ? "sender-highlighted" : "sender");
    }
};

// A button on a screen with one logging action per touch event. A "+" after a name means the
// button was highlighted when the event was sent, so the log holds the order of events and the
// highlight together. The closures keep a pointer to this object, so it must be used in place and
// not copied or moved.
struct ButtonFixture {
    TestScreen screen;
    std::shared_ptr<Button> button =
        std::make_shared<Button>(ButtonType::custom, Rect::make(100, 100, 100, 50));
    std::vector<std::string> events;
    ButtonFixture() {
        screen.window().addSubview(button);
        const std::pair<ControlEvents, const char*> names[] = {
            {ControlEvent::touchDown, "down"},
            {ControlEvent::touchDragInside, "dragInside"},
            {ControlEvent::touchDragOutside, "dragOutside"},
            {ControlEvent::touchDragEnter, "enter"},
            {ControlEvent::touchDragExit, "exit"},
            {ControlEvent::touchUpInside, "upInside"},
            {ControlEvent::touchUpOutside, "upOutside"},
            {ControlEvent::touchCancel, "cancel"}};
        for (const auto& [event, name] : names) {
            // A string of its own for each closure, captured by value, because the closures run
            // long after this loop has ended.
            std::string label = name;
            button->addAction(
                [this, label](Control& c) { events.push_back(label + (c.isHighlighted() ? "+" : "")); },
                event);
        }
    }
};

struct TrackCase {
    std::string name;
    std::vector<std::pair<char, Point>> steps; // 'd'own, 'm'ove, 'u'p
    // The whole log, with "+" marking a highlighted button. The release carries no "+", as the
    // highlight is taken off before that event goes out; leaving the button likewise clears it
    // before "exit".
    std::vector<std::string> expected;
};

// Lets GoogleTest name a failing case instead of printing its bytes; it is found through the
// namespace of `TrackCase`.
void PrintTo(const TrackCase& c, std::ostream* out) {
    *out << c.name;
}

class ButtonTracking : public ::testing::TestWithParam<TrackCase> {};

// Replays the steps and compares the log. A move to x = 230 is 30 points past the right edge of
// 200 and still counts as inside; x = 300 is 100 past it and gives "exit". The move that crosses
// the limit sends "exit" or "enter" alone, and a further move outside, to 310, sends
// "dragOutside".
TEST_P(ButtonTracking, SendsTheEventsOfTheGesture) {
    ButtonFixture f;
    for (const auto& [kind, point] : GetParam().steps) {
        if (kind == 'd') {
            f.screen.touchDown(point);
        } else if (kind == 'm') {
            f.screen.touchMove(point);
        } else {
            f.screen.touchUp(point);
        }
    }
    EXPECT_EQ(f.events, GetParam().expected);
    // Holds for each gesture in the table, whether it ended inside, ended outside or never
    // belonged to the button.
    EXPECT_FALSE(f.button->isHighlighted());
}

// The button spans (100, 100)–(200, 150); a finger counts as inside up to 70 points beyond it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonTracking,
    ::testing::Values(
        TrackCase{"downAndUpInside", {{'d', {150, 125}}, {'u', {150, 125}}}, {"down+", "upInside"}},
        TrackCase{"smallSlipStaysInside",
                  {{'d', {150, 125}}, {'m', {230, 125}}, {'u', {230, 125}}},
                  {"down+", "dragInside+", "upInside"}},
        TrackCase{"dragOutAndLift",
                  {{'d', {150, 125}}, {'m', {300, 125}}, {'u', {300, 125}}},
                  {"down+", "exit", "upOutside"}},
        TrackCase{
            "dragOutAndBackIn",
            {{'d', {150, 125}}, {'m', {300, 125}}, {'m', {310, 125}}, {'m', {150, 130}}, {'u', {150, 130}}},
            {"down+", "exit", "dragOutside", "enter+", "upInside"}},
        TrackCase{"downOutsideIsNotTheButtons", {{'d', {50, 50}}, {'m', {150, 125}}, {'u', {150, 125}}}, {}}),
    [](const ::testing::TestParamInfo<TrackCase>& info) { return info.param.name; });

TEST(ControlTargetsTest, EveryTargetFiresAndDuplicatePairsAreIgnored) {
    ButtonFixture f;
    auto first = std::make_shared<Recorder>(), second = std::make_shared<Recorder>();
    // The same target, method and event are registered twice in a row; the second call must add
    // nothing, so one tap records a single "tapped".
    f.button->addTarget(first, &Recorder::tapped, ControlEvent::touchUpInside);
    f.button->addTarget(first, &Recorder::tapped, ControlEvent::touchUpInside);
    f.button->addTarget(first, &Recorder::other, ControlEvent::touchUpInside);
    // The event mask joins two events, so one registration is called twice per tap: on the way
    // down, with the button highlighted, and on release, without.
    f.button->addTarget(second, &Recorder::withSender, ControlEvent::touchUpInside | ControlEvent::touchDown);
    f.screen.tap({150, 125});
    EXPECT_EQ(first->calls, (std::vector<std::string>{"tapped", "other"}));
    EXPECT_EQ(second->calls, (std::vector<std::string>{"sender-highlighted", "sender"}));

    // Removes one method of the target; its other method stays registered and adds the third
    // entry.
    f.button->removeTarget(first.get(), &Recorder::tapped, ControlEvent::touchUpInside);
    f.screen.tap({150, 125});
    EXPECT_EQ(first->calls, (std::vector<std::string>{"tapped", "other", "other"}));
    // Without a method, the removal covers every method the target has for the given events. For
    // `second` just the touch-down part of its joined mask goes, so it still hears the release: 2
    // + 2 + 1 = 5 calls over three taps.
    f.button->removeTarget(first.get(), ControlEvent::allEvents);
    f.button->removeTarget(second.get(), ControlEvent::touchDown);
    f.screen.tap({150, 125});
    EXPECT_EQ(first->calls.size(), 3u);
    EXPECT_EQ(second->calls.back(), "sender");
    EXPECT_EQ(second->calls.size(), 5u);
}

TEST(ControlTargetsTest, TargetsAreHeldWeakly) {
    auto button = std::make_shared<Button>();
    auto target = std::make_shared<Recorder>();
    std::weak_ptr<Recorder> weak = target;
    button->addTarget(target, &Recorder::tapped, ControlEvent::touchUpInside);
    EXPECT_TRUE(button->hasTargets());
    target.reset();
    // Shows that the button holds no owning pointer to its target; otherwise the recorder would
    // still be alive after the test lets go of it.
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(button->hasTargets());
    // Sending to a target that has gone must simply do nothing. There is no expectation to check;
    // getting past this call is the test.
    button->sendActions(ControlEvent::touchUpInside);
}

TEST(ControlLifetimeTest, AControlMayDropItselfInItsOwnAction) {
    // A cell's button that rebuilds the cell: the first action takes the button out of the tree and lets
    // go of it; the rest of the event still reaches every action with a live sender.
    TestScreen screen;
    auto cell = std::make_shared<View>(Rect::make(0, 100, 390, 80));
    screen.window().addSubview(cell);
    auto button = std::make_shared<Button>(ButtonType::custom, Rect::make(10, 10, 100, 50));
    cell->addSubview(button);
    std::weak_ptr<Button> weak = button;
    std::vector<std::string> calls;
    button->addAction(
        [&](Control& sender) {
            // After the next two statements neither the tree nor the test owns the button, so the
            // event being sent has to keep the sender alive until the remaining actions have run.
            // The second action then sees a sender without a superview and records "gone".
            calls.push_back("rebuild");
            sender.removeFromSuperview();
            button.reset();
            cell->addSubview(std::make_shared<Button>(ButtonType::custom, Rect::make(10, 10, 100, 50)));
        },
        ControlEvent::touchUpInside);
    button->addAction([&](Control& sender) { calls.push_back(sender.superview() ? "in tree" : "gone"); },
                      ControlEvent::touchUpInside);
    // The button covers x 10 to 110 and y 110 to 160 in the window, its own offset of 10 added to
    // the cell's top of 100.
    screen.tap({50, 130});
    EXPECT_EQ(calls, (std::vector<std::string>{"rebuild", "gone"}));
    // Keeping the sender alive must end with the event; an owner left over after the tap would be
    // a leak.
    EXPECT_TRUE(weak.expired());
    // The new button works as any other.
    bool tapped = false;
    // The old button was removed first, so index 0 is the replacement. The unchecked cast is valid
    // because the cell holds nothing but buttons.
    std::static_pointer_cast<Button>(cell->subviews().at(0))
        ->addAction([&](Control&) { tapped = true; }, ControlEvent::touchUpInside);
    screen.tap({50, 130});
    EXPECT_TRUE(tapped);
}

TEST(ControlStateTest, DisabledControlsTakeNoTouchesAndLetThemThrough) {
    ButtonFixture f;
    f.button->setEnabled(false);
    // Hit testing must pass over the disabled button, so a view behind it can receive the touch;
    // an empty log alone would not show that.
    EXPECT_NE(f.screen.window().hitTest({150, 125}, nullptr).get(), f.button.get());
    f.screen.tap({150, 125});
    EXPECT_TRUE(f.events.empty());
}

TEST(ButtonContentTest, PerStateValuesFallBackToNormal) {
    auto button = std::make_shared<Button>();
    button->setTitle("Play");
    button->setTitleColor(Color::black());
    button->setTitleColor(Color{1, 0, 0, 1}, ControlStates::highlighted);
    EXPECT_EQ(button->titleLabel()->text(), "Play");
    EXPECT_EQ(button->titleLabel()->textColor(), Color::black());
    // No title is set for the highlighted state, so "Play" still applies, while the colour has a
    // value of its own and turns red.
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitle(), "Play");
    EXPECT_EQ(button->titleLabel()->textColor(), (Color{1, 0, 0, 1}));
    // The highlight was not taken back, yet the red does not carry over: no colour is set for the
    // disabled state, so the normal black is used.
    button->setEnabled(false);
    EXPECT_EQ(button->titleLabel()->textColor(), Color::black());
    button->setTitle("Wait", ControlStates::disabled);
    EXPECT_EQ(button->titleLabel()->text(), "Wait");
}

TEST(ButtonContentTest, LaysOutImageAndTitleInsideTheInsets) {
    auto button = std::make_shared<Button>(ButtonType::custom, Rect::make(0, 0, 200, 60));
    auto icon = Image::rounded(Color::black(), {20, 20}, {0, 0});
    button->setImage(icon);
    button->setTitle("Go");
    button->setContentEdgeInsets({0, 10, 0, 10});
    button->layoutIfNeeded();
    const Rect image = button->imageView()->frame(), title = button->titleLabel()->frame();
    const double titleWidth = button->titleLabel()->intrinsicContentSize().width;
    // Image and title side by side, centred as one group.
    EXPECT_DOUBLE_EQ(image.maxX(), title.minX());
    // The group is the 20-point icon plus the title, and its middle must fall on 100, the middle
    // of the 200-point button. The equal insets of 10 do not shift it.
    EXPECT_NEAR(image.minX() + (20 + titleWidth) / 2, 100, 1e-9);
    EXPECT_DOUBLE_EQ(image.midY(), 30);
    // The first 20 is the icon's width, the last one the two side insets of 10.
    EXPECT_EQ(button->intrinsicContentSize().width, 20 + titleWidth + 20);

    button->setContentHorizontalAlignment(ContentHorizontalAlignment::left);
    // Insets are listed top, left, bottom, right, so this moves the title 8 points right and
    // leaves the icon alone: 10 + 20 + 8 = 38.
    button->setTitleEdgeInsets({0, 8, 0, 0});
    button->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(button->imageView()->frame().minX(), 10);
    EXPECT_DOUBLE_EQ(button->titleLabel()->frame().minX(), 38);
}

TEST(ButtonContentTest, TitleIsSqueezedToTheContentWidth) {
    auto button = std::make_shared<Button>(ButtonType::custom, Rect::make(0, 0, 60, 40));
    button->setTitle("A rather long title");
    // Leaves 60 - 5 - 5 = 50 points, less than the title wants, so it must fill exactly that
    // width, starting at 5.
    button->setContentEdgeInsets({0, 5, 0, 5});
    button->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(button->titleLabel()->frame().minX(), 5);
    EXPECT_DOUBLE_EQ(button->titleLabel()->frame().width(), 50);
}

TEST(SwitchTest, OnlyThePlayersFlipSendsValueChanged) {
    TestScreen screen;
    auto toggle = std::make_shared<Switch>(Rect::make(10, 10, 0, 0));
    screen.window().addSubview(toggle);
    std::vector<bool> sent;
    toggle->addAction([&](Control& c) { sent.push_back(static_cast<Switch&>(c).isOn()); },
                      ControlEvent::valueChanged);
    // A change made by code must stay silent. It also sets the starting point: the switch is on,
    // so the first tap sends false and the second true.
    toggle->setOn(true);
    EXPECT_TRUE(sent.empty());
    screen.tap({30, 25});
    screen.tap({30, 25});
    EXPECT_EQ(sent, (std::vector<bool>{false, true}));
    EXPECT_EQ(toggle->frame().size, Switch::size);
}

TEST(StepperTest, StepsWithinItsLimitsAndDisablesAHalfAtItsLimit) {
    TestScreen screen;
    auto stepper = std::make_shared<Stepper>(Rect::make(0, 0, 0, 0));
    // The limits come before the value, because `setValue` clamps to them, as the call with 42
    // shows at the end.
    stepper->setMinimumValue(3);
    stepper->setMaximumValue(5);
    stepper->setValue(4);
    screen.window().addSubview(stepper);
    std::vector<double> sent;
    stepper->addAction([&](Control& c) { sent.push_back(static_cast<Stepper&>(c).value()); },
                       ControlEvent::valueChanged);
    // One point in the left half and one in the right half of the stepper.
    const Point minus{20, 16}, plus{70, 16};
    screen.tap(plus);
    // Already at 5, so this tap changes nothing and sends nothing. The same goes for the third tap
    // on minus at 3, which is why five taps give three entries.
    screen.tap(plus);
    EXPECT_FALSE(stepper->canIncrement());
    screen.tap(minus);
    screen.tap(minus);
    screen.tap(minus);
    EXPECT_EQ(sent, (std::vector<double>{5, 4, 3}));
    EXPECT_FALSE(stepper->canDecrement());
    // Clamped to the maximum of 5 and, being set by code, not reported to the action.
    stepper->setValue(42);
    EXPECT_EQ(stepper->value(), 5);
    EXPECT_EQ(sent.size(), 3u);
}

} // namespace
} // namespace ui
