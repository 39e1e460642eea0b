/*
 * Checks how a navigation bar places its title, left and right items, tints them, shows its
 * background and lets touches through. The usual path is to put a bar in a test window, set items
 * or bar properties and lay out the screen before comparing frames; tints, in contrast, are read
 * right after a setter, since the bar's setters pass them on at once. Placement and touches are
 * driven by two tables whose cases each build their own screen. The touch table sets its bar lower
 * down, so that points above and below it can be tried.
 */
#include "Utils/UtilsCore/Sources/NavigationBar.hpp"

#include "Utils/UtilsCore/Sources/NavigationBarButtonItem.hpp"
#include "Utils/UtilsCore/Sources/NavigationBarLabelItem.hpp"
#include "Utils/UtilsCore/Sources/NavigationBarViewItem.hpp"

#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using ui::Color;
using ui::Point;
using ui::Rect;
using ui::Size;
using ui::View;

// A view that wants a fixed size, as an item's content would.
class SizedView : public View {
public:
    explicit SizedView(Size size) : size_(size) {}
    // This is only a wish: the bar may cut it down. A height of 100 becomes 70 in the layout case
    // with top and bottom insets.
    Size intrinsicContentSize() const override { return size_; }

private:
    Size size_;
};

// The item has no tint of its own, which the tint tests rely on when they use it as a follower of
// the bar.
std::shared_ptr<NavigationBarViewItem> sizedItem(double width, double height) {
    return std::make_shared<NavigationBarViewItem>(std::make_shared<SizedView>(Size{width, height}));
}

void expectFrame(const View& view, const Rect& expected, const std::string& what) {
    const Rect f = view.frame();
    // Frames come out of layout arithmetic in floating point, so each value may be off by a tiny
    // amount.
    EXPECT_NEAR(f.minX(), expected.minX(), 1e-6) << what;
    EXPECT_NEAR(f.minY(), expected.minY(), 1e-6) << what;
    EXPECT_NEAR(f.width(), expected.width(), 1e-6) << what;
    EXPECT_NEAR(f.height(), expected.height(), 1e-6) << what;
}

// The screen is declared before the bar, so it is built first and destroyed last. The bar is 390
// wide and 84 high at the top left corner, and the expected frames below are worked out from those
// numbers.
struct Fixture {
    ui::testing::TestScreen screen;
    std::shared_ptr<NavigationBar> bar = std::make_shared<NavigationBar>(Rect::make(0, 0, 390, 84));
    Fixture() { screen.window().addSubview(bar); }
};

TEST(NavigationBarTests, ANewBarIsWhiteWithAnInvisibleSeparatorAndNoItems) {
    Fixture f;
    f.screen.layout();
    EXPECT_EQ(f.bar->backgroundColor(), Color::whiteColor());
    EXPECT_EQ(f.bar->effectsView()->effect(), std::nullopt);
    EXPECT_EQ(f.bar->separatorColor(), std::nullopt);
    EXPECT_EQ(f.bar->tintColor(), Color::black());
    EXPECT_EQ(f.bar->contentInsets(), (ui::EdgeInsets{0, 20, 0, 20}));
    EXPECT_EQ(f.bar->minimumItemSpacing(), 10);
    EXPECT_TRUE(f.bar->passInsideTouches());
    EXPECT_FALSE(f.bar->titleItem() || f.bar->leftItem() || f.bar->rightItem());
    // Only the effects view and, above it, the separator.
    EXPECT_EQ(f.bar->subviews(),
              (std::vector<std::shared_ptr<View>>{f.bar->effectsView(), f.bar->separator()}));
    expectFrame(*f.bar->effectsView(), Rect::make(0, 0, 390, 84), "effects view");
    // One point high along the bottom edge: 84 - 1 = 83.
    expectFrame(*f.bar->separator(), Rect::make(0, 83, 390, 1), "separator");
}

