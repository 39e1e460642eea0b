/*
 * Checks how a stack view places its arranged views and derives its own size from theirs, and when
 * an activity indicator turns. Boxes with a known intrinsic size stand in for real content, so
 * each expected frame can be worked out by hand. Frames are read after a layout pass, while the
 * intrinsic size is asked for directly.
 */
#include "Platform/UI/ActivityIndicator.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/StackView.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

namespace ui {
namespace {

using testing::TestScreen;

// A view with a fixed own size.
class Box : public View {
public:
    explicit Box(Size size) : size_(size) {}
    Size intrinsicContentSize() const override { return size_; }
    void resize(Size size) {
        size_ = size;
        // The new size is stored first, so a stack that asks again after this call reads the new
        // value.
        invalidateIntrinsicContentSize();
    }

private:
    Size size_;
};

TEST(StackViewTest, FillEquallySharesTheLengthAfterSpacing) {
    auto a = std::make_shared<Box>(Size{10, 10}), b = std::make_shared<Box>(Size{50, 20}),
         c = std::make_shared<Box>(Size{30, 5});
    auto stack = std::make_shared<StackView>(std::vector<std::shared_ptr<View>>{a, b, c});
    stack->setDistribution(StackView::Distribution::fillEqually);
    stack->setSpacing(10);
    stack->setFrame(Rect::make(0, 0, 320, 40));
    stack->layoutIfNeeded();
    // Two gaps of 10 leave 300 of the 320 points, or 100 for each box whatever its own width; the
    // height is filled too.
    EXPECT_EQ(a->frame(), Rect::make(0, 0, 100, 40));
    EXPECT_EQ(b->frame(), Rect::make(110, 0, 100, 40));
    EXPECT_EQ(c->frame(), Rect::make(220, 0, 100, 40));
    // To share equally without squeezing anyone, each box needs the widest width: 3 × 50 + 2 × 10
    // = 170. The height is the tallest box's 20.
    EXPECT_EQ(stack->intrinsicContentSize(), (Size{170, 20}));
}

TEST(StackViewTest, VerticalCentredAlignmentKeepsOwnWidths) {
    auto a = std::make_shared<Box>(Size{40, 10}), b = std::make_shared<Box>(Size{80, 20});
    auto stack = std::make_shared<StackView>(std::vector<std::shared_ptr<View>>{a, b});
    stack->setAxis(LayoutAxis::vertical);
    stack->setAlignment(StackView::Alignment::center);
    stack->setSpacing(4);
    stack->setFrame(Rect::make(0, 0, 100, 34));
    stack->layoutIfNeeded();
    // Centred across the 100-point width: (100 - 40) / 2 = 30 and (100 - 80) / 2 = 10. The second
    // box starts at 10 + 4 = 14.
    EXPECT_EQ(a->frame(), Rect::make(30, 0, 40, 10));
    EXPECT_EQ(b->frame(), Rect::make(10, 14, 80, 20));
    EXPECT_EQ(stack->intrinsicContentSize(), (Size{80, 34}));
}

TEST(StackViewTest, HiddenViewsTakeNoRoomAndRemovedViewsLeaveTheArrangement) {
    auto a = std::make_shared<Box>(Size{10, 10}), b = std::make_shared<Box>(Size{20, 10}),
         c = std::make_shared<Box>(Size{30, 10});
    auto stack = std::make_shared<StackView>(std::vector<std::shared_ptr<View>>{a, b, c});
    stack->setSpacing(5);
    b->setHidden(true);
    // 10 + 5 + 30: the hidden box gives up its width and one of the gaps.
    EXPECT_EQ(stack->intrinsicContentSize(), (Size{45, 10}));
    c->removeFromSuperview();
    // A hidden view stays arranged, so a and b are counted, though only a adds to the size below.
    EXPECT_EQ(stack->arrangedSubviews().size(), 2u);
    EXPECT_EQ(stack->intrinsicContentSize(), (Size{10, 10}));
}

TEST(StackViewTest, ArrangedSizeChangesLayTheStackOutAgain) {
    TestScreen screen;
    auto a = std::make_shared<Box>(Size{10, 10}), b = std::make_shared<Box>(Size{20, 10});
    auto stack = std::make_shared<StackView>(std::vector<std::shared_ptr<View>>{a, b});
    stack->setFrame(Rect::make(0, 0, 100, 10));
    screen.window().addSubview(stack);
    screen.layout();
    EXPECT_EQ(b->frame().minX(), 10);
    a->resize({30, 10});
    screen.layout();
    EXPECT_EQ(b->frame().minX(), 30);
}

TEST(ActivityIndicatorTest, TurnsOnTheClockOnlyWhileAnimatingInAWindow) {
    TestScreen screen;
    auto spinner = std::make_shared<ActivityIndicator>();
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    screen.advance(1.0);
    // Started but not in a window, so a whole second turns nothing.
    EXPECT_EQ(spinner->phase(), 0);
    screen.window().addSubview(spinner);
    // Three steps in a quarter of a second is a rate of twelve a second. The extra nanosecond
    // keeps rounding from leaving the third step just short.
    screen.advance(0.25 + 1e-9);
    EXPECT_EQ(spinner->phase(), 3);
    spinner->removeFromSuperview();
    screen.advance(1.0);
    EXPECT_EQ(spinner->phase(), 3);
    screen.window().addSubview(spinner);
    // Stopped after rejoining the window, so the phase holds at 3 and the indicator hides again.
    spinner->stopAnimating();
    screen.advance(1.0);
    EXPECT_EQ(spinner->phase(), 3);
    EXPECT_TRUE(spinner->isHidden());
}

} // namespace
} // namespace ui
