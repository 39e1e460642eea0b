/*
 * Checks view and layer animations by comparing two states: the model, which takes a new value at
 * once, and the presentation, which moves towards it as the test clock advances. View::animate
 * turns property changes made inside its block into animations and reports through a completion,
 * while addAnimation puts one on a layer and leaves the model alone. Completions arrive on a turn
 * of the run loop, so tests let the loop run, if need be by advancing zero seconds, before they
 * look at the result. Other tests cover touches, frames asked of the window and the drawn pixels.
 */
#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Geometry/TransformParts.hpp"
#include "Platform/UI/View.hpp"
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace ui {
namespace {

using testing::TestScreen;

// The second value says whether a view takes touches while it animates. Straight progress lets the
// tests work out the expected values by hand.
constexpr AnimationOptions linear{AnimationCurve::linear, false};

struct Fixture {
    TestScreen screen;
    // Its centre starts at (50, 50), which is where the expected positions in the tests below are
    // counted from.
    std::shared_ptr<View> view = std::make_shared<View>(Rect::make(0, 0, 100, 100));
    Fixture() { screen.window().addSubview(view); }
};

// What one animated property looks like on screen: its start, its end, and a way to read it.
struct PropertyCase {
    const char* name;
    std::function<void(View&)> set;
    // Takes a layer state, so the same reader serves for the model and for the presentation.
    std::function<double(const LayerState&)> read;
    double start;
    double end;
};

// Each entry changes one property from the fixture's starting state and reads a single number that
// shows it. The start and end must differ, or there would be nothing to animate and the halfway
// check would prove nothing.
const std::vector<PropertyCase> propertyCases = {
    {"frame", [](View& v) { v.setFrame(Rect::make(100, 0, 100, 100)); },
     [](const LayerState& s) { return s.frame().minX(); }, 0, 100},
    {"frame size", [](View& v) { v.setFrame(Rect::make(0, 0, 200, 100)); },
     [](const LayerState& s) { return s.bounds.width(); }, 100, 200},
    {"bounds", [](View& v) { v.setBounds(Rect::make(0, 0, 100, 300)); },
     [](const LayerState& s) { return s.bounds.height(); }, 100, 300},
    {"center",
     [](View& v) {
         v.setCenter({50, 250});
     },
     [](const LayerState& s) { return s.position.y; }, 50, 250},
    {"transform", [](View& v) { v.setTransform(AffineTransform::scale(3)); },
     [](const LayerState& s) { return s.transform.a; }, 1, 3},
    {"alpha", [](View& v) { v.setAlpha(0); }, [](const LayerState& s) { return s.opacity; }, 1, 0},
};

TEST(ViewAnimationTest, ModelChangesAtOnceWhileTheScreenMovesOverTheDuration) {
    for (const auto& c : propertyCases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        std::optional<bool> finished;
        View::animate(
            1.0, 0, linear, [&] { c.set(*f.view); }, [&](bool done) { finished = done; });
        // The model is read before any time has passed: it holds the end value already, while the
        // presentation still shows the start.
        EXPECT_DOUBLE_EQ(c.read(f.view->layer().model()), c.end);
        EXPECT_DOUBLE_EQ(c.read(f.view->presentation()), c.start);

        f.screen.advance(0.5);
        // Halfway in time is halfway in value on the linear curve: a scale from 1 to 3 reads 2, an
        // alpha from 1 to 0 reads 0.5.
        EXPECT_NEAR(c.read(f.view->presentation()), (c.start + c.end) / 2, 1e-9);
        // Tests whether the optional holds anything, not the value in it, so a completion that had
        // come with false would fail here too.
        EXPECT_FALSE(finished);

        f.screen.advance(0.5);
        EXPECT_DOUBLE_EQ(c.read(f.view->presentation()), c.end);
        EXPECT_EQ(finished, true);
        EXPECT_FALSE(f.view->layer().hasAnimations());
    }
}

// A launch declares its first screen's animations long before that screen is drawn: they begin when the turn
// that declared them is committed (its end, or the first frame prepared before it), so the first frame shows
// them from their beginning.
TEST(ViewAnimationTest, AnimationsBeginWhenTheirTurnIsCommittedNotWhenDeclared) {
    struct Case {
        const char* name;
        // Declares a one-second animation from 0 to 1 of what `read` gives.
        std::function<void(View&, std::optional<bool>& finished)> declare;
        std::function<double(const LayerState&)> read;
    };
    const std::vector<Case> cases = {
        {"view block",
         [](View& v, std::optional<bool>& finished) {
             // Set outside the block, so it takes effect without an animation and gives the fade
             // its start at 0.
             v.setAlpha(0);
             View::animate(
                 1.0, 0, linear, [&v] { v.setAlpha(1); }, [&finished](bool done) { finished = done; });
         },
         [](const LayerState& s) { return s.opacity; }},
        {"layer animation",
         [](View& v, std::optional<bool>&) {
             v.layer().addAnimation(BasicAnimation{"transform.rotation", 0.0, 1.0, {1.0, 0, 0}});
         },
         [](const LayerState& s) { return TransformParts::of(s.transform).rotation; }},
    };
    // Each case runs twice: once committed by the end of its turn, once by a frame prepared before
    // the turn is over.
    for (const bool firstFrame : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (firstFrame ? ", committed by the first frame" : ""));
            Fixture f;
            auto loop = f.screen.loop();
            std::optional<bool> finished;
            const auto work = [&] {
                c.declare(*f.view, finished);
                // The rest of the launch: building and laying out the screen.
                loop->manualClock()->advance(0.6);
                if (firstFrame) {
                    // Preparing the frame commits the animations declared so far, so the 0.1
                    // seconds that follow already count as running time.
                    f.screen.window().prepareFrame();
                    loop->manualClock()->advance(0.1);
                }
            };
            // Posted and run as one turn of the loop, because the end of the turn is what commits
            // the animations when no frame is prepared.
            loop->post(work);
            loop->runOnce();
            // Counted from the declaration instead, the progress would be 0.6 here, or 0.7 with
            // the first frame.
            const double committed = firstFrame ? 0.1 : 0.0;
            EXPECT_NEAR(c.read(f.view->presentation()), committed, 1e-9);

            // Brings both variants to the same half second of running time, so the checks that
            // follow need no cases.
            f.screen.advance(0.5 - committed);
            EXPECT_NEAR(c.read(f.view->presentation()), 0.5, 1e-9);
            EXPECT_FALSE(finished.has_value());
            f.screen.advance(0.5);
            EXPECT_FALSE(f.view->layer().hasAnimations());
            // The layer animation has no completion to report, so only the view block sets the
            // result.
            if (std::string(c.name) == "view block") {
                EXPECT_EQ(finished, true);
            }
        }
    }
}

