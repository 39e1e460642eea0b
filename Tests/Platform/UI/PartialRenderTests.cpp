/*
 * Checks that redrawing only the dirty region of a window gives the same picture as redrawing all
 * of it, and that the region stays small. One offscreen target keeps its picture from frame to
 * frame and gets only the region drawn over it, the other is drawn whole each time, and the two
 * bitmaps are compared. Views and emitters mark what changed; takeDirtyRegion hands out the marks
 * and resets them, so each take covers the time since the last. The final test checks that nothing
 * is marked while nothing visible moves.
 */
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Render/OffscreenTarget.hpp"
#include "Platform/UI/EmitterLayer.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/PixelDifference.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <numbers>

namespace ui {
namespace {

using platform::testing::bitmapDifference;
using testing::TestScreen;

const Color background = Color::rgb255(150, 198, 208);

// At 20 births a second and 1.5 seconds of life, about 30 particles are alive once it has run for
// a while. Each loses 0.4 * 1.5 = 0.6 of its alpha over that life, so they blend with what lies
// below.
std::shared_ptr<EmitterCell> dust() {
    auto cell = EmitterCell::make();
    cell->contents = Image::fromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="6">)"
                                    R"(<circle cx="3" cy="3" r="3" fill="#fff"/></svg>)");
    cell->birthRate = 20;
    cell->lifetime = 1.5;
    cell->velocity = 60;
    cell->velocityRange = 30;
    cell->emissionRange = 2 * std::numbers::pi;
    cell->alphaSpeed = -0.4;
    cell->color = Color::rgb255(252, 240, 177);
    return cell;
}

// A screen where particles fly over a translucent group, a square slides across it and views change
// between frames: drawn frame after frame over the last picture, redrawing only what changed, it must
// look exactly as drawn whole each time.
TEST(PartialRenderTest, RedrawingOnlyWhatChangedGivesTheWholePictureAndDrawsLittle) {
    // At 1.5 a whole point is one and a half pixels, so edges can fall inside a pixel, where a
    // partial redraw must still blend to the same value.
    for (const double scale : {2.0, 1.5}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale);
        TestScreen screen(platform::DeviceProfile::phone(), scale);
        Window& window = screen.window();
        window.setBackgroundColor(background);

        auto card = std::make_shared<View>(Rect::make(40, 200, 300, 300));
        card->setBackgroundColor(Color::rgb255(233, 246, 226));
        card->layer().setCornerRadius(24);
        auto glass = std::make_shared<View>(Rect::make(60, 60, 120, 120));
        glass->setAlpha(0.6);
        glass->setBackgroundColor(Color::rgb255(12, 118, 116));
        auto inner = std::make_shared<View>(Rect::make(30, 30, 90, 40));
        inner->setBackgroundColor(Color::rgb255(242, 106, 69));
        glass->addSubview(inner);
        card->addSubview(glass);
        auto emitter = EmitterLayer::make(std::make_shared<platform::SeededRandom>(11));
        emitter->setFrame(card->bounds());
        emitter->setEmitterPosition({150, 150});
        emitter->setEmitterSize({200, 200});
        emitter->setEmitterShape(EmitterShape::rectangle);
        emitter->setEmitterCells({dust()});
        card->layer().addSublayer(emitter);
        auto slider = std::make_shared<View>(Rect::make(10, 600, 50, 50));
        slider->setBackgroundColor(Color::rgb255(131, 114, 191));
        auto badge = std::make_shared<View>(Rect::make(300, 100, 40, 40));
        badge->setBackgroundColor(Color::rgb255(255, 49, 125));
        window.addSubview(card);
        window.addSubview(slider);
        window.addSubview(badge);
        screen.layout();

        OffscreenTarget kept(window.bounds().size, scale);
        OffscreenTarget whole(window.bounds().size, scale);
        ASSERT_TRUE(kept.isValid() && whole.isValid());
        // The kept picture needs one whole frame to begin with, since partial frames leave
        // everything outside their region as it was.
        kept.canvas().beginFrame(background, Color::black());
        window.render(kept.canvas());
        kept.canvas().endFrame();

        // The slide takes 30 frames of 1/30 second. From frame 36 on it is over, as are the
        // changes at 10 and 20, and the particles alone decide how much is drawn.
        View::animate(1.0, [&] { slider->setCenter({330, 640}); });
        double drawnArea = 0;
        const double screenArea = window.bounds().width() * window.bounds().height();
        for (int frame = 1; frame <= 45; ++frame) {
            screen.advance(1.0 / 30);
            if (frame == 10) {
                // Hiding must mark the place the badge leaves, or it would stay in the kept
                // picture.
                badge->setHidden(true);
            }
            if (frame == 20) {
                inner->setBackgroundColor(Color::rgb255(7, 167, 110));
                badge->setHidden(false);
                badge->setCenter({320, 160});
            }
            window.prepareFrame();
            const DirtyRegion region = window.takeDirtyRegion();
            if (frame > 35) {
                // Only the particles move now.
                ASSERT_FALSE(region.isAll());
            }
            kept.canvas().beginPartialFrame();
            double area = 0;
            // render returns the rectangles it drew. Their areas are simply added, so an overlap
            // would count twice and the sum can only be too large.
            for (const Rect& drawn : window.render(kept.canvas(), region, background)) {
                area += drawn.width() * drawn.height();
            }
            kept.canvas().endFrame();
            if (frame > 35) {
                // Keeps the largest single frame, not a total, so the limit of a quarter of the
                // screen holds for each of the last ten frames.
                drawnArea = std::max(drawnArea, area);
            }

            whole.canvas().beginFrame(background, Color::black());
            window.render(whole.canvas());
            whole.canvas().endFrame();
            ASSERT_LE(bitmapDifference(kept.read(), whole.read()).largest, 1) << "frame " << frame;
        }
        EXPECT_GT(emitter->particleCount(), 0u);
        EXPECT_GT(drawnArea, 0);
        EXPECT_LT(drawnArea, 0.25 * screenArea);
    }
}

