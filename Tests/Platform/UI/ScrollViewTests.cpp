/*
 * Drives a scroll view with simulated fingers, wheel turns and animated offsets, and checks where
 * its content comes to rest. The shared fixture places touch-logging content in the scroll view
 * inside a test window, so the touch log shows what the content was told while the recorder shows
 * what the delegate was told. Tests move time by advancing the screen between touches, so a drag's
 * speed follows from its travel and the time advanced, and a pause before lifting leaves no fling.
 * Motions are then stepped until the window stops animating, and the resting offset is compared
 * with the edges of the scrolling range.
 */
#include "Platform/UI/ScrollView.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

using testing::TestScreen;

// Seconds in one frame at 60 frames a second. Inside the constructor below, a parameter of the
// same name hides it and means a rectangle.
constexpr double frame = 1.0 / 60.0;

class TouchLog : public View {
public:
    TouchLog(std::vector<std::string>* log, const Rect& frame) : View(frame), log_(log) {}
    void touchesBegan(const TouchSet&, const Event&) override { log_->push_back("began"); }
    void touchesMoved(const TouchSet&, const Event&) override { log_->push_back("moved"); }
    void touchesEnded(const TouchSet&, const Event&) override { log_->push_back("ended"); }
    void touchesCancelled(const TouchSet&, const Event&) override { log_->push_back("cancelled"); }

private:
    // Not owned: the vector must outlive every touch delivered to this view.
    std::vector<std::string>* log_;
};

// Keeps the offset as it stands at each callback, so a test can check the order of changes as well
// as the final value.
struct ScrollRecorder : ScrollViewDelegate {
    std::vector<Point> offsets;
    void scrollViewDidScroll(ScrollView& scrollView) override {
        offsets.push_back(scrollView.contentOffset());
    }
};

// A 300 × 400 scroll view at (0, 100) over content 300 × 2000 that is one touch-logging view.
struct Fixture {
    TestScreen screen;
    std::vector<std::string> log;
    std::shared_ptr<ScrollView> scroll = std::make_shared<ScrollView>(Rect::make(0, 100, 300, 400));
    std::shared_ptr<TouchLog> content = std::make_shared<TouchLog>(&log, Rect::make(0, 0, 300, 2000));
    std::shared_ptr<ScrollRecorder> recorder = std::make_shared<ScrollRecorder>();

    Fixture() {
        // Keeps safe area insets out of the sums, so the vertical range is exactly 0 to 2000 - 400
        // = 1600, which the tests below rely on.
        scroll->setContentInsetAdjustmentBehavior(ScrollView::ContentInsetAdjustment::never);
        scroll->setContentSize({300, 2000});
        scroll->addSubview(content);
        scroll->setDelegate(recorder);
        // Touches and frames come through the window, so the scroll view has to be in it, and laid
        // out, before a test begins.
        screen.window().addSubview(scroll);
        screen.layout();
    }

    // A finger going down at `from`, moving to `to` in `steps` frames, then lifting (after `rest` seconds).
    void drag(Point from, Point to, int steps, double rest = 0) {
        screen.touchDown(from);
        // Time advances before each move, which gives the finger a speed. From y 450 to 300 in 5
        // steps it passes 420, 390, 360, 330 and 300, or 30 points a frame. The cast matters:
        // integer division would give 0 for every step but the last.
        for (int i = 1; i <= steps; ++i) {
            screen.advance(frame);
            screen.touchMove(from + (to - from) * (static_cast<double>(i) / steps));
        }
        // Holding still before lifting uses up the drag's speed, so the content stays where the
        // finger left it instead of flinging on.
        if (rest > 0) {
            screen.advance(rest);
        }
        screen.touchUp(to);
    }

    // Runs frames until the content rests (or a long time passes); returns the seconds it took.
    double settle(double step = frame) {
        double waited = 0;
        // The 20-second cap ends the loop even if a motion never comes to rest; the caller's
        // checks on the offset or the animation then fail instead of the test hanging.
        while (screen.window().isAnimating() && waited < 20) {
            screen.advance(step);
            waited += step;
        }
        return waited;
    }
};

