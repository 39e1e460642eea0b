/*
 * Sends touches through a test window to a child view inside a parent and checks which views hear
 * of them, in what order, and how tap recognisers change that. TouchLog views write each phase to
 * one shared list and then call the base class, which passes the touch up to the superview, so a
 * single touch shows as a child entry followed by a parent entry. Later tests remove views in the
 * middle of a touch, cancel all touches and try exclusive touch.
 */
#include "Platform/UI/GestureRecognizer.hpp"
#include "Platform/UI/View.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

using testing::TestScreen;

// Logs before calling the base class; the other way round, the parent's entry would come before
// the child's. The list is not owned and must be there for as long as touches arrive.
class TouchLog : public View {
public:
    TouchLog(std::string name, std::vector<std::string>* log, const Rect& frame)
        : View(frame), name_(std::move(name)), log_(log) {}
    std::function<void()> onEnded;
    void touchesBegan(const TouchSet& touches, const Event& event) override {
        log_->push_back(name_ + ".began");
        View::touchesBegan(touches, event);
    }
    void touchesMoved(const TouchSet& touches, const Event& event) override {
        log_->push_back(name_ + ".moved");
        View::touchesMoved(touches, event);
    }
    void touchesEnded(const TouchSet& touches, const Event& event) override {
        log_->push_back(name_ + ".ended");
        // Runs before the touch is passed on, so a callback that removes the view does so while
        // its touch is still being delivered.
        if (onEnded) {
            onEnded();
        }
        View::touchesEnded(touches, event);
    }
    void touchesCancelled(const TouchSet& touches, const Event& event) override {
        log_->push_back(name_ + ".cancelled");
        View::touchesCancelled(touches, event);
    }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

struct Fixture {
    TestScreen screen;
    std::vector<std::string> log;
    std::shared_ptr<TouchLog> parent = std::make_shared<TouchLog>("parent", &log, Rect::make(0, 0, 200, 200));
    // Covers (50, 50) to (150, 150) of the parent, which sits at the window's origin: a touch at
    // (60, 60) hits the child and one at (20, 20) only the parent.
    std::shared_ptr<TouchLog> child = std::make_shared<TouchLog>("child", &log, Rect::make(50, 50, 100, 100));
    Fixture() {
        parent->addSubview(child);
        screen.window().addSubview(parent);
    }
};

TEST(TouchDeliveryTest, PhasesReachTheHitViewAndPassUpTheChain) {
    Fixture f;
    f.screen.touchDown({60, 60});
    f.screen.touchMove({70, 70});
    // Far outside both views, yet the end still goes to the child.
    f.screen.touchUp({300, 300});
    // Unhandled touches go on to the superview; the touch stays with the view it began on.
    EXPECT_EQ(f.log, (std::vector<std::string>{"child.began", "parent.began", "child.moved", "parent.moved",
                                               "child.ended", "parent.ended"}));
}

TEST(TouchDeliveryTest, LocationIsInTheAskingViewsCoordinates) {
    Fixture f;
    Point seen;
    auto recognizer =
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer& r) { seen = r.locationIn(r.view()); });
    f.child->addGestureRecognizer(recognizer);
    f.screen.tap({60, 75});
    // The child's origin is at (50, 50) in the window, so (60, 75) becomes (10, 25).
    EXPECT_EQ(seen, (Point{10, 25}));
}

TEST(TapRecognizerTest, RecognisingCancelsTheViewsOwnTouches) {
    Fixture f;
    int taps = 0;
    f.child->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
    f.screen.tap({60, 60});
    EXPECT_EQ(taps, 1);
    // The views hear of the touch's beginning before the tap is recognised. After that they get a
    // cancel in place of the end, so neither acts on the same touch.
    EXPECT_EQ(f.log, (std::vector<std::string>{"child.began", "parent.began", "child.cancelled",
                                               "parent.cancelled"}));
}