TEST(ViewAnimationTest, CurvesShapeTheProgress) {
    struct Case {
        AnimationCurve curve;
        double atQuarter;
        double atHalf;
    };
    // Values of the standard cubic curves at a quarter and a half of the time.
    const Case cases[] = {
        {AnimationCurve::linear, 0.25, 0.5},
        {AnimationCurve::easeIn, 0.0935, 0.3154},
        {AnimationCurve::easeOut, 0.3781, 0.6846},
        {AnimationCurve::easeInOut, 0.1291, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.curve));
        Fixture f;
        // The centre moves 100 points, so the distance covered is the progress in percent: easeIn
        // after a quarter of the time stands at 9.35 points.
        View::animate(1.0, 0, {c.curve, false}, [&] { f.view->setCenter({50 + 100, 50}); });
        f.screen.advance(0.25);
        // 0.05 points are 0.0005 of the progress, enough for table values rounded to four places.
        EXPECT_NEAR(f.view->presentation().position.x - 50, 100 * c.atQuarter, 0.05);
        f.screen.advance(0.25);
        EXPECT_NEAR(f.view->presentation().position.x - 50, 100 * c.atHalf, 0.05);
    }
}

TEST(ViewAnimationTest, DelayHoldsTheOldValueThenRuns) {
    Fixture f;
    std::optional<bool> finished;
    View::animate(
        0.5, 0.25, linear, [&] { f.view->setAlpha(0); }, [&](bool done) { finished = done; });
    f.screen.advance(0.2);
    // At 0.2 seconds the delay of 0.25 is still running. The model has its new value by now, but
    // the screen must keep the old one.
    EXPECT_DOUBLE_EQ(f.view->presentation().opacity, 1);
    f.screen.advance(0.3); // 0.25 s into the animation
    EXPECT_NEAR(f.view->presentation().opacity, 0.5, 1e-9);
    // Reaches 0.74 seconds, just short of delay plus duration, which is 0.75. The last 0.01 brings
    // the completion.
    f.screen.advance(0.24);
    EXPECT_FALSE(finished);
    f.screen.advance(0.01);
    EXPECT_EQ(finished, true);
}