// Each case moves the finger upwards in three equal steps. A wiggle of 6 goes 2, 4, 6 and stays
// with the content, so three moves are logged. A drag of 60 starts with a step of 20, which is
// already past the slop, so the content sees a cancel and not a single move.
TEST(ScrollViewTest, ATouchReachesTheContentAtOnceAndOnlyADragTakesItAway) {
    struct Case {
        const char* name;
        double travel;
        std::vector<std::string> log;
        double offset;
    };
    const Case cases[] = {
        {"tap", 0, {"began", "ended"}, 0},
        {"wiggle within the slop", 6, {"began", "moved", "moved", "moved", "ended"}, 0},
        {"drag", 60, {"began", "cancelled"}, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.screen.touchDown({150, 300});
        // Before any movement the content already has the touch.
        EXPECT_EQ(f.log, std::vector<std::string>{"began"});
        // A tap has no travel and skips the loop, so no move is sent that could add an entry to
        // the log.
        for (int i = 1; c.travel > 0 && i <= 3; ++i) {
            f.screen.advance(frame);
            f.screen.touchMove({150, 300 - c.travel * i / 3});
        }
        // The pause removes the finger's speed; otherwise lifting after the drag could start a
        // fling and the offset would not stay at 60.
        f.screen.advance(0.5);
        f.screen.touchUp({150, 300 - c.travel});
        EXPECT_EQ(f.log, c.log);
        // The full 60 points count: the slop delays the takeover but is not subtracted from the
        // offset.
        EXPECT_DOUBLE_EQ(f.scroll->contentOffset().y, c.offset);
    }
}

// The finger pulls down 200 points with the content already at the top. With bouncing on, the
// offset goes negative but by less than the finger moved; with it off, it stays at 0. Both cases
// must end at exactly 0 with no frames still requested.
TEST(ScrollViewTest, DraggingPastAnEdgeStretchesLessThanTheFingerAndSpringsBack) {
    struct Case {
        bool bounces;
        bool pullsPastTop;
    };
    for (const auto c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.bounces ? "bounces" : "no bounce");
        Fixture f;
        f.scroll->setBounces(c.bounces);
        f.screen.touchDown({150, 150});
        f.screen.advance(frame);
        f.screen.touchMove({150, 250});
        f.screen.advance(frame);
        f.screen.touchMove({150, 350});
        const double pulled = f.scroll->contentOffset().y;
        if (c.pullsPastTop) {
            EXPECT_LT(pulled, -20);
            EXPECT_GT(pulled, -200); // less than the finger's 200 points
        } else {
            EXPECT_EQ(pulled, 0);
        }
        f.screen.advance(0.5); // the finger rests, so it lifts without speed
        f.screen.touchUp({150, 350});
        f.settle();
        EXPECT_EQ(f.scroll->contentOffset().y, 0);
        EXPECT_FALSE(f.scroll->isDecelerating());
        EXPECT_FALSE(f.screen.window().isAnimating());
    }
}

TEST(ScrollViewTest, ACancelledDragLetsGoWithoutSpeedAndSettles) {
    Fixture f;
    f.screen.touchDown({150, 150});
    for (const double y : {200.0, 260.0, 330.0}) {
        f.screen.advance(frame);
        f.screen.touchMove({150, y});
    }
    ASSERT_TRUE(f.scroll->isDragging());
    // Makes sure the content is stretched past the top before the cancel; otherwise the return to
    // 0 below would prove nothing.
    ASSERT_LT(f.scroll->contentOffset().y, 0);
    // The system takes the touch away (the window lost the focus, say).
    f.screen.window().sendTouch(0, TouchPhase::cancelled, {150, 330});
    EXPECT_FALSE(f.scroll->isDragging());
    f.settle();
    EXPECT_EQ(f.scroll->contentOffset().y, 0);
}

// Flings once with 60 frames a second and once with four, and expects the same resting place
// within a millionth of a point. That holds only if the motion is worked out from elapsed time,
// not added up frame by frame.
TEST(ScrollViewTest, AFlingDeceleratesToTheSameRestHoweverTheFramesFall) {
    double rests[2] = {};
    int index = 0;
    for (const double step : {frame, 0.25}) {
        Fixture f;
        // 150 points in 5 frames is 1800 points a second. The finger lifts at offset 150, so the
        // content must coast beyond 350 without passing the end at 1600.
        f.drag({150, 450}, {150, 300}, 5);
        const double released = f.scroll->contentOffset().y;
        EXPECT_TRUE(f.scroll->isDecelerating());
        EXPECT_TRUE(f.screen.window().isAnimating());
        f.screen.advance(step);
        EXPECT_GT(f.scroll->contentOffset().y, released) << "the content moves on after the finger lifts";
        f.settle(step);
        EXPECT_FALSE(f.scroll->isDecelerating());
        rests[index++] = f.scroll->contentOffset().y;
        EXPECT_GT(rests[index - 1], released + 200);
        EXPECT_LE(rests[index - 1], 1600);
    }
    EXPECT_NEAR(rests[0], rests[1], 1e-6);
}

