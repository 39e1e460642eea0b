/*
 * Checks constraint layout by building small view trees on a test screen, running a layout pass
 * and comparing the resulting frames with numbers worked out by hand. Constraints are written as
 * expressions over anchors, switched on by activation, and show up in the frames after a layout,
 * so a test builds the tree first, then activates, lays out and compares. Further cases change a
 * frame, a text or a constraint and lay out again, to see that old results are not kept. The later
 * tests cover conflicts, constraints remade during layout, and views that leave the tree while
 * constraints still name them.
 */
#include "Platform/UI/Label.hpp"
#include "Platform/UI/LayoutConstraint.hpp"
#include "Platform/UI/View.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ui {
namespace {

using testing::TestScreen;

// The flag is turned off so that the view's own frame does not take part in layout as constraints;
// its place then has to come from the constraints the test activates. The parent must already
// exist, because the view is added to it here, before its anchors are related to anything else in
// the tree.
std::shared_ptr<View> autoLayoutView(View& parent) {
    auto view = std::make_shared<View>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent.addSubview(view);
    return view;
}

// A frame is given in the superview's coordinates, so expected values are relative to the parent
// and not to the window. The small tolerance absorbs rounding in the computed doubles.
void expectFrame(const View& view, Rect expected) {
    const Rect f = view.frame();
    EXPECT_NEAR(f.minX(), expected.minX(), 1e-6);
    EXPECT_NEAR(f.minY(), expected.minY(), 1e-6);
    EXPECT_NEAR(f.width(), expected.width(), 1e-6);
    EXPECT_NEAR(f.height(), expected.height(), 1e-6);
}

// The largest rectangle of a ratio inside a container, centred: the size wants the container's at
// priority 500, may not exceed it, keeps the ratio, and is centred.
struct AspectCase {
    std::string name;
    Size container;
    double ratio;
    // In the container's coordinates. For a 350 by 350 container and ratio 5/7, the height can
    // reach 350, the width is then 250, and centring leaves (350 - 250) / 2 = 50 on the left.
    Rect expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `AspectCase`. Without it a failing case would be printed as raw bytes.
void PrintTo(const AspectCase& c, std::ostream* out) {
    *out << c.name;
}

class AspectFitTable : public ::testing::TestWithParam<AspectCase> {};

TEST_P(AspectFitTable, GivesTheLargestCentredRectangleOfTheRatio) {
    const auto& c = GetParam();
    TestScreen screen;
    // The container is moved off the window's origin on purpose of the check: its 10 and 20 must
    // not appear in the board's frame, which is relative to the container.
    auto container = std::make_shared<View>(Rect{{10, 20}, c.container});
    screen.window().addSubview(container);
    auto board = autoLayoutView(*container);
    auto a = board->anchors(), box = container->anchors();
    // The two equalities at 500 pull the board outwards and the required limits stop it. With a
    // 300 by 600 container and ratio 2, a height of 600 would need a width of 1200, so the width
    // stops at 300 and the height follows at 150. Without the equalities any smaller rectangle of
    // the ratio would satisfy the rest.
    LayoutConstraint::activate({(a.width == box.width)->withPriority(500),
                                (a.height == box.height)->withPriority(500), a.width <= box.width,
                                a.height <= box.height, a.width == a.height * c.ratio,
                                a.centerX == box.centerX, a.centerY == box.centerY});
    screen.layout();
    expectFrame(*board, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AspectFitTable,
    ::testing::Values(AspectCase{"tallBoardInASquare", {350, 350}, 5.0 / 7.0, Rect::make(50, 0, 250, 350)},
                      AspectCase{"wideBoardInATallArea", {300, 600}, 2.0, Rect::make(0, 225, 300, 150)},
                      AspectCase{"squareInASquare", {200, 200}, 1.0, Rect::make(0, 0, 200, 200)},
                      AspectCase{"tallBoardInAWideArea", {400, 200}, 0.5, Rect::make(150, 0, 100, 200)}),
    [](const ::testing::TestParamInfo<AspectCase>& info) { return info.param.name; });

// Each expected number follows from the 300 by 400 parent: width 300 * 0.5 + 10 = 160, left edge
// at the centre, 150, and bottom edge 400 - 20 = 380. The bottom edge is compared instead of the
// top because the top also depends on how the height conflict is settled.
TEST(ConstraintLayoutTest, MultipliersConstantsAndInequalities) {
    TestScreen screen;
    auto parent = std::make_shared<View>(Rect::make(0, 0, 300, 400));
    screen.window().addSubview(parent);
    auto child = autoLayoutView(*parent);
    auto c = child->anchors(), p = parent->anchors();
    LayoutConstraint::activate({c.width == p.width * 0.5 + 10, c.height >= 100, c.height <= p.height / 8,
                                c.left == p.centerX, c.bottom == p.bottom - 20});
    screen.layout();
    // height: at least 100 and at most 50 cannot both hold: the later required one is left out.
    EXPECT_NEAR(child->frame().width(), 160, 1e-6);
    EXPECT_NEAR(child->frame().minX(), 150, 1e-6);
    EXPECT_NEAR(child->frame().maxY(), 380, 1e-6);
}

// Three optional widths compete, listed out of priority order so that neither the first nor the
// last one in the list is the right answer; 750 wins with 200.
TEST(ConstraintLayoutTest, HigherPrioritiesWinAndRequiredAlwaysHolds) {
    TestScreen screen;
    auto parent = std::make_shared<View>(Rect::make(0, 0, 300, 300));
    screen.window().addSubview(parent);
    auto child = autoLayoutView(*parent);
    auto c = child->anchors(), p = parent->anchors();
    LayoutConstraint::activate({c.left == p.left, c.top == p.top, c.height == 10,
                                (c.width == 100)->withPriority(250), (c.width == 200)->withPriority(750),
                                (c.width == 150)->withPriority(500)});
    screen.layout();
    EXPECT_NEAR(child->frame().width(), 200, 1e-6);
    // The limit is made without a priority and so is required. It beats the 750 wish for 200, yet
    // that wish still pulls the width up to the limit, giving 120 and not the 100 asked for at
    // 250.
    auto cap = c.width <= 120;
    cap->setActive(true);
    screen.layout();
    EXPECT_NEAR(child->frame().width(), 120, 1e-6);
    // Taking the limit away must bring back 200, which shows that the optional constraints were
    // kept and not dropped when they could not be met.
    cap->setActive(false);
    screen.layout();
    EXPECT_NEAR(child->frame().width(), 200, 1e-6);
}

TEST(ConstraintLayoutTest, SafeAreaAnchorsKeepClearOfTheUnsafeEdges) {
    TestScreen screen;
    auto bar = autoLayoutView(screen.window());
    auto content = autoLayoutView(screen.window());
    auto w = screen.window().anchors(), safe = screen.window().safeArea();
    auto b = bar->anchors(), c = content->anchors();
    // The safe area starts 47 points down, so the bar is 47 + 84 = 131 high while its top stays at
    // the window's edge. The content begins where the bar ends, runs to 34 above the bottom of the
    // 844-point window, and is 390 - 20 - 20 = 350 wide.
    LayoutConstraint::activate({b.top == w.top, b.left == w.left, b.right == w.right,
                                b.height == safe.top + 84, c.top == b.bottom, c.left == safe.left + 20,
                                c.right == safe.right - 20, c.bottom == safe.bottom});
    screen.layout();
    expectFrame(*bar, Rect::make(0, 0, 390, 131));
    expectFrame(*content, Rect::make(20, 131, 350, 844 - 34 - 131));

    // A view placed by constraints asks its own safe area: the part of it under the unsafe edges.
    auto inner = autoLayoutView(*content);
    // The content already lies clear of both unsafe edges, so its own safe area is its whole
    // height. Applying the window's 47 and 34 again would make `inner` too short.
    auto i = inner->anchors(), cs = content->safeArea();
    LayoutConstraint::activate({i.top == cs.top, i.bottom == cs.bottom, i.left == cs.left, i.width == 10});
    screen.layout();
    expectFrame(*inner, Rect::make(0, 0, 10, 844 - 34 - 131));
}

TEST(ConstraintLayoutTest, IntrinsicSizesHugAndResistCompression) {
    TestScreen screen;
    auto row = std::make_shared<View>(Rect::make(0, 0, 200, 40));
    screen.window().addSubview(row);
    auto title = std::make_shared<Label>("A long title that will not fit");
    auto side = std::make_shared<Label>("Side");
    for (const auto& label : {title, side}) {
        label->setTranslatesAutoresizingMaskIntoConstraints(false);
        row->addSubview(label);
    }
    // Lowered in the horizontal axis alone, so the title gives way in width while its height still
    // equals the intrinsic one, as checked below.
    title->setContentCompressionResistancePriority(250, LayoutAxis::horizontal);
    auto t = title->anchors(), s = side->anchors(), r = row->anchors();
    // The row's right edge is an upper limit, not an equality. A long title pushes the side label
    // against it at 200; with a short title the space to its right may stay empty, and neither
    // label has to stretch.
    LayoutConstraint::activate({t.left == r.left, s.left == t.right + 10, s.right <= r.right,
                                t.centerY == r.centerY, s.centerY == r.centerY});
    screen.layout();
    // The side label keeps its own width; the title, resisting less, is squeezed into what is left.
    EXPECT_NEAR(side->frame().width(), side->intrinsicContentSize().width, 1e-6);
    EXPECT_NEAR(side->frame().maxX(), 200, 1e-6);
    EXPECT_NEAR(title->frame().width(), 200 - 10 - side->intrinsicContentSize().width, 1e-6);
    EXPECT_NEAR(title->frame().height(), title->intrinsicContentSize().height, 1e-6);

    // Shorter text: hugging keeps both at their own widths.
    title->setText("Hi");
    // The new text changes the intrinsic size without any constraint being touched, so this pass
    // must measure the title again.
    screen.layout();
    EXPECT_NEAR(title->frame().width(), title->intrinsicContentSize().width, 1e-6);
    EXPECT_NEAR(side->frame().minX(), title->frame().maxX() + 10, 1e-6);
}

TEST(ConstraintLayoutTest, FramePositionedChildrenInsideConstraintPositionedParents) {
    TestScreen screen;
    auto parent = autoLayoutView(screen.window());
    auto w = screen.window().anchors();
    auto p = parent->anchors();
    LayoutConstraint::activate(
        {p.left == w.left + 30, p.top == w.top + 100, p.width == 200, p.height == 100});
    // A child placed by frame keeps its frame inside the parent that constraints place.
    auto framed = std::make_shared<View>(Rect::make(5, 5, 50, 20));
    parent->addSubview(framed);
    // A sibling placed by constraints can lean on the framed child.
    auto follower = autoLayoutView(*parent);
    // `framed` keeps its default flag, yet its anchors can be used like those of any other view.
    // The follower's left edge is 5 + 50 + 4 = 59, and its top and height are copied from the
    // frame.
    auto f = follower->anchors(), fr = framed->anchors();
    LayoutConstraint::activate(
        {f.left == fr.right + 4, f.top == fr.top, f.width == 30, f.height == fr.height});
    screen.layout();
    expectFrame(*parent, Rect::make(30, 100, 200, 100));
    expectFrame(*framed, Rect::make(5, 5, 50, 20));
    expectFrame(*follower, Rect::make(59, 5, 30, 20));

    // Moving the framed view by hand must reach the views that lean on it: the follower goes to 10
    // + 60 + 4 = 74, with top 40 and height 10.
    framed->setFrame(Rect::make(10, 40, 60, 10));
    screen.layout();
    expectFrame(*follower, Rect::make(74, 40, 30, 10));
}

// Two views placed by frames side by side in the window, and a marker placed by constraints in the right one.
struct Branches {
    // The body runs after all the members below have been initialised, so the screen and both
    // framed views are ready here. `marker` starts out null and is filled last, since it needs
    // `right` as its parent.
    Branches() {
        screen.window().addSubview(left);
        screen.window().addSubview(right);
        marker = autoLayoutView(*right);
    }
    TestScreen screen;
    std::shared_ptr<View> left = std::make_shared<View>(Rect::make(0, 100, 100, 60));
    std::shared_ptr<View> right = std::make_shared<View>(Rect::make(200, 300, 100, 100));
    std::shared_ptr<View> marker;
};

TEST(ConstraintLayoutTest, ViewsInDifferentBranchesMeetAtTheirCommonAncestor) {
    Branches b;
    auto m = b.marker->anchors(), l = b.left->anchors();
    // `left` is not an ancestor of the marker, so its edges must be converted through the window.
    // Its bottom is 100 + 60 = 160 there, and 160 - 300 = -140 seen from `right`; negative
    // positions are valid.
    LayoutConstraint::activate({m.left == l.left, m.top == l.bottom, m.width == 10, m.height == 10});
    b.screen.layout();
    // In `right`'s coordinates: left's left edge is at -200, its bottom at -140.
    expectFrame(*b.marker, Rect::make(-200, -140, 10, 10));
}

TEST(ConstraintLayoutTest, CentresSizesAndZeroMultipliersReadAcrossBranchesAndSafeAreas) {
    Branches b;
    auto& screen = b.screen;
    auto& marker = b.marker;
    auto centred = autoLayoutView(screen.window());
    auto m = marker->anchors(), l = b.left->anchors(), c = centred->anchors();
    auto safe = screen.window().safeArea();
    // A multiplier of 0 leaves just the constant, so the height is 60 * 0 + 7 = 7. The width is
    // 100 * 0.5 = 50, which puts the left edge at -150 - 25 = -175 and the top at -140 - 3.5 =
    // -143.5.
    LayoutConstraint::activate({m.width == l.width * 0.5, m.height == l.height * 0 + 7,
                                m.centerX == l.centerX, m.centerY == l.bottom, c.width == 20, c.height == 30,
                                c.centerX == safe.centerX, c.centerY == safe.centerY});
    screen.layout();
    // In `right`'s coordinates: left's centre is at -150, its bottom at -140.
    expectFrame(*marker, Rect::make(-175, -143.5, 50, 7));
    // The safe area is 47 points in from the top and 34 from the bottom.
    expectFrame(*centred, Rect::make(185, 47 + (844 - 47 - 34) / 2.0 - 15, 20, 30));
}

TEST(ConstraintLayoutTest, AnUnsatisfiableRequiredConstraintIsReportedOnceAndLeftOut) {
    // Declared before the screen, so that it exists for every layout of the test and is destroyed
    // after the screen.
    platform::testing::CapturedReports reports;
    TestScreen screen;
    auto view = autoLayoutView(screen.window());
    auto v = view->anchors(), w = screen.window().anchors();
    LayoutConstraint::activate(
        {v.left == w.left, v.top == w.top, v.width == 100, v.height == 50, v.width == 300});
    screen.layout();
    // Marking both the view and the window forces a real second pass over the same conflict;
    // without it the second `layout()` could have nothing to do, and the count of one report would
    // prove little.
    view->setNeedsLayout();
    screen.window().setNeedsLayout();
    screen.layout();
    EXPECT_NEAR(view->frame().width(), 100, 1e-6);
    EXPECT_NEAR(view->frame().height(), 50, 1e-6);
    EXPECT_EQ(
        std::count_if(reports.begin(), reports.end(),
                      [](const auto& r) { return r.message.find("Unable to satisfy") != std::string::npos; }),
        1);
}

// Removes its constraints and makes identical ones on every layout pass, as bar screens do.
class RemakingView : public View {
public:
    int layouts = 0;
    std::shared_ptr<View> child;
    // The constraints of the latest pass, kept so that the next pass can deactivate exactly these.
    // It is empty on the first pass.
    std::vector<std::shared_ptr<LayoutConstraint>> made;

protected:
    // `child` must be set before the first layout, as it is dereferenced unchecked. The old set is
    // deactivated before `made` is overwritten; otherwise the old constraints would stay active
    // with no handle here, and one more set would pile up per pass.
    void layoutSubviews() override {
        ++layouts;
        LayoutConstraint::deactivate(made);
        auto c = child->anchors(), me = anchors();
        made = {c.top == me.top, c.left == me.left, c.right == me.right, c.height == me.height * 0.25};
        LayoutConstraint::activate(made);
    }
};

TEST(ConstraintLayoutTest, ReMadeIdenticalConstraintsDoNotLoopOrGrow) {
    TestScreen screen;
    auto view = std::make_shared<RemakingView>();
    view->setFrame(Rect::make(0, 0, 200, 400));
    view->child = autoLayoutView(*view);
    screen.window().addSubview(view);
    screen.layout();
    // Changing constraints during layout may ask for one more pass, but it has to settle there;
    // identical constraints must not keep requesting layouts.
    EXPECT_LE(view->layouts, 2);
    expectFrame(*view->child, Rect::make(0, 0, 200, 100));
    // The baseline for the idle frames: five refreshes with nothing changed must run
    // `layoutSubviews` no further and leave nothing to draw.
    const int afterFirst = view->layouts;
    for (int frame = 0; frame < 5; ++frame) {
        screen.advance(1.0 / 60);
        screen.render();
    }
    EXPECT_EQ(view->layouts, afterFirst);
    EXPECT_FALSE(screen.window().needsDisplay());

    // Settling must not mean being stuck: a real change of size still remakes the constraints, and
    // the child becomes 800 * 0.25 = 200 high.
    view->setFrame(Rect::make(0, 0, 200, 800));
    screen.layout();
    expectFrame(*view->child, Rect::make(0, 0, 200, 200));
}

TEST(ConstraintLayoutTest, RemovingAViewEndsTheConstraintsToTheOutside) {
    TestScreen screen;
    auto holder = std::make_shared<View>(Rect::make(0, 0, 100, 100));
    screen.window().addSubview(holder);
    auto inner = autoLayoutView(*holder);
    auto outside = autoLayoutView(screen.window());
    auto h = holder->anchors(), i = inner->anchors(), o = outside->anchors();
    // `auto` with braces makes a `std::initializer_list`, whose elements live as long as
    // `internal` itself, so the constraints can be both activated and looped over later.
    auto internal = {i.left == h.left, i.top == h.top, i.width == 10, i.height == 10};
    LayoutConstraint::activate(internal);
    // Ties a view outside `holder` to one inside it. Once `holder` leaves the window the two have
    // no common ancestor, so this one must end, while the constraints within `holder` stay active.
    auto crossing = o.left == i.right;
    crossing->setActive(true);
    holder->removeFromSuperview();
    EXPECT_FALSE(crossing->isActive());
    for (const auto& constraint : internal) {
        EXPECT_TRUE(constraint->isActive());
    }
    // Laid out on its own, the removed hierarchy still follows its inner constraints.
    holder->layoutIfNeeded();
    expectFrame(*inner, Rect::make(0, 0, 10, 10));
    screen.layout();
}

TEST(ConstraintLayoutTest, AViewThatGoesAwayTakesItsConstraintsWithIt) {
    TestScreen screen;
    auto survivor = autoLayoutView(screen.window());
    std::shared_ptr<LayoutConstraint> tie;
    {
        auto doomed = std::make_shared<View>(Rect::make(0, 0, 50, 50));
        screen.window().addSubview(doomed);
        auto s = survivor->anchors(), d = doomed->anchors();
        LayoutConstraint::activate({s.width == d.width, s.height == 10, s.left == d.left, s.top == d.top});
        // Taken while `doomed` is alive. The checks below rely on this entry being one that names
        // `doomed`; the handle keeps the constraint object itself alive after the view has gone.
        tie = survivor->constraints().front();
        screen.layout();
        EXPECT_NEAR(survivor->frame().width(), 50, 1e-6);
        doomed->removeFromSuperview();
    }
    EXPECT_FALSE(tie->isActive());
    // Of the four constraints just `s.height == 10` is left, as it names no other view.
    EXPECT_TRUE(survivor->constraints().size() == 1u);
    // Activating a constraint whose other view has gone must have no effect, and the layout that
    // follows must cope with what remains.
    tie->setActive(true);
    EXPECT_FALSE(tie->isActive());
    screen.layout();
}

} // namespace
} // namespace ui