TEST(ViewAnimationTest, ANewAnimationStartsFromWhatIsOnScreen) {
    Fixture f;
    std::vector<std::pair<int, bool>> completions;
    View::animate(
        1.0, 0, linear,
        [&] {
            f.view->setCenter({150, 50});
        },
        [&](bool done) {
            completions.push_back({1, done});
        });
    f.screen.advance(0.5);
    ASSERT_NEAR(f.view->presentation().position.x, 100, 1e-9);

    View::animate(
        1.0, 0, linear,
        [&] {
            f.view->setCenter({0, 50});
        },
        [&](bool done) {
            completions.push_back({2, done});
        });
    // The new animation sets out from the 100 on screen. Starting from the model's 150 would make
    // the view jump.
    EXPECT_NEAR(f.view->presentation().position.x, 100, 1e-9);
    // Moves no time, but lets the loop deliver the completion of the replaced animation.
    f.screen.advance(0.0);
    // The replaced animation reports at once that it did not finish.
    EXPECT_EQ(completions, (std::vector<std::pair<int, bool>>{{1, false}}));

    f.screen.advance(0.5);
    // Halfway from 100 to 0. A start at 150 would give 75 here.
    EXPECT_NEAR(f.view->presentation().position.x, 50, 1e-9);
    f.screen.advance(0.5);
    EXPECT_EQ(completions, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));
    EXPECT_EQ(f.view->presentation().position, (Point{0, 50}));
}

TEST(ViewAnimationTest, ASetWithoutAnimationShowsAtOnceAndEndsTheRunningOne) {
    Fixture f;
    std::optional<bool> finished;
    View::animate(
        1.0, 0, linear, [&] { f.view->setAlpha(0); }, [&](bool done) { finished = done; });
    f.screen.advance(0.5);
    // Outside any animation block, so there is nothing to blend: the value shows at once and the
    // running fade is cut short.
    f.view->setAlpha(0.8);
    EXPECT_DOUBLE_EQ(f.view->presentation().opacity, 0.8);
    // The completion comes through the loop, so it needs a turn even though no time passes.
    f.screen.advance(0);
    EXPECT_EQ(finished, false);
}

TEST(ViewAnimationTest, AnimationsOfOtherPropertiesRunOn) {
    Fixture f;
    std::optional<bool> finished;
    View::animate(
        1.0, 0, linear,
        [&] {
            f.view->setAlpha(0);
            // Two properties in one block share one completion, which is what the checks below
            // depend on.
            f.view->setCenter({150, 50});
        },
        [&](bool done) { finished = done; });
    f.screen.advance(0.5);
    f.view->setAlpha(1); // only the alpha stops
    EXPECT_NEAR(f.view->presentation().position.x, 100, 1e-9);
    f.screen.advance(0.5);
    // The move reached its end, but the block as a whole reports unfinished because its fade was
    // cut short.
    EXPECT_EQ(finished, false);
    EXPECT_EQ(f.view->presentation().position, (Point{150, 50}));
}