// A view whose look changes while its geometry stays, as a control's state does.
class SwatchView final : public View {
public:
    using View::View;
    // The base class cannot know of color_, so the change has to be announced; without
    // setNeedsDisplay no area would be marked and the old colour would stay.
    void setColor(Color color) {
        color_ = color;
        setNeedsDisplay();
    }
    void draw(Canvas& canvas, const Rect& bounds) const override {
        canvas.fillRect(bounds.insetBy(4, 4), color_);
    }

private:
    Color color_ = Color::rgb255(242, 106, 69);
};

// A region may consist of several rectangles; their common box is what can be compared with one
// expected area.
Rect boundingBox(const DirtyRegion& region) {
    Rect box;
    for (const Rect& rect : region.rects()) {
        box = box.united(rect);
    }
    return box;
}

// Four times as wide as high: filled into the 40 by 40 view below, the image grows to 160 by 40
// and reaches 60 points past the view on each side.
std::shared_ptr<const Image> wideStripes(const char* colour) {
    return Image::fromSvg(std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10">)") +
                          R"(<rect width="40" height="10" fill=")" + colour + R"("/></svg>)");
}

// A view deep in a scrolled, clipped and transformed tree that changes marks where it shows now (within the
// clipping ancestor) or, once hidden or gone, where it was drawn; never the whole window. Drawing only that
// gives the picture a whole redraw gives.
TEST(PartialRenderTest, AChangedViewMarksWhereItShowsOrWasDrawnAndNothingElse) {
    struct Tree {
        std::shared_ptr<View> scroller, group;
        std::shared_ptr<SwatchView> swatch;
        std::shared_ptr<ImageView> spill;
    };
    enum class Expect { whereItShows, whereItWas };
    struct Case {
        const char* name;
        AffineTransform transform;
        double scrolled;
        std::function<void(Tree&)> change;
        Expect expect;
        // The view whose area is expected.
        std::function<View&(Tree&)> changed = [](Tree& t) -> View& { return *t.swatch; };
    };
    const auto recolour = [](Tree& t) { t.swatch->setColor(Color::rgb255(7, 167, 110)); };
    const std::vector<Case> cases{
        {"scrolled and scaled", AffineTransform::scale(1.5), 80, recolour, Expect::whereItShows},
        {"rotated", AffineTransform::rotation(std::numbers::pi / 7), 0, recolour, Expect::whereItShows},
        {"partly scrolled out of the clip", AffineTransform(), 150, recolour, Expect::whereItShows},
        {"hidden, then changed", AffineTransform::scale(0.8), 40,
         [&](Tree& t) {
             // Once the swatch is hidden, recolouring it must not mark anything more; the place it
             // left is all that is expected.
             t.swatch->setHidden(true);
             recolour(t);
         },
         Expect::whereItWas},
        {"removed", AffineTransform::rotation(0.3), 60, [](Tree& t) { t.swatch->removeFromSuperview(); },
         Expect::whereItWas},
        {"an image that spills past its bounds", AffineTransform::scale(1.2), 30,
         [](Tree& t) { t.spill->setImage(wideStripes("#835fbf")); }, Expect::whereItShows,
         [](Tree& t) -> View& { return *t.spill; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScreen screen(platform::DeviceProfile::phone(), 2.0);
        Window& window = screen.window();
        window.setBackgroundColor(background);
        Tree t;
        t.scroller = std::make_shared<View>(Rect::make(20, 120, 350, 400));
        t.scroller->setClipsToBounds(true);
        t.scroller->setBackgroundColor(Color::rgb255(233, 246, 226));
        t.group = std::make_shared<View>(Rect::make(40, 60, 260, 300));
        t.group->setTransform(c.transform);
        t.swatch = std::make_shared<SwatchView>(Rect::make(30, 40, 120, 90));
        t.spill = std::make_shared<ImageView>(wideStripes("#0c7674"));
        t.spill->setFrame(Rect::make(100, 200, 40, 40));
        t.spill->setContentMode(ContentMode::scaleAspectFill);
        t.group->addSubview(t.swatch);
        t.group->addSubview(t.spill);
        t.scroller->addSubview(t.group);
        window.addSubview(t.scroller);
        // Moving the origin of the bounds scrolls the content up. In the partly scrolled case the
        // swatch spans 100 to 190 in the scroller; scrolled by 150, only 150 to 190 shows, which
        // is 120 to 160 in the window.
        t.scroller->setBounds(Rect::make(0, c.scrolled, 350, 400));
        screen.layout();

        OffscreenTarget kept(window.bounds().size, 2.0);
        OffscreenTarget whole(window.bounds().size, 2.0);
        ASSERT_TRUE(kept.isValid() && whole.isValid());
        kept.canvas().beginFrame(background, Color::black());
        window.render(kept.canvas());
        kept.canvas().endFrame();
        // Discards what building the tree marked, so that the next take holds the change alone.
        window.takeDirtyRegion();

        const auto shownArea = [&] {
            const View& view = c.changed(t);
            // The drawn extent can be larger than the bounds, as with the spilling image.
            // Converted to the window and cut to the scroller, it is the visible part only.
            Rect area = view.convert(view.drawnExtent(view.bounds()), nullptr);
            return area.intersection(t.scroller->convert(t.scroller->bounds(), nullptr));
        };
        // Measured before the change, because a removed view no longer has a place in the window
        // to convert from.
        const Rect before = shownArea();
        c.change(t);
        // One point is added on every side as a margin, then cut at the window edge: the 120 to
        // 160 from above is expected as 119 to 161.
        const Rect expected = (c.expect == Expect::whereItShows ? shownArea() : before)
                                  .insetBy(-1, -1)
                                  .intersection(window.bounds());
        ASSERT_FALSE(expected.isEmpty());
        const DirtyRegion region = window.takeDirtyRegion();
        ASSERT_FALSE(region.isAll());
        const Rect marked = boundingBox(region);
        EXPECT_NEAR(marked.minX(), expected.minX(), 1e-6);
        EXPECT_NEAR(marked.minY(), expected.minY(), 1e-6);
        EXPECT_NEAR(marked.maxX(), expected.maxX(), 1e-6);
        EXPECT_NEAR(marked.maxY(), expected.maxY(), 1e-6);

        kept.canvas().beginPartialFrame();
        window.render(kept.canvas(), region, background);
        kept.canvas().endFrame();
        whole.canvas().beginFrame(background, Color::black());
        window.render(whole.canvas());
        whole.canvas().endFrame();
        EXPECT_LE(bitmapDifference(kept.read(), whole.read()).largest, 1);
    }
}

TEST(PartialRenderTest, AStillScreenHasNothingToDrawAndAnEmitterOutOfSightSleeps) {
    TestScreen screen;
    Window& window = screen.window();
    auto host = std::make_shared<View>(Rect::make(40, 200, 300, 300));
    auto emitter = EmitterLayer::make(std::make_shared<platform::SeededRandom>(3));
    emitter->setFrame(host->bounds());
    emitter->setEmitterPosition({150, 150});
    emitter->setEmitterCells({dust()});
    host->layer().addSublayer(emitter);
    window.addSubview(host);
    screen.layout();
    window.takeDirtyRegion();

    screen.advance(0.5);
    EXPECT_FALSE(window.takeDirtyRegion().isEmpty());
    // Hidden or moved off the window: it stands still, marks nothing and lets the loop sleep.
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "off the window");
        if (hide) {
            host->setHidden(true);
        } else {
            // 300 points wide, the host now spans -750 to -450, fully left of the window.
            host->setCenter({-600, 350});
        }
        screen.advance(1.0 / 60);
        window.takeDirtyRegion();
        // In the half second that follows, a running emitter would give birth to about 10 more
        // particles.
        const std::size_t particles = emitter->particleCount();
        EXPECT_FALSE(window.isAnimating());
        screen.advance(0.5);
        EXPECT_TRUE(window.takeDirtyRegion().isEmpty());
        EXPECT_FALSE(window.needsDisplay());
        EXPECT_EQ(emitter->particleCount(), particles);
        // Shown again: the change draws a frame, the frame wakes it.
        host->setHidden(false);
        // This is the centre of the original frame, 40 + 300 / 2 and 200 + 300 / 2, so the second
        // round starts like the first.
        host->setCenter({190, 350});
        screen.advance(1.0 / 60);
        EXPECT_TRUE(window.isAnimating());
        screen.advance(1.0 / 60);
        EXPECT_FALSE(window.takeDirtyRegion().isEmpty());
    }

    // Without the emitter the screen is still: frames stop and nothing is dirty.
    host->removeFromSuperview();
    // Removing the host marks its area one last time; that is taken away here before checking for
    // stillness.
    window.takeDirtyRegion();
    EXPECT_FALSE(window.isAnimating());
    screen.advance(1);
    EXPECT_TRUE(window.takeDirtyRegion().isEmpty());
}

} // namespace
} // namespace ui
