/*
 * Plays a small made-up fade and the shipped animations in a test window and checks progress,
 * drawn pixels, completions, kept textures and the file cache. The fade's opacity equals its
 * progress, so one pixel's colour tells which moment is on screen. Time moves only when a test
 * advances the screen, which makes playback exact. Completions are gathered in a list, so a test
 * sees both the result and that it came once. The last tests load from files, where a bad file
 * must still give a usable view.
 */
#include "Platform/Core/Bundle.hpp"
#include "Platform/Render/OffscreenTarget.hpp"
#include "Platform/Render/SdlCanvas.hpp"
#include "Platform/UI/VectorAnimationView.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ui {
namespace {

using testing::TestScreen;

// A red 200 × 100 rectangle fading in from nothing to full over 11 frames at 10 a second: progress p
// shows it at opacity p, and playing takes one second.
constexpr const char* fadeJson =
    R"({"v":"5.5.2","fr":10,"ip":0,"op":11,"w":200,"h":100,"nm":"fade","ddd":0,"assets":[],"layers":[)"
    R"({"ddd":0,"ind":1,"ty":1,"nm":"red","sr":1,"sc":"#ff0000","sw":200,"sh":100,"ip":0,"op":11,"st":0,)"
    R"("bm":0,"ao":0,"ks":{"o":{"a":1,"k":[{"t":0,"s":[0],"e":[100],"i":{"x":[1],"y":[1]},)"
    R"("o":{"x":[0],"y":[0]}},{"t":10,"s":[100]}]},"r":{"a":0,"k":0},"p":{"a":0,"k":[100,50,0]},)"
    R"("a":{"a":0,"k":[100,50,0]},"s":{"a":0,"k":[100,100,100]}}}]})";

// The fade's easing handles lie at (0, 0) and (1, 1), which makes it a straight line: half the
// time gives half the opacity. A failed parse is recorded as a test failure but does not stop the
// caller, which then gets the null animation.
std::shared_ptr<VectorAnimation> fade() {
    auto animation = VectorAnimation::fromJson(fadeJson, "fade");
    EXPECT_TRUE(animation);
    return animation;
}

// A 300 × 300 animation view at the window's (40, 100), on white.
struct Fixture {
    TestScreen screen;
    std::shared_ptr<VectorAnimationView> view = std::make_shared<VectorAnimationView>(fade());
    std::vector<bool> completions;

