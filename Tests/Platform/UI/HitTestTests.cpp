/*
 * Checks which view a touch at a given point reaches, by building small view trees on a test
 * screen and asking its window. The table-driven test builds the same container with two
 * overlapping children for each case, lets the case alter that tree, then turns the view found
 * into a name and compares it. A separate test lays views that merely display something over a
 * plain view, and checks that touches pass through until interaction is switched on.
 */
#include "Platform/UI/ActivityIndicator.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/VectorAnimationView.hpp"
#include "Platform/UI/View.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace ui {
namespace {

using testing::TestScreen;

// A view whose tap area reaches beyond its bounds (negative insets grow it).
class WideTapView : public View {
public:
    using View::View;
    // Public and mutable so that a case can set it to zero and get the plain bounds back.
    EdgeInsets tapAreaInsets{-15, -15, -15, -15};
    // The point is in the view's own coordinates: with bounds of 100 by 100, each axis accepts
    // about -15 to 115.
    bool pointInside(Point point, const Event*) const override {
        return bounds().inset(tapAreaInsets).contains(point);
    }
};

struct HitCase {
    // Becomes part of the googletest name, so it must be unique in the table and hold just
    // letters, digits and underscores.
    std::string name;
    std::function<void(View& back, View& front)> setUp;
    Point point;
    // "back", "front", "container" or "none".
    std::string expected;
};

// Googletest finds this by argument-dependent lookup; without it a failure would print the struct
// as raw bytes.
void PrintTo(const HitCase& c, std::ostream* out) {
    *out << c.name;
}

class HitTestTable : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestTable, FindsTheRightView) {
    const auto& c = GetParam();
    TestScreen screen;
    auto container = std::make_shared<View>(Rect::make(0, 0, 300, 300));
    auto back = std::make_shared<View>(Rect::make(50, 50, 100, 100));
    auto front = std::make_shared<WideTapView>(Rect::make(100, 100, 100, 100));
    container->addSubview(back);
    container->addSubview(front);
    screen.window().addSubview(container);
    // Runs once the tree is complete, because some cases reach the container through
    // back.superview().
    c.setUp(*back, *front);

    const auto hit = screen.window().hitTest(c.point, nullptr);
    // Views are told apart by identity. A hit on a view not compared below, such as the child one
    // case adds, stays "none" and fails the comparison.
    std::string found = "none";
    if (hit.get() == back.get()) {
        found = "back";
    } else if (hit.get() == front.get()) {
        found = "front";
    } else if (hit.get() == container.get()) {
        found = "container";
    } else if (hit.get() == &screen.window()) {
        // With the container hidden, its whole subtree drops out and the window itself is the hit.
        found = "window";
    }
    EXPECT_EQ(found, c.expected);
}

const auto nothing = [](View&, View&) {};

// In window points, back covers 50 to 150 on both axes and front 100 to 200, or 85 to 215 with its
// tap area. So {190, 210} still belongs to front, while {190, 216} falls to the container. Scaled
// by 0.5 about its centre at 150, front's tap area shrinks to 117.5 to 182.5, which leaves {112,
// 120} to back. The alphas 0.005 and 0.02 lie on either side of the level at which a view starts
// to take touches.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestTable,
    ::testing::Values(HitCase{"frontWinsWhereTheyOverlap", nothing, {120, 120}, "front"},
                      HitCase{"backWhereOnlyItLies", nothing, {60, 60}, "back"},
                      HitCase{"broughtToFront",
                              [](View& back, View&) { back.superview()->bringSubviewToFront(&back); },
                              {120, 120},
                              "back"},
                      HitCase{"hiddenFrontLetsBackThrough",
                              [](View&, View& front) { front.setHidden(true); },
                              {120, 120},
                              "back"},
                      HitCase{"nearlyTransparentIsSkipped",
                              [](View&, View& front) { front.setAlpha(0.005); },
                              {120, 120},
                              "back"},
                      HitCase{"faintButVisibleIsHit",
                              [](View&, View& front) { front.setAlpha(0.02); },
                              {120, 120},
                              "front"},
                      HitCase{"noInteractionIsSkipped",
                              [](View&, View& front) { front.setUserInteractionEnabled(false); },
                              {120, 120},
                              "back"},
                      HitCase{"enlargedTapAreaBeyondTheFrame", nothing, {190, 210}, "front"},
                      HitCase{"justOutsideTheTapArea", nothing, {190, 216}, "container"},
                      HitCase{"tapAreaInsetsOfZero",
                              [](View&, View& front) { static_cast<WideTapView&>(front).tapAreaInsets = {}; },
                              {190, 205},
                              "container"},
                      HitCase{"transformedViewIsHitWhereItIsDrawn",
                              [](View&, View& front) { front.setTransform(AffineTransform::scale(0.5)); },
                              {112, 120},
                              "back"},
                      HitCase{"hiddenParentHidesChildren",
                              [](View& back, View&) { back.superview()->setHidden(true); },
                              {60, 60},
                              "window"},
                      HitCase{"childOutsideParentBoundsIsNotHit",
                              [](View& back, View&) {
                                  // In window points this child covers 250 to 300, so {260, 260}
                                  // is inside it but outside back, whose bounds cut the search
                                  // off.
                                  back.addSubview(std::make_shared<View>(Rect::make(200, 200, 50, 50)));
                              },
                              {260, 260},
                              "container"}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

// Pictures, texts and spinners laid over a control let its touches through unless told otherwise.
TEST(HitTestTest, ViewsThatOnlyShowTakeNoTouchesByDefault) {
    const std::vector<std::pair<const char*, std::function<std::shared_ptr<View>()>>> kinds = {
        {"image view", [] { return std::make_shared<ImageView>(); }},
        {"label", [] { return std::make_shared<Label>("3"); }},
        {"activity indicator", [] { return std::make_shared<ActivityIndicator>(); }},
        {"vector animation view", [] { return std::make_shared<VectorAnimationView>(); }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        TestScreen screen;
        auto below = std::make_shared<View>(Rect::make(0, 0, 200, 200));
        screen.window().addSubview(below);
        auto shown = make();
        shown->setFrame(Rect::make(50, 50, 100, 100));
        shown->setHidden(false); // a stopped spinner hides itself
        below->addSubview(shown);
        // The touch has to land on the view below, not merely miss the one on top.
        EXPECT_EQ(screen.window().hitTest({100, 100}, nullptr), below);
        // Same point and same tree: that the upper view is hit now shows its default setting let
        // the touch through, not its geometry.
        shown->setUserInteractionEnabled(true);
        EXPECT_EQ(screen.window().hitTest({100, 100}, nullptr), shown);
    }
}

} // namespace
} // namespace ui