TEST(ScrollViewTest, AFlingTowardsTheEndStopsAtTheEnd) {
    for (const bool bounces : {true, false}) {
        SCOPED_TRACE(bounces);
        Fixture f;
        f.scroll->setBounces(bounces);
        // The drag then brings the offset to 1450 at 50 points a frame, leaving 150 points before
        // the end, too few for the fling to stop by itself.
        f.scroll->setContentOffset({0, 1300});
        f.drag({150, 450}, {150, 300}, 3);
        bool overshot = false;
        // At most 600 frames, ten seconds of motion. Every frame is checked, because an overshoot
        // is gone again by the time the content rests.
        for (int i = 0; i < 600 && f.screen.window().isAnimating(); ++i) {
            f.screen.advance(frame);
            // Remembers whether any frame went past the end: that must happen with bouncing and
            // must not without it.
            overshot = overshot || f.scroll->contentOffset().y > 1600;
            EXPECT_LE(f.scroll->contentOffset().y, bounces ? 1800 : 1600);
        }
        EXPECT_EQ(overshot, bounces);
        EXPECT_EQ(f.scroll->contentOffset().y, 1600);
    }
}

TEST(ScrollViewTest, EveryOffsetChangeReachesTheDelegate) {
    Fixture f;
    f.scroll->setContentOffset({0, 120});
    f.scroll->setContentOffset({0, 120}); // unchanged: nothing to tell
    f.screen.window().sendWheel({150, 300}, {0, 40});
    // Two steps of 20 points take the offset from 160 to 180 and 200, which with the earlier 120
    // and 160 makes at least four entries. The rest before lifting rules out a fling.
    f.drag({150, 300}, {150, 260}, 2, 0.5);
    EXPECT_EQ(f.recorder->offsets.front(), (Point{0, 120}));
    // The second entry is the wheel's 120 + 40; had the repeated offset been reported, it would be
    // 120 again.
    EXPECT_EQ(f.recorder->offsets[1], (Point{0, 160}));
    EXPECT_EQ(f.recorder->offsets.back(), f.scroll->contentOffset());
    EXPECT_GE(f.recorder->offsets.size(), 4u);
}

TEST(ScrollViewTest, AnimatedOffsetMovesOnTheClockAndLandsExactly) {
    Fixture f;
    f.scroll->setContentOffset({0, 300}, true);
    EXPECT_EQ(f.scroll->contentOffset().y, 0) << "nothing moves before the next frame";
    f.screen.advance(ScrollMotion::animationDuration / 2);
    // Half the time gives half the way, 150 of 300, so the easing has to be symmetric about its
    // midpoint.
    EXPECT_NEAR(f.scroll->contentOffset().y, 150, 1e-9);
    // A full duration on top of the half runs well past the end, yet the offset must be exactly
    // 300 and the window must stop animating.
    f.screen.advance(ScrollMotion::animationDuration);
    EXPECT_EQ(f.scroll->contentOffset().y, 300);
    EXPECT_FALSE(f.screen.window().isAnimating());

    // Out of a window there are no frames: the offset applies at once.
    auto loose = std::make_shared<ScrollView>(Rect::make(0, 0, 100, 100));
    loose->setContentSize({100, 500});
    loose->setContentOffset({0, 80}, true);
    EXPECT_EQ(loose->contentOffset().y, 80);
}

// Removal one frame into the animation jumps to the target of 400 instead of freezing partway,
// since no further frames would arrive to finish it.
TEST(ScrollViewTest, LeavingTheWindowLandsAMotionAndStopsTheFrames) {
    Fixture f;
    f.scroll->setContentOffset({0, 400}, true);
    f.screen.advance(frame);
    f.scroll->removeFromSuperview();
    EXPECT_EQ(f.scroll->contentOffset().y, 400);
    EXPECT_FALSE(f.screen.window().isAnimating());
}