    Fixture() {
        screen.window().setBackgroundColor(Color::whiteColor());
        view->setFrame(Rect::make(40, 100, 300, 300));
        view->setContentMode(ContentMode::scaleAspectFit);
        screen.window().addSubview(view);
        screen.layout();
    }
    // How red the middle of the view is: 0 for white, 1 for pure red.
    double redness() {
        // Draws afresh so that the pixel shows the present progress. The point is the view's
        // centre: 40 + 150 across and 100 + 150 down.
        screen.render();
        const Color c = screen.pixel({190, 250});
        // Red over white at opacity p leaves green at 1 - p, while the red channel stays at 1
        // throughout and would tell nothing.
        return 1 - c.green;
    }
    VectorAnimationView::Completion record() {
        return [this](bool finished) { completions.push_back(finished); };
    }
};

TEST(VectorAnimationViewTest, AStillFrameShowsTheProgressAsked) {
    Fixture f;
    for (const double progress : {0.0, 0.3, 0.5, 1.0}) {
        f.view->setCurrentProgress(progress);
        // Adding 0.5 before the cut rounds to the nearest frame: 0.3 gives 3.5 and so frame 3, and
        // 1.0 gives 10.5 and so frame 10, the last of the eleven.
        EXPECT_EQ(f.view->currentFrame(), static_cast<std::size_t>(progress * 10 + 0.5));
        EXPECT_NEAR(f.redness(), progress, 0.02) << progress;
        // Nothing plays over time.
        f.screen.advance(2);
        EXPECT_NEAR(f.redness(), progress, 0.02) << progress;
        EXPECT_FALSE(f.screen.window().isAnimating());
    }
}

TEST(VectorAnimationViewTest, AspectFitCentresTheAnimationInTheView) {
    Fixture f;
    f.view->setCurrentProgress(1);
    f.screen.render();
    // 200 × 100 fitted into 300 × 300: 300 × 150, from y 75 to 225 of the view.
    for (const auto& [point, red] : std::vector<std::pair<Point, bool>>{{{40 + 5, 100 + 80}, true},
                                                                        {{40 + 295, 100 + 220}, true},
                                                                        {{40 + 150, 100 + 70}, false},
                                                                        {{40 + 150, 100 + 230}, false}}) {
        // The points lie five units either side of the picture's upper and lower edges, and near
        // its left and right ends, so a wrong scale or a picture not centred fails at one of them.
        EXPECT_EQ(f.screen.pixel(point).green < 0.5, red) << point.x << ", " << point.y;
    }
}

TEST(VectorAnimationViewTest, PlayOnceRunsOnTheClockAndCompletesFinished) {
    Fixture f;
    f.view->play(f.record());
    EXPECT_TRUE(f.view->isAnimationPlaying());
    EXPECT_TRUE(f.screen.window().isAnimating());
    f.screen.advance(0.5);
    EXPECT_NEAR(f.view->currentProgress(), 0.5, 1e-9);
    EXPECT_NEAR(f.redness(), 0.5, 0.02);
    EXPECT_TRUE(f.completions.empty());
    // Runs past the end, to 1.1 seconds: the progress must stop at exactly 1 and the completion
    // must come once.
    f.screen.advance(0.6);
    EXPECT_EQ(f.completions, std::vector<bool>{true});
    EXPECT_EQ(f.view->currentProgress(), 1);
    EXPECT_FALSE(f.view->isAnimationPlaying());
    EXPECT_FALSE(f.screen.window().isAnimating());
    // Played to its end, it plays again from the start.
    f.view->play(f.record());
    f.screen.advance(0.2);
    EXPECT_NEAR(f.view->currentProgress(), 0.2, 1e-9);
}

TEST(VectorAnimationViewTest, ALoopGoesRoundUntilStoppedAndThenCompletesUnfinished) {
    Fixture f;
    f.view->setLoopMode(VectorAnimationLoopMode::loop);
    f.view->play(f.record());
    f.screen.advance(2.25);
    // After 2.25 rounds of one second, a quarter of the third is done. Ending a round is no
    // completion.
    EXPECT_NEAR(f.view->currentProgress(), 0.25, 1e-9);
    EXPECT_TRUE(f.completions.empty());
    // Stopping reports inside the call, without any time passing, and goes back to the start
    // rather than holding the frame it had reached.
    f.view->stop();
    EXPECT_EQ(f.completions, std::vector<bool>{false});
    EXPECT_EQ(f.view->currentProgress(), 0);
    EXPECT_FALSE(f.screen.window().isAnimating());
}

// A loop shows the same frames again and again: once drawn they are kept, so the second time round draws
// nothing afresh. Frames of a film played once, or of a loop too large to keep, go once they pass.
TEST(VectorAnimationViewTest, ALoopKeepsItsDrawnFramesAndOtherFilmsLetThemGo) {
    struct Case {
        const char* name;
        VectorAnimationLoopMode mode;
        // Width of the view; its height is half of that, the same shape as the animation, so the
        // picture fills the view exactly.
        double side;
        bool kept;
    };
    const Case cases[] = {
        {"a small loop", VectorAnimationLoopMode::loop, 60, true},
        {"a loop too large to keep", VectorAnimationLoopMode::loop, 380, false},
        {"played once", VectorAnimationLoopMode::playOnce, 60, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.view->setFrame(Rect::make(5, 100, c.side, c.side / 2));
        f.view->setLoopMode(c.mode);
        // Two pixels to a point, which the byte count at the end of the loop has to allow for.
        OffscreenTarget target(f.screen.window().bounds().size, 2.0);
        ASSERT_TRUE(target.isValid());
        // Draws one frame and returns the texture bytes the canvas still holds after it. Memory
        // kept is what tells a stored frame from one that was let go.
        const auto frame = [&] {
            target.canvas().beginFrame(Color::whiteColor(), Color::black());
            f.screen.window().render(target.canvas());
            target.canvas().endFrame();
            return target.canvas().cachedTextureBytes();
        };
        f.view->play();
        frame();
        // Taken with the first frame drawn, so this is the level to expect when no more than one
        // frame is held at a time.
        const std::size_t still = target.canvas().cachedTextureBytes();
        // Ten frames of one loop, drawn; then the same ten again.
        std::size_t afterFirst = 0;
        for (int step = 1; step <= 20; ++step) {
            f.screen.advance(0.1);
            const std::size_t bytes = frame();
            if (step == 10) {
                afterFirst = bytes;
            }
            if (step > 10) {
                // A kept loop adds nothing in its second round. The others are back at the level
                // of a single frame at each step.
                EXPECT_EQ(bytes, c.kept ? afterFirst : still) << "frame " << step;
            }
        }
        // Pixels wide times pixels high times four bytes: side * 2 across and side / 2 * 2 down. A
        // side of 60 gives 120 × 60 × 4 = 28800 bytes.
        const double frameBytes = c.side * 2 * c.side * 4;
        if (c.kept) {
            // Nine and not ten, because the tenth step comes back to the start of the loop, whose
            // frame was already drawn and counted before the steps began.
            EXPECT_GE(static_cast<double>(afterFirst - still), 9 * frameBytes);
        }
    }
}

TEST(VectorAnimationViewTest, PlaybackWaitsOutOfTheWindowAndGoesOnWhenShown) {
    Fixture f;
    f.view->removeFromSuperview();
    f.view->play(f.record()); // asked before it shows, as an overlay made in advance does
    f.screen.advance(5);
    EXPECT_EQ(f.view->currentProgress(), 0);
    EXPECT_FALSE(f.screen.window().isAnimating());
    f.screen.window().addSubview(f.view);
    // Playback starts from 0 here; the five seconds spent outside the window do not count.
    f.screen.advance(0.4);
    f.view->removeFromSuperview();
    f.screen.advance(10);
    EXPECT_NEAR(f.view->currentProgress(), 0.4, 1e-9);
    EXPECT_TRUE(f.view->isAnimationPlaying());
    EXPECT_TRUE(f.completions.empty());
    f.screen.window().addSubview(f.view);
    // 0.4 before the removal and 0.6 now make the full second, so the ten seconds in between were
    // not counted either. The one completion says finished, as leaving the window had not ended
    // the playback.
    f.screen.advance(0.6);
    EXPECT_EQ(f.completions, std::vector<bool>{true});
}

TEST(VectorAnimationViewTest, AMissingOrBrokenFileGivesAnEmptyViewAndASoftReport) {
    platform::testing::ScratchFolder folder;
    const auto broken = folder.write("broken.json", R"({"v":"5.5.2","layers":[)");
    const auto frameless =
        folder.write("frameless.json", R"({"v":"5.5.2","fr":30,"ip":0,"op":0,"w":0,"h":0,"layers":[]})");
    // Three ways to fail: no file, JSON that breaks off, and JSON that reads well but has no
    // frames and no size.
    for (const auto& path : {folder / "missing.json", broken, frameless}) {
        SCOPED_TRACE(path.string());
        // Made anew for each path, so the count of one report belongs to this file alone.
        platform::testing::CapturedReports reports;
        VectorAnimationCache cache;
        auto view = VectorAnimationView::fromFile(path, cache);
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->animation());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].details.find(path.filename().string()), std::string::npos);
        // Playing it ends at once, unfinished, so whoever waits for it goes on.
        std::vector<bool> completions;
        view->play([&](bool finished) { completions.push_back(finished); });
        EXPECT_EQ(completions, std::vector<bool>{false});
        TestScreen screen;
        view->setFrame(Rect::make(0, 0, 100, 100));
        screen.window().addSubview(view);
        // Drawing a view without an animation must work too, and must not keep the window asking
        // for frames.
        screen.render();
        EXPECT_FALSE(screen.window().isAnimating());
    }
}