// An empty size means that the bar gets no such item, and an empty frame means that nothing is
// checked. A frame may only be given together with its size, because the test dereferences the
// item to read its view.
struct LayoutCase {
    std::string name;
    ui::EdgeInsets insets;
    double spacing;
    std::optional<Size> title;
    std::optional<Size> left;
    std::optional<Size> right;
    std::optional<Rect> titleFrame;
    std::optional<Rect> leftFrame;
    std::optional<Rect> rightFrame;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class NavigationBarLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(NavigationBarLayoutTable, PlacesItemsInTheBandBetweenTheInsets) {
    const auto& c = GetParam();
    Fixture f;
    f.bar->setContentInsets(c.insets);
    f.bar->setMinimumItemSpacing(c.spacing);
    // A missing size becomes a null item, so the setters are called with null as well.
    const auto make = [](const std::optional<Size>& size) {
        return size ? sizedItem(size->width, size->height) : nullptr;
    };
    const auto title = make(c.title), left = make(c.left), right = make(c.right);
    // Items may come in any order.
    f.bar->setRightItem(right);
    f.bar->setTitleItem(title);
    f.bar->setLeftItem(left);
    f.screen.layout();
    if (c.titleFrame) {
        expectFrame(*title->view(), *c.titleFrame, "title");
    }
    if (c.leftFrame) {
        expectFrame(*left->view(), *c.leftFrame, "left");
    }
    if (c.rightFrame) {
        expectFrame(*right->view(), *c.rightFrame, "right");
    }
}

// In the order top, left, bottom, right.
const ui::EdgeInsets plain{0, 20, 0, 20};

// With no top or bottom inset a 20 high title sits at (84 - 20) / 2 = 32, and a 100 wide one at
// (390 - 100) / 2 = 145. A 200 wide left item ends at 220, so with spacing 10 the title moves to
// 230. A 300 wide one leaves only 330 to 370, and the title shrinks to 40. The title is centred on
// the bar, not between the insets: with insets 50 and 60 it stays at 145. Without a title, 300
// wide side items simply overlap.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationBarLayoutTable,
    ::testing::Values(
        LayoutCase{
            "title alone is centred", plain, 10, Size{100, 20}, {}, {}, Rect::make(145, 32, 100, 20), {}, {}},
        LayoutCase{"side items sit at the insets", plain, 10, Size{100, 20}, Size{44, 44}, Size{30, 30},
                   Rect::make(145, 32, 100, 20), Rect::make(20, 20, 44, 44), Rect::make(340, 27, 30, 30)},
        // Centred 3 points below the middle, never taller than 84 − 14.
        LayoutCase{"top and bottom insets move the band",
                   {10, 20, 4, 20},
                   10,
                   Size{100, 20},
                   Size{44, 100},
                   Size{30, 30},
                   Rect::make(145, 35, 100, 20),
                   Rect::make(20, 10, 44, 70),
                   Rect::make(340, 30, 30, 30)},
        LayoutCase{"wide left item pushes the title off centre",
                   plain,
                   10,
                   Size{100, 20},
                   Size{200, 40},
                   {},
                   Rect::make(230, 32, 100, 20),
                   Rect::make(20, 22, 200, 40),
                   {}},
        LayoutCase{"wide right item pushes the title the other way",
                   plain,
                   10,
                   Size{100, 20},
                   {},
                   Size{200, 40},
                   Rect::make(60, 32, 100, 20),
                   {},
                   Rect::make(170, 22, 200, 40)},
        LayoutCase{"without room the title is squeezed, not the item",
                   plain,
                   10,
                   Size{100, 20},
                   Size{300, 40},
                   {},
                   Rect::make(330, 32, 40, 20),
                   Rect::make(20, 22, 300, 40),
                   {}},
        LayoutCase{"larger spacing keeps the title further away",
                   plain,
                   30,
                   Size{100, 20},
                   Size{200, 40},
                   {},
                   Rect::make(250, 32, 100, 20),
                   Rect::make(20, 22, 200, 40),
                   {}},
        LayoutCase{"wider insets narrow the band",
                   {0, 50, 0, 60},
                   10,
                   Size{100, 20},
                   Size{44, 44},
                   Size{44, 44},
                   Rect::make(145, 32, 100, 20),
                   Rect::make(50, 20, 44, 44),
                   Rect::make(286, 20, 44, 44)},
        LayoutCase{"without a title the side items are both laid out",
                   plain,
                   10,
                   {},
                   Size{100, 40},
                   Size{100, 40},
                   {},
                   Rect::make(20, 22, 100, 40),
                   Rect::make(270, 22, 100, 40)},
        LayoutCase{"without a title nothing keeps wide side items apart",
                   plain,
                   10,
                   {},
                   Size{300, 40},
                   Size{300, 40},
                   {},
                   Rect::make(20, 22, 300, 40),
                   Rect::make(70, 22, 300, 40)}));