TEST(ViewAnimationTest, BlocksThatAnimateNothingCompleteOnTheNextTurn) {
    struct Case {
        const char* name;
        double duration;
        double delay;
        std::function<void(View&)> body;
    };
    const Case cases[] = {
        {"unchanged value", 0.5, 0, [](View& v) { v.setAlpha(1); }},
        {"empty block", 0.5, 0, [](View&) {}},
        {"zero duration", 0, 0, [](View& v) { v.setAlpha(0.25); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        std::optional<bool> finished;
        View::animate(
            c.duration, c.delay, linear, [&] { c.body(*f.view); }, [&](bool done) { finished = done; });
        EXPECT_FALSE(finished); // never inside the call
        // With nothing to animate, the screen shows the model from the start: 0.25 for the zero
        // duration, 1 for the others.
        EXPECT_DOUBLE_EQ(f.view->presentation().opacity, f.view->alpha());
        // Runs what is waiting without moving the clock, so the completion must not wait for the
        // duration of 0.5.
        f.screen.loop()->runUntilIdle();
        EXPECT_EQ(finished, true);
    }
}

TEST(ViewAnimationTest, RemovingAllAnimationsShowsTheModelAndReportsUnfinished) {
    Fixture f;
    std::optional<bool> finished;
    View::animate(
        1.0, 0, linear, [&] { f.view->setTransform(AffineTransform::scale(2)); },
        [&](bool done) { finished = done; });
    f.screen.advance(0.25);
    f.view->layer().removeAllAnimations();
    // A quarter of the way in, the screen jumps to the full scale of 2, since the model had it
    // from the moment the block ran.
    EXPECT_EQ(f.view->presentation().transform, AffineTransform::scale(2));
    f.screen.advance(0);
    EXPECT_EQ(finished, false);
}

TEST(ViewAnimationTest, ACompletionCanChainTheNextStageAtTheEndTime) {
    Fixture f;
    std::vector<double> stageStarts;
    View::animate(
        0.2, 0, linear,
        [&] {
            f.view->setCenter({60, 50});
        },
        [&](bool) {
            // Stores the loop's time inside the completion, which shows whether it ran at the
            // stage's own end or only at the end of the longer advance.
            stageStarts.push_back(f.screen.loop()->now());
            View::animate(
                0.2, 0, linear,
                [&] {
                    f.view->setCenter({70, 50});
                },
                [&](bool) { stageStarts.push_back(f.screen.loop()->now()); });
        });
    // One advance goes past the end of the first stage at 0.2. The second stage starts there and
    // has run for 0.1 of its 0.2 seconds, so the view is halfway from 60 to 70.
    f.screen.advance(0.3);
    EXPECT_NEAR(f.view->presentation().position.x, 65, 1e-9);
    f.screen.advance(0.1);
    ASSERT_EQ(stageStarts.size(), 2u);
    // The completion must see 0.2 and not 0.3; otherwise each link in a chain would add the rest
    // of a frame as delay.
    EXPECT_DOUBLE_EQ(stageStarts[0], 0.2);
    EXPECT_DOUBLE_EQ(stageStarts[1], 0.4);
}

TEST(ViewAnimationTest, HalfTurnWithShrinkBlendsScaleAndAngle) {
    Fixture f;
    View::animate(1.0, 0, linear, [&] {
        f.view->setTransform(
            AffineTransform::scale(0.25).concatenating(AffineTransform::rotation(std::numbers::pi)));
    });
    f.screen.advance(0.5);
    const auto parts = TransformParts::of(f.view->presentation().transform);
    // Scale and angle are blended each on its own: (1 + 0.25) / 2 is 0.625. Blending the matrix
    // entries would give 0.375 here and no turn at all.
    EXPECT_NEAR(parts.scaleX, 0.625, 1e-9);
    EXPECT_NEAR(parts.scaleY, 0.625, 1e-9);
    // A half turn can go either way round, so only the size of the angle is checked.
    EXPECT_NEAR(std::abs(parts.rotation), std::numbers::pi / 2, 1e-9);
}

TEST(ViewAnimationTest, AnimatingViewsTakeNoTouchesUnlessAllowed) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        Fixture f;
        View::animate(1.0, 0, {AnimationCurve::linear, allowed}, [&] { f.view->setAlpha(0.5); });
        // The hit test finds the view during the animation just when the option allows it. Once
        // the animation is over, it finds the view in both cases.
        EXPECT_EQ(f.screen.window().hitTest({50, 50}, nullptr) == f.view, allowed);
        f.screen.advance(1.0);
        EXPECT_EQ(f.screen.window().hitTest({50, 50}, nullptr), f.view);
    }
}

