/*
 * Checks the helpers that move a view into a parent and tie it there with constraints, and the one
 * that adds several subviews at once. The main test is a table: each row builds its anchoring from
 * live views, the view is anchored and the screen laid out, and the resulting frame is compared
 * with hand-computed numbers. Constraint counts are checked beside the frames, because a surplus
 * constraint could agree with the others and leave the frame unchanged.
 */
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewExtensions.hpp"

#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <string>

namespace pellwyn {
namespace {

using ui::Rect;
using ui::View;

// Compares with a small tolerance, since solved layout values may carry rounding errors.
void expectFrame(const View& view, const Rect& expected, const std::string& what) {
    const Rect f = view.frame();
    EXPECT_NEAR(f.minX(), expected.minX(), 1e-6) << what;
    EXPECT_NEAR(f.minY(), expected.minY(), 1e-6) << what;
    EXPECT_NEAR(f.width(), expected.width(), 1e-6) << what;
    EXPECT_NEAR(f.height(), expected.height(), 1e-6) << what;
}

TEST(ViewExtensionsTests, AnchorMakesOneConstraintPerGivenFieldAndMovesEdgesInwards) {
    struct Case {
        std::string name;
        // A function rather than a ready value, because the anchors belong to views that are only
        // created inside the loop.
        std::function<Anchoring(View& parent, View& sibling)> anchoring;
        std::size_t constraints;
        Rect frame;
    };
    const Case cases[] = {
        {"height constant only",
         [](View& p, View&) {
             // Two edges and two constant sizes make four constraints, and with no margins or
             // insets the view sits at the origin.
             return Anchoring{
                 .top = p.anchors().top, .left = p.anchors().left, .widthConstant = 10, .heightConstant = 30};
         },
         4, Rect::make(0, 0, 10, 30)},
        {"edges with margins and insets",
         [](View& p, View&) {
             // Margins and insets add up for each edge, in the order top, left, bottom, right:
             // 1+10=11, 2+20=22, 3+30=33 and 4+40=44. All of them push inwards, so the frame is
             // 234 by 156 at (22, 11).
             return Anchoring{.top = p.anchors().top,
                              .bottom = p.anchors().bottom,
                              .left = p.anchors().left,
                              .right = p.anchors().right,
                              .margins = {1, 2, 3, 4},
                              .insets = {10, 20, 30, 40}};
         },
         4, Rect::make(22, 11, 300 - 22 - 44, 200 - 11 - 33)},
        {"sizes from another view, centred",
         [](View& p, View& s) {
             // The sibling is 50 by 20, so centring in 300 by 200 gives x = (300-50)/2 = 125 and y
             // = (200-20)/2 = 90.
             return Anchoring{.width = s.anchors().width,
                              .height = s.anchors().height,
                              .centerX = p.anchors().centerX,
                              .centerY = p.anchors().centerY};
         },
         4, Rect::make(125, 90, 50, 20)},
        {"bottom right corner",
         [](View& p, View&) {
             // The insets of 5 pull the view back from the far edges: x = 300-5-30 = 265 and y =
             // 200-5-40 = 155.
             return Anchoring{.bottom = p.anchors().bottom,
                              .right = p.anchors().right,
                              .widthConstant = 30,
                              .heightConstant = 40,
                              .insets = {0, 0, 5, 5}};
         },
         4, Rect::make(265, 155, 30, 40)},
    };
    for (const auto& c : cases) {
        ui::testing::TestScreen screen;
        auto parent = std::make_shared<View>(Rect::make(0, 0, 300, 200));
        auto sibling = std::make_shared<View>(Rect::make(0, 0, 50, 20));
        auto elsewhere = std::make_shared<View>();
        screen.window().addSubview(parent);
        parent->addSubview(sibling);
        // This starting frame matches no expected one, so a frame left untouched would fail.
        auto view = std::make_shared<View>(Rect::make(7, 7, 7, 7));
        // The view begins under another parent, so anchoring has to move it and not merely add it.
        elsewhere->addSubview(view);

        anchor(view, *parent, c.anchoring(*parent, *sibling));
        screen.layout();

        EXPECT_EQ(view->superview(), parent.get()) << c.name;
        EXPECT_TRUE(elsewhere->subviews().empty()) << c.name;
        EXPECT_FALSE(view->translatesAutoresizingMaskIntoConstraints()) << c.name;
        EXPECT_EQ(view->constraints().size(), c.constraints) << c.name;
        expectFrame(*view, c.frame, c.name);
    }
}

TEST(ViewExtensionsTests, AnchorWithOnlyAHeightConstantAddsExactlyOneConstraint) {
    auto parent = std::make_shared<View>(Rect::make(0, 0, 100, 100));
    auto view = std::make_shared<View>();
    anchor(view, *parent, {.heightConstant = 12});
    // Fields left unset must add nothing; the assertion also protects the front() calls below.
    ASSERT_EQ(view->constraints().size(), 1u);
    EXPECT_TRUE(view->constraints().front()->isActive());
    EXPECT_EQ(view->constraints().front()->constant(), 12);
}

TEST(ViewExtensionsTests, AnchoringAgainReplacesTheConstraintsToTheOldSuperview) {
    ui::testing::TestScreen screen;
    auto first = std::make_shared<View>(Rect::make(0, 0, 100, 100));
    auto second = std::make_shared<View>(Rect::make(0, 0, 60, 40));
    screen.window().addSubview(first);
    screen.window().addSubview(second);
    auto view = std::make_shared<View>();
    pinToEdges(view, *first);
    pinToEdges(view, *second, {5, 5, 5, 5});
    screen.layout();
    EXPECT_EQ(view->superview(), second.get());
    // Four and not eight: the constraints to the first parent must be gone, or they would conflict
    // with the new ones.
    EXPECT_EQ(view->constraints().size(), 4u);
    // Insets of 5 on every side reduce 60 by 40 to 50 by 30.
    expectFrame(*view, Rect::make(5, 5, 50, 30), "pinned to the second");
}

TEST(ViewExtensionsTests, AddSubviewsKeepsTheListOrder) {
    auto parent = std::make_shared<View>();
    auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>();
    // b is already a child when the list is added, so it has to move behind a and must not appear
    // twice.
    parent->addSubview(b);
    addSubviews(*parent, {a, b, c});
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{a, b, c}));
}

} // namespace
} // namespace pellwyn