TEST(NavigationBarTests, ReplacingAnItemTakesTheOldViewOutAndLaysOutAgain) {
    Fixture f;
    const auto title = sizedItem(100, 20), left = sizedItem(200, 40), other = sizedItem(50, 50);
    f.bar->setTitleItem(title);
    f.bar->setLeftItem(left);
    f.screen.layout();
    // The left inset, the item and the spacing add up to 20 + 200 + 10 = 230, past the centred
    // 145.
    expectFrame(*title->view(), Rect::make(230, 32, 100, 20), "pushed by the left item");

    // The same item again: out and back in, with fresh constraints only.
    f.bar->setLeftItem(left);
    EXPECT_EQ(left->view()->superview(), f.bar.get());
    // Setting an item adds its view again as the last subview, even when it was there before.
    EXPECT_EQ(f.bar->subviews().back(), left->view());
    // Constraints from the first time must be gone; if they piled up, the count would be eight.
    EXPECT_EQ(left->view()->constraints().size(), 4u);

    f.bar->setLeftItem(other);
    EXPECT_EQ(left->view()->superview(), nullptr);
    // The old view leaves without constraints, so nothing from this bar affects it wherever it
    // goes next.
    EXPECT_TRUE(left->view()->constraints().empty());
    f.screen.layout();
    // The new item ends at 20 + 50 = 70, far enough from 145 for the title to return to the
    // centre.
    expectFrame(*title->view(), Rect::make(145, 32, 100, 20), "back in the centre");
    expectFrame(*other->view(), Rect::make(20, 17, 50, 50), "the new left item");

    // Null empties the slot, and the remaining items must still lay out.
    f.bar->setLeftItem(nullptr);
    EXPECT_EQ(other->view()->superview(), nullptr);
    EXPECT_FALSE(f.bar->leftItem());
    f.screen.layout();
    expectFrame(*title->view(), Rect::make(145, 32, 100, 20), "still centred");
}

TEST(NavigationBarTests, ItemsWithoutAnOwnTintFollowTheBars) {
    Fixture f;
    const Color navy = Color::rgb255(0, 12, 36), red{1, 0, 0, 1}, green{0, 1, 0, 1};
    auto follower = sizedItem(10, 10);
    auto owner = std::make_shared<NavigationBarViewItem>(std::make_shared<View>());
    // Set before the item joins the bar, so the very first tint pass must already leave it alone.
    owner->setTintColor(red);
    auto label = std::make_shared<NavigationBarLabelItem>(std::nullopt, green, ui::Font::system(17));
    f.bar->setLeftItem(follower);
    f.bar->setRightItem(owner);
    f.bar->setTitleItem(label);
    // Joining the bar is enough to receive its black tint; no screen layout has run yet.
    EXPECT_EQ(follower->view()->ownTintColor(), Color::black());

    f.bar->setTintColor(navy);
    EXPECT_EQ(follower->view()->ownTintColor(), navy);
    EXPECT_EQ(owner->view()->ownTintColor(), red);
    // A label made with a colour keeps it as its own.
    EXPECT_EQ(label->label()->textColor(), green);
    // The bar's tint is shown on the view without being stored in the item. Otherwise the item
    // would count as having its own colour and stop following the bar.
    EXPECT_EQ(follower->tintColor(), std::nullopt);

    // Losing its own colour leaves the item to the next tint pass, even with the same tint.
    owner->setTintColor(std::nullopt);
    EXPECT_EQ(owner->view()->ownTintColor(), std::nullopt);
    // The bar already has this tint, yet setting it must still run a pass, or the owner would stay
    // without a colour.
    f.bar->setTintColor(navy);
    EXPECT_EQ(owner->view()->ownTintColor(), navy);

    // A layout is a tint pass too; a disabled label is never recoloured by it.
    label->setTintColor(std::nullopt);
    label->setState(NavigationItemState::disabled);
    // This setter triggers a tint pass while the label is disabled, so the grey has to survive it.
    f.bar->setContentInsets({0, 10, 0, 10});
    EXPECT_EQ(label->label()->textColor(), Color::darkGray());
    label->setState(NavigationItemState::enabled);
    // Enabling shows the default black, not the bar's navy: the label does not keep a tint it was
    // offered while disabled. The next setter brings the navy in.
    EXPECT_EQ(label->label()->textColor(), Color::black());
    f.bar->setMinimumItemSpacing(12);
    EXPECT_EQ(label->label()->textColor(), navy);
}