TEST(ScrollViewTest, TheWheelMovesTheInnermostScrollViewThatCanMove) {
    Fixture f;
    // A horizontal strip inside the vertical list: it takes sideways turns, and passes on the others.
    auto strip = std::make_shared<ScrollView>(Rect::make(0, 50, 300, 80));
    strip->setContentSize({900, 80});
    f.content->addSubview(strip);
    // The strip covers window y 150 to 230, so this vertical turn is over it but moves the list.
    // The list's offset of 40 then lifts the strip to 110 to 190, which is why the sideways turn
    // below is aimed at y 140.
    f.screen.window().sendWheel({150, 180}, {0, 40});
    EXPECT_EQ(f.scroll->contentOffset(), (Point{0, 40}));
    EXPECT_EQ(strip->contentOffset(), (Point{0, 0}));
    f.screen.window().sendWheel({150, 140}, {50, 0});
    EXPECT_EQ(strip->contentOffset(), (Point{50, 0}));
    // Clamped at the ends.
    f.screen.window().sendWheel({150, 300}, {0, 5000});
    EXPECT_EQ(f.scroll->contentOffset().y, 1600);
    f.screen.window().sendWheel({150, 300}, {0, -9000});
    EXPECT_EQ(f.scroll->contentOffset().y, 0);
}

TEST(ScrollViewTest, ContentThatFitsNeverTakesTheTouch) {
    Fixture f;
    // Content as large as the view leaves no range to scroll, so the drag stays with the content
    // and ends normally.
    f.scroll->setContentSize({300, 400});
    f.drag({150, 300}, {150, 200}, 3);
    EXPECT_EQ(f.log.back(), "ended");
    EXPECT_EQ(f.scroll->contentOffset().y, 0);
    // Unless told to bounce anyway.
    f.log.clear();
    f.scroll->setAlwaysBounceVertical(true);
    f.drag({150, 300}, {150, 200}, 3);
    EXPECT_EQ(f.log.back(), "cancelled");
}

TEST(ScrollViewTest, AutomaticInsetAddsTheSafeAreaAlongTheScrollingAxis) {
    TestScreen screen; // phone: 47 points unsafe at the top, 34 at the bottom
    auto scroll = std::make_shared<ScrollView>(screen.window().bounds());
    scroll->setContentInset({10, 0, 20, 0});
    screen.window().addSubview(scroll);
    scroll->setContentSize({390, 100}); // fits: nothing scrolls, nothing added
    EXPECT_EQ(scroll->adjustedContentInset(), (EdgeInsets{10, 0, 20, 0}));
    scroll->setContentSize({390, 3000});
    // 10 + 47 at the top and 20 + 34 at the bottom. The range then starts at -57 and ends at 3000
    // + 54 - 844 = 2210.
    EXPECT_EQ(scroll->adjustedContentInset(), (EdgeInsets{57, 0, 54, 0}));
    EXPECT_EQ(scroll->minimumContentOffset(), (Point{0, -57}));
    EXPECT_EQ(scroll->maximumContentOffset(), (Point{0, 3000 + 54 - 844}));
    scroll->setContentInsetAdjustmentBehavior(ScrollView::ContentInsetAdjustment::never);
    EXPECT_EQ(scroll->adjustedContentInset(), (EdgeInsets{10, 0, 20, 0}));
}

TEST(ScrollViewTest, IndicatorsShowWhileTheContentMovesAndOnlyWhenWanted) {
    for (const bool shows : {true, false}) {
        SCOPED_TRACE(shows);
        Fixture f;
        f.content->setBackgroundColor(Color::whiteColor());
        f.scroll->setShowsVerticalScrollIndicator(shows);
        // 800 is half of the 1600-point range, which puts the bar's middle at the sampled point.
        f.screen.window().sendWheel({150, 300}, {0, 800});
        // Halfway through the content the bar stands halfway down the right edge of the 400-point view.
        const Point bar{300 - 4.5, 100 + 200};
        f.screen.render();
        // The content is white, so a red value below 0.9 there means the bar was drawn over it.
        EXPECT_EQ(f.screen.pixel(bar).red < 0.9, shows);
        f.screen.advance(1);
        f.screen.render();
        EXPECT_TRUE(testing::near(f.screen.pixel(bar), Color::whiteColor())) << "gone once the content rests";
    }
}

} // namespace
} // namespace ui