TEST(ViewAnimationTest, TheWindowKeepsFramesComingOnlyWhileSomethingAnimates) {
    Fixture f;
    f.screen.layout();
    EXPECT_FALSE(f.screen.window().isAnimating());
    // This form of the call names no options and no delay, so the test leans on nothing but the
    // duration.
    View::animate(0.5, [&] { f.view->setCenter({80, 80}); });
    EXPECT_TRUE(f.screen.window().isAnimating());
    f.screen.advance(0.25);
    EXPECT_TRUE(f.screen.window().isAnimating());
    EXPECT_TRUE(f.screen.window().needsDisplay());
    f.screen.advance(0.25);
    // Lays out once more after the end before asking whether the window still animates.
    f.screen.layout();
    EXPECT_FALSE(f.screen.window().isAnimating());

    // A view out of the window animates without waking the window; it does once it comes back.
    auto away = std::make_shared<View>(Rect::make(0, 0, 10, 10));
    // Repeats without end, so the window cannot stop animating just because this one ran out; only
    // taking the view away can stop it.
    away->layer().addAnimation(BasicAnimation{"transform.rotation", 0.0, 1.0, {1.0, 0, repeatForever}});
    EXPECT_FALSE(f.screen.window().isAnimating());
    f.screen.window().addSubview(away);
    EXPECT_TRUE(f.screen.window().isAnimating());
    away->removeFromSuperview();
    f.screen.layout();
    EXPECT_FALSE(f.screen.window().isAnimating());
}

TEST(ViewAnimationTest, RenderDrawsThePresentation) {
    Fixture f;
    f.view->setBackgroundColor(Color{1, 0, 0, 1});
    // Set before the animation, so the centre starts from (20, 20) without a move of its own.
    f.view->setFrame(Rect::make(0, 0, 40, 40));
    View::animate(1.0, 0, linear, [&] { f.view->setCenter({220, 20}); });
    f.screen.advance(0.5);
    f.screen.render();
    // Halfway from 20 to 220 the centre is at 120 and the square covers 100 to 140. The two other
    // points lie where it started and where it will end, and must not be red.
    EXPECT_TRUE(testing::near(f.screen.pixel({120, 20}), Color{1, 0, 0, 1}));
    EXPECT_FALSE(testing::near(f.screen.pixel({10, 20}), Color{1, 0, 0, 1}));
    EXPECT_FALSE(testing::near(f.screen.pixel({215, 20}), Color{1, 0, 0, 1}));
}

// A view whose drawing takes time, as the first drawing of text or art does.
class SlowView : public View {
public:
    SlowView(std::shared_ptr<platform::RunLoop> loop, double takes)
        : View(Rect::make(0, 0, 10, 10)), loop_(std::move(loop)), takes_(takes) {}
    // Moves the test clock while the frame is being drawn, so views drawn after this one would see
    // a later time if they asked the clock.
    void draw(Canvas&, const Rect&) const override { loop_->manualClock()->advance(takes_); }

private:
    std::shared_ptr<platform::RunLoop> loop_;
    double takes_;
};

// Every layer of a frame is drawn as it is when the frame was prepared, however long drawing takes: two views
// fading in together match, and a fade declared during the launch is still at its start in the first frame.
TEST(ViewAnimationTest, AFrameDrawsEveryLayerAtTheTimeItWasPrepared) {
    Fixture f;
    auto loop = f.screen.loop();
    std::vector<std::shared_ptr<View>> squares;
    for (const double x : {20.0, 60.0}) {
        auto square = std::make_shared<View>(Rect::make(x, 20, 20, 20));
        square->setBackgroundColor(Color{1, 0, 0, 1});
        square->setAlpha(0);
        f.screen.window().addSubview(square);
        squares.push_back(square);
        // Drawn between the two.
        if (squares.size() == 1) {
            // Added after the first square and before the second, so the 0.3 seconds pass between
            // drawing the one and the other.
            f.screen.window().addSubview(std::make_shared<SlowView>(loop, 0.3));
        }
    }
    loop->post([&] {
        View::animate(1.0, 0, linear, [&] {
            for (const auto& square : squares) {
                square->setAlpha(1);
            }
        });
        // The rest of the turn takes half a second, which must not count for the fade, as the turn
        // is not yet committed.
        loop->manualClock()->advance(0.5);
    });
    loop->runOnce();

    f.screen.render();
    // A point outside both squares. At the start of the fade they are fully clear, so their pixels
    // must match it.
    const Color ground = f.screen.pixel({5, 60});
    EXPECT_TRUE(testing::near(f.screen.pixel({30, 30}), ground));
    EXPECT_TRUE(testing::near(f.screen.pixel({70, 30}), ground));

    f.screen.advance(0.2);
    f.screen.render();
    // Both part-way from the ground to red, alike: drawn as they were at one moment.
    EXPECT_TRUE(testing::near(f.screen.pixel({30, 30}), f.screen.pixel({70, 30})));
    EXPECT_FALSE(testing::near(f.screen.pixel({30, 30}), ground));
    EXPECT_FALSE(testing::near(f.screen.pixel({30, 30}), Color{1, 0, 0, 1}));
}

