/*
 * Exercises the press feedback of a view through simulated touches on a test screen with a
 * hand-driven clock. The target calls setPressed from its touch hooks, and the mixin then scales
 * the view returned by pressedContent. Each check separates the transform that is set, which
 * changes at once, from the one on show, which follows the animation. A pressable view is followed
 * through press and release, and one that is not pressable must end at its natural size with no
 * animation.
 */
#include "Sources/Common/PressableView.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

namespace pellwyn {
namespace {

using ui::testing::TestScreen;

// A view that gives press feedback the way the board's cells do: from its touch hooks.
class PressTarget : public ui::View, public PressableView {
public:
    explicit PressTarget(bool pressable) : ui::View(ui::Rect::make(100, 100, 80, 80)), pressable_(pressable) {
        content_->setFrame(bounds());
        // With interaction off, touches land on the target itself, whose hooks drive the feedback,
        // and not on the content covering it.
        content_->setUserInteractionEnabled(false);
        addSubview(content_);
    }
    ui::View& pressedContent() const override { return *content_; }
    bool isPressable() const override { return pressable_; }

    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override {
        ui::View::touchesBegan(touches, event);
        setPressed(true);
    }
    void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override {
        ui::View::touchesEnded(touches, event);
        setPressed(false);
    }
    // A cancelled touch gets no touchesEnded, so without this hook the view would stay pressed.
    void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override {
        ui::View::touchesCancelled(touches, event);
        setPressed(false);
    }

private:
    std::shared_ptr<ui::View> content_ = std::make_shared<ui::View>();
    bool pressable_;
};

// For a pure scale the matrix entry a is the horizontal factor. Reading it from the presentation
// gives the size on show in mid-animation.
double shownScale(const ui::View& view) {
    return view.presentation().transform.a;
}

TEST(PressableViewTest, APressableViewShrinksWhileTouchedAndGrowsBackOverAnEighthOfASecond) {
    TestScreen screen;
    auto target = std::make_shared<PressTarget>(true);
    screen.window().addSubview(target);
    screen.layout();

    screen.touchDown({140, 140});
    // The set transform is already 0.9 while the shown scale is still 1.0, because no time has
    // passed since the touch.
    EXPECT_EQ(target->pressedContent().transform(), ui::AffineTransform::scale(0.9));
    EXPECT_DOUBLE_EQ(shownScale(target->pressedContent()), 1.0);
    // Half of the 0.125 second animation: the scale must be strictly between its two ends. The
    // second half step completes it.
    screen.advance(0.0625);
    EXPECT_GT(shownScale(target->pressedContent()), 0.9);
    EXPECT_LT(shownScale(target->pressedContent()), 1.0);
    screen.advance(0.0625);
    EXPECT_NEAR(shownScale(target->pressedContent()), 0.9, 1e-9);

    screen.touchUp({140, 140});
    EXPECT_EQ(target->pressedContent().transform(), ui::AffineTransform::identity());
    screen.advance(0.125);
    EXPECT_NEAR(shownScale(target->pressedContent()), 1.0, 1e-9);
    EXPECT_FALSE(target->pressedContent().layer().hasAnimations());
}

TEST(PressableViewTest, AViewWhoseFeedbackDoesNotApplyReturnsToItsNaturalSizeAtOnce) {
    struct Case {
        const char* name;
        std::function<void(TestScreen&)> touch;
    };
    const Case cases[] = {
        {"touch down",
         [](TestScreen& s) {
             s.touchDown({140, 140});
         }},
        {"tap",
         [](TestScreen& s) {
             s.tap({140, 140});
         }},
        {"cancelled",
         [](TestScreen& s) {
             s.touchDown({140, 140});
             s.window().cancelAllTouches();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case keeps touches and animations from leaking into the next
        // one.
        TestScreen screen;
        auto target = std::make_shared<PressTarget>(false);
        screen.window().addSubview(target);
        screen.layout();
        // Left shrunk by someone else: a touch puts it right without an animation.
        target->pressedContent().setTransform(ui::AffineTransform::scale(0.5));

        c.touch(screen);
        EXPECT_EQ(target->pressedContent().transform(), ui::AffineTransform::identity());
        EXPECT_FALSE(target->pressedContent().layer().hasAnimations());
        EXPECT_DOUBLE_EQ(shownScale(target->pressedContent()), 1.0);
    }
}

} // namespace
} // namespace pellwyn