TEST(TapRecognizerTest, ARecogniserOnAnAncestorSeesTouchesOfItsSubviews) {
    Fixture f;
    int taps = 0;
    f.parent->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
    f.screen.tap({60, 60});
    EXPECT_EQ(taps, 1);
}

TEST(TapRecognizerTest, ADragIsNoTapAndTheViewGetsItsEnd) {
    Fixture f;
    int taps = 0;
    f.child->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
    f.screen.touchDown({60, 60});
    // Thirty points down is too far for a tap. The recogniser fails, so the views get the normal
    // end and no cancel.
    f.screen.touchMove({60, 90});
    f.screen.touchUp({60, 90});
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(f.log.back(), "parent.ended");
    // The recogniser is ready for the next gesture.
    f.screen.tap({60, 60});
    EXPECT_EQ(taps, 1);
}

TEST(TapRecognizerTest, KeepsTheViewsTouchesWhenToldNotToCancel) {
    Fixture f;
    auto recognizer = std::make_shared<TapGestureRecognizer>();
    recognizer->setCancelsTouchesInView(false);
    f.child->addGestureRecognizer(recognizer);
    f.screen.tap({60, 60});
    EXPECT_EQ(f.log.back(), "parent.ended");
}

TEST(TouchLifetimeTest, AViewMayRemoveItselfWhileHandlingItsTouch) {
    Fixture f;
    // A weak pointer, so that the test itself does not keep the child alive while checking that it
    // has gone.
    std::weak_ptr<View> weakChild = f.child;
    f.child->onEnded = [&f] {
        f.child->removeFromSuperview();
        // Gives up the fixture's own reference while the child is still inside touchesEnded.
        // Delivery has to hold the view until the call returns, and let it go afterwards for the
        // weak pointer to expire.
        f.child.reset();
    };
    f.screen.tap({60, 60});
    EXPECT_TRUE(weakChild.expired());
    EXPECT_TRUE(f.parent->subviews().empty());
}

TEST(TouchLifetimeTest, ARecogniserMayRemoveItsViewInItsAction) {
    Fixture f;
    int taps = 0;
    f.child->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) {
        ++taps;
        f.child->removeFromSuperview();
        // The recogniser belongs to the view that is let go here, so its own action may drop the
        // last outside reference to both. The window must not be left with an active touch.
        f.child.reset();
    }));
    f.screen.tap({60, 60});
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(f.screen.window().hasActiveTouches());
}

TEST(TouchDeliveryTest, CancellingEveryTouchReachesTheViewsAndResetsRecognisers) {
    Fixture f;
    int taps = 0;
    f.child->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
    f.screen.touchDown({60, 60}, 1);
    // The second finger lands on the parent outside the child, so the child is cancelled once, for
    // the first finger only.
    f.screen.touchDown({20, 20}, 2);
    f.screen.window().cancelAllTouches();
    EXPECT_FALSE(f.screen.window().hasActiveTouches());
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "child.cancelled"), 1);
    EXPECT_EQ(taps, 0);
    // A recogniser still waiting for the cancelled finger would miss this tap.
    f.screen.tap({60, 60});
    EXPECT_EQ(taps, 1);
}

TEST(TouchExclusiveTest, AnExclusiveViewTakesNoSecondFinger) {
    Fixture f;
    auto other = std::make_shared<TouchLog>("other", &f.log, Rect::make(250, 250, 50, 50));
    f.screen.window().addSubview(other);
    f.child->setExclusiveTouch(true);
    f.screen.touchDown({60, 60}, 1);
    // While the first finger is on the exclusive child, a second finger gets nowhere, even on a
    // view beside it.
    f.screen.touchDown({260, 260}, 2);
    f.screen.touchUp({260, 260}, 2);
    f.screen.touchUp({60, 60}, 1);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "other.began"), 0);
    // The same rule from the other side: with a finger already on the other view, the exclusive
    // child does not begin a touch, so its count stays at the one from before.
    f.screen.touchDown({260, 260}, 2);
    f.screen.touchDown({60, 60}, 1);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "other.began"), 1);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "child.began"), 1);
}

} // namespace
} // namespace ui