// ---- Layer animations ----

AnimationTiming timing(double duration, double repeatCount = 0) {
    // The middle value is the begin time; the last test passes its own there.
    return {duration, 0, repeatCount};
}

TEST(LayerAnimationTest, BasicRotationRunsItsCyclesAndIsRemovedAfter) {
    Fixture f;
    auto& layer = f.view->layer();
    layer.addAnimation(BasicAnimation{"transform.rotation", 0.0, 2 * std::numbers::pi, timing(1.0, 2)});
    f.screen.advance(0.25);
    // A quarter of a full turn is pi / 2.
    EXPECT_NEAR(TransformParts::of(f.view->presentation().transform).rotation, std::numbers::pi / 2, 1e-9);
    f.screen.advance(1.0); // a quarter into the second cycle
    EXPECT_NEAR(TransformParts::of(f.view->presentation().transform).rotation, std::numbers::pi / 2, 1e-9);
    // Reaches 2.0 seconds, the end of both cycles. The animation is taken off and the layer shows
    // its untouched model again, not the last angle.
    f.screen.advance(0.75);
    EXPECT_EQ(f.view->presentation().transform, AffineTransform{});
    EXPECT_FALSE(layer.hasAnimations());
}

TEST(LayerAnimationTest, ForeverKeepsRunning) {
    Fixture f;
    f.view->layer().addAnimation(BasicAnimation{"transform.scale", 1.0, 2.0, timing(0.5, repeatForever)});
    // 1000.25 seconds are 2000.5 cycles of half a second, so the scale is halfway from 1 to 2. The
    // tolerance is wider than elsewhere because the time is so much larger.
    f.screen.advance(1000.25);
    EXPECT_NEAR(f.view->presentation().transform.a, 1.5, 1e-6);
    EXPECT_TRUE(f.screen.window().isAnimating());
}

TEST(LayerAnimationTest, AKeyHoldsOneAnimationAndUnkeyedOnesAddUp) {
    Fixture f;
    auto& layer = f.view->layer();
    const BasicAnimation spin{"transform.rotation", 0.0, 2 * std::numbers::pi, timing(1.0, repeatForever)};
    layer.addAnimation(spin, "transform.rotation");
    // Adding under a key in use replaces the animation there, so the key is listed once.
    layer.addAnimation(spin, "transform.rotation");
    EXPECT_EQ(layer.animationKeys(), std::vector<std::string>{"transform.rotation"});
    layer.addAnimation(spin);
    layer.addAnimation(spin);
    // Animations without a key are not listed, and they do not replace each other or the keyed
    // one.
    EXPECT_EQ(layer.animationKeys().size(), 1u);
    EXPECT_TRUE(layer.animation("transform.rotation").has_value());
    layer.removeAnimation("transform.rotation");
    EXPECT_FALSE(layer.animation("transform.rotation").has_value());
    EXPECT_TRUE(layer.hasAnimations()); // the unkeyed ones run on
    layer.removeAllAnimations();
    EXPECT_FALSE(layer.hasAnimations());
}