TEST(NavigationBarTests, TitleColourSetsTheTitlesOwnTintAndLaysOutAgain) {
    Fixture f;
    const Color red{1, 0, 0, 1};
    auto follower = sizedItem(10, 10);
    f.bar->setLeftItem(follower);

    // Without a title only the layout (and its tint pass) happens.
    follower->view()->setTintColor(red);
    // With no title there is nowhere to keep the colour, so titleColor stays empty afterwards and
    // no title item is created.
    f.bar->setTitleColor(Color::whiteColor());
    EXPECT_EQ(f.bar->titleColor(), std::nullopt);
    EXPECT_FALSE(f.bar->titleItem());
    // The red was put straight on the view, behind the item's back. Finding the bar's black there
    // shows that the tint pass ran.
    EXPECT_EQ(follower->view()->ownTintColor(), Color::black());

    auto title = std::make_shared<NavigationBarLabelItem>("Settings", Color::black(), ui::Font::system(17));
    f.bar->setTitleItem(title);
    // The title was made with black as its own colour, and this replaces it. An own colour stops
    // the bar's tint, but not a title colour.
    f.bar->setTitleColor(red);
    EXPECT_EQ(f.bar->titleColor(), red);
    EXPECT_EQ(title->tintColor(), red);
    EXPECT_EQ(title->label()->textColor(), red);
    EXPECT_EQ(title->view()->superview(), f.bar.get());
}

TEST(NavigationBarTests, BackgroundIsAColourOrABlurNeverBoth) {
    Fixture f;
    f.bar->setBackground(ui::BlurEffectStyle::light);
    EXPECT_EQ(f.bar->effectsView()->effect(), ui::BlurEffectStyle::light);
    // A blur replaces any colour, so the background turns clear; setting a colour below removes
    // the blur in turn.
    EXPECT_EQ(f.bar->backgroundColor(), Color::clear());

    const Color sky{0.5, 0.7, 1, 1};
    f.bar->setBackground(sky);
    EXPECT_EQ(f.bar->effectsView()->effect(), std::nullopt);
    EXPECT_EQ(f.bar->backgroundColor(), sky);

    f.bar->setSeparatorColor(Color::black());
    EXPECT_EQ(f.bar->separator()->backgroundColor(), Color::black());
    // The separator gets its place from the layout, so this has to come before the rendering.
    f.screen.layout();
    f.screen.render();
    // The separator covers y from 83 to 84, so 83.5 hits its middle, while y = 40 shows the plain
    // background.
    EXPECT_TRUE(ui::testing::near(f.screen.pixel({200, 83.5}), Color::black()));
    EXPECT_TRUE(ui::testing::near(f.screen.pixel({200, 40}), sky));
}

struct HitCase {
    std::string name;
    bool passInsideTouches;
    bool buttonHasTarget;
    // In window coordinates, with the bar starting at y = 100: (40, 125) lies at (40, 25) within
    // the bar.
    Point point;
    // "button", "bar", "label" or "beneath".
    std::string expected;
};