TEST(VectorAnimationViewTest, TheCacheParsesAFileOnceAndDropsTheLeastRecentlyUsed) {
    platform::testing::ScratchFolder folder;
    // The same content under three names, so only the path can tell the entries apart.
    const auto a = folder.write("a.json", fadeJson), b = folder.write("b.json", fadeJson),
               c = folder.write("c.json", fadeJson);
    VectorAnimationCache cache(2);
    const auto first = cache.animation(a);
    ASSERT_TRUE(first);
    // Another spelling of the same path has to find the same entry and not parse the file again.
    EXPECT_EQ(cache.animation(folder.path() / "." / "a.json"), first);
    const auto second = cache.animation(b);
    EXPECT_EQ(cache.animation(a), first); // a is now the most recent
    cache.animation(c);                   // b goes
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.animation(a), first);
    // b was dropped when c came in, so it is parsed again into a new object. Asking for a just
    // before this is still a hit.
    EXPECT_NE(cache.animation(b), second);
}

TEST(VectorAnimationViewTest, EveryShippedAnimationDrawsAFrame) {
    for (const char* name : {"fireworks", "creature_flowers", "bug_loader", "map_fly"}) {
        SCOPED_TRACE(name);
        const auto path = platform::Bundle::main().path(name, "json", "Animations");
        ASSERT_TRUE(path);
        TestScreen screen;
        auto view = VectorAnimationView::fromFile(*path);
        ASSERT_TRUE(view->animation());
        view->setFrame(Rect::make(0, 0, 390, 390));
        view->setContentMode(ContentMode::scaleAspectFit);
        // Halfway through, as an animation may well show nothing yet on its first frame.
        view->setCurrentProgress(0.5);
        screen.window().addSubview(view);
        const Bitmap& picture = screen.render();
        int drawn = 0;
        for (int y = 0; y < picture.height(); y += 2) {
            for (int x = 0; x < picture.width(); x += 2) {
                // The mask leaves out alpha, so an opaque black pixel counts as ground. Every
                // second pixel of every second row is enough for a rough count.
                drawn += (picture.argb(x, y) & 0xFFFFFF) != 0; // the window's ground is black
            }
        }
        EXPECT_GT(drawn, 50);
    }
}

} // namespace
} // namespace ui