// The tapping hand: three keyframe animations without keys that combine into one transform.
TEST(LayerAnimationTest, KeyframesSampleLinearlyAndCombine) {
    Fixture f;
    auto& layer = f.view->layer();
    const double pi = std::numbers::pi;
    // The second list holds the times as parts of the 1.25 second cycle, one for each value. Two
    // equal values in a row hold the position between their times.
    layer.addAnimation(
        KeyframeAnimation{"transform.translation",
                          {Size{25, -15}, Size{0, 0}, Size{0, 0}, Size{25, -15}, Size{25, -15}},
                          {0, 0.25, 0.35, 0.6, 1},
                          timing(1.25, repeatForever)});
    layer.addAnimation(KeyframeAnimation{
        "transform.scale", {1.0, 1.0, 0.9, 1.0, 1.0}, {0, 0.2, 0.3, 0.4, 1}, timing(1.25, repeatForever)});
    layer.addAnimation(KeyframeAnimation{"transform.rotation.z",
                                         {0.0, -pi / 20, -pi / 20, 0.0, 0.0},
                                         {0, 0.25, 0.35, 0.6, 1},
                                         timing(1.25, repeatForever)});
    struct Sample {
        double progress;
        double x, y, scale, angle;
    };
    const Sample samples[] = {
        {0, 25, -15, 1, 0},         {0.125, 12.5, -7.5, 1, -pi / 40},
        {0.3, 0, 0, 0.9, -pi / 20}, {0.475, 12.5, -7.5, 1, -pi / 40},
        {0.8, 25, -15, 1, 0},
    };
    double elapsed = 0;
    // Sampled in the third cycle: the cycles repeat exactly.
    for (const auto& s : samples) {
        SCOPED_TRACE(s.progress);
        const double at = 2 * 1.25 + s.progress * 1.25;
        // The clock only takes steps, so each step is the difference to the last sample: 2.5
        // seconds for the first, then 0.15625.
        f.screen.advance(at - elapsed);
        elapsed = at;
        const auto parts = TransformParts::of(f.view->presentation().transform);
        EXPECT_NEAR(parts.translationX, s.x, 1e-9);
        EXPECT_NEAR(parts.translationY, s.y, 1e-9);
        EXPECT_NEAR(parts.scaleX, s.scale, 1e-9);
        EXPECT_NEAR(parts.scaleY, s.scale, 1e-9);
        EXPECT_NEAR(parts.rotation, s.angle, 1e-9);
    }
    // The model is untouched.
    EXPECT_EQ(f.view->transform(), AffineTransform{});
}

TEST(LayerAnimationTest, MissingEndsUseTheLayersOwnValue) {
    Fixture f;
    f.view->setTransform(AffineTransform::rotation(1.0));
    // The end is left open, so the layer's own rotation of 1.0 takes its place. Halfway from 0 the
    // angle is 0.5.
    f.view->layer().addAnimation(BasicAnimation{"transform.rotation", 0.0, std::nullopt, timing(1.0)});
    f.screen.advance(0.5);
    EXPECT_NEAR(TransformParts::of(f.view->presentation().transform).rotation, 0.5, 1e-9);
}

TEST(LayerAnimationTest, UnsupportedAnimationsAreReportedAndIgnored) {
    Fixture f;
    std::vector<std::string> reports;
    // Collects the reports for the length of this test; each carries the key path of the animation
    // it refused.
    platform::ScopedDiagnosticsSink sink([&](const platform::Report& r) { reports.push_back(r.details); });
    f.view->layer().addAnimation(BasicAnimation{"position.x", 0.0, 1.0, timing(1.0)});
    // The path itself is fine, but a translation needs a Size and not a plain number. The
    // animation before it fails on its path, the one after it on its empty list of values.
    f.view->layer().addAnimation(BasicAnimation{"transform.translation", 0.0, 1.0, timing(1.0)});
    f.view->layer().addAnimation(KeyframeAnimation{"transform.scale", {}, {}, timing(1.0)});
    EXPECT_FALSE(f.view->layer().hasAnimations());
    EXPECT_EQ(reports, (std::vector<std::string>{"position.x", "transform.translation", "transform.scale"}));
}

TEST(LayerAnimationTest, ABeginTimeInTheFutureWaits) {
    Fixture f;
    f.screen.advance(2);
    // The begin time of 3.0 is a time on the loop's clock, which stands at 2, and not a wait of
    // three seconds from now.
    f.view->layer().addAnimation(BasicAnimation{"transform.scale", 2.0, 4.0, {1.0, 3.0, 0}});
    // Until then the layer shows its own value, not the animation's first value of 2.
    EXPECT_EQ(f.view->presentation().transform, AffineTransform{});
    f.screen.advance(1.5);
    // At 3.5 the animation has run for half of its second: halfway from 2 to 4.
    EXPECT_NEAR(f.view->presentation().transform.a, 3.0, 1e-9);
}

} // namespace
} // namespace ui