void PrintTo(const HitCase& c, std::ostream* out) {
    *out << c.name;
}

class NavigationBarHitTable : public ::testing::TestWithParam<HitCase> {};

// Only there to be registered, since a button without a target takes no touches. Nothing is tapped
// here, so nothing is counted.
struct Target {
    void tapped() {}
};

TEST_P(NavigationBarHitTable, TouchesThatMissEveryItemPassThroughWhenAsked) {
    const auto& c = GetParam();
    ui::testing::TestScreen screen;
    // Lies behind the bar and reaches beyond it above and below, so a touch that the bar lets go
    // has something to land on.
    auto beneath = std::make_shared<View>(Rect::make(0, 0, 390, 844));
    auto bar = std::make_shared<NavigationBar>(Rect::make(0, 100, 390, 50));
    screen.window().addSubview(beneath);
    screen.window().addSubview(bar);
    bar->setPassInsideTouches(c.passInsideTouches);
    auto target = std::make_shared<Target>();
    // A 44 × 44 button at (20, 3) of the bar, whose tap area reaches 20 points further.
    auto button = std::make_shared<NavigationBarButtonItem>(ui::ButtonType::custom);
    // The button has neither title nor image, so the insets alone make its size: 22 + 22 = 44 each
    // way.
    button->button()->setContentEdgeInsets({22, 22, 22, 22});
    button->button()->sizeToFit();
    if (c.buttonHasTarget) {
        button->addTarget(target, &Target::tapped);
    }
    bar->setLeftItem(button);
    auto label = std::make_shared<NavigationBarLabelItem>("Title", Color::black(), ui::Font::system(17));
    // The label must accept interaction to be found by the hit test as an item of its own.
    label->label()->setUserInteractionEnabled(true);
    bar->setTitleItem(label);
    screen.layout();
    // The points in the table are chosen for exactly this frame, where 3 is (50 - 44) / 2. If it
    // were different the results would mean nothing, so the case stops here.
    ASSERT_EQ(button->view()->frame(), Rect::make(20, 3, 44, 44));

    const auto hit = screen.window().hitTest(c.point, nullptr);
    // No case expects this word, so a hit on an unforeseen view, or on none, fails.
    std::string found = "other";
    // The items are compared before the check for descendants, because their views are inside the
    // bar too and would otherwise be reported as "bar".
    if (hit == button->view()) {
        found = "button";
    } else if (hit == label->view()) {
        found = "label";
    } else if (hit && hit->isDescendantOf(bar.get())) {
        // The bar itself or its background.
        found = "bar";
    } else if (hit == beneath) {
        found = "beneath";
    }
    EXPECT_EQ(found, c.expected);
}

// In the window the button covers x 20 to 64 and y 103 to 147, and its tap area reaches 20
// further, to x 84 and y 83 to 167. So (80, 110) belongs to the button, while (40, 95) and (40,
// 160) are within the tap area but outside the bar's 100 to 150 and go to the view beneath. The
// last case shows that passing through applies only to touches that miss every item: over a button
// without a target the bar keeps the touch.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationBarHitTable,
    ::testing::Values(
        HitCase{"a miss passes through", true, true, {300, 125}, "beneath"},
        HitCase{"an item takes its touch", true, true, {40, 125}, "button"},
        HitCase{"the enlarged tap area counts inside the bar", true, true, {80, 110}, "button"},
        HitCase{"the title takes its touch", true, true, {195, 125}, "label"},
        HitCase{"outside the bar even inside the tap area", true, true, {40, 160}, "beneath"},
        HitCase{"outside the bar above it", true, true, {40, 95}, "beneath"},
        HitCase{"a swallowing bar takes a miss", false, true, {300, 125}, "bar"},
        HitCase{"a swallowing bar still lets items take theirs", false, true, {40, 125}, "button"},
        HitCase{"a swallowing bar ends at its bounds", false, true, {40, 160}, "beneath"},
        HitCase{"a button without a target is still the bar's", true, false, {40, 125}, "bar"}));

} // namespace
} // namespace pellwyn
