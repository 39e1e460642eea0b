#include "Platform/Core/RandomSource.hpp"
#include "Platform/Render/OffscreenTarget.hpp"
#include "Platform/UI/EmitterLayer.hpp"
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>

namespace ui {
namespace {

using testing::TestScreen;

const Color background = Color::rgb255(150, 198, 208);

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

int largestDifference(const Bitmap& a, const Bitmap& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const std::uint32_t p = a.argb(x, y), q = b.argb(x, y);
            for (int shift = 0; shift < 24; shift += 8) {
                largest = std::max(largest, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                                     static_cast<int>((q >> shift) & 0xFF)));
            }
        }
    }
    return largest;
}

// A screen where particles fly over a translucent group, a square slides across it and views change
// between frames: drawn frame after frame over the last picture, redrawing only what changed, it must
// look exactly as drawn whole each time.
TEST(PartialRenderTest, RedrawingOnlyWhatChangedGivesTheWholePictureAndDrawsLittle) {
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
        kept.canvas().beginFrame(background, Color::black());
        window.render(kept.canvas());
        kept.canvas().endFrame();

        View::animate(1.0, [&] { slider->setCenter({330, 640}); });
        double drawnArea = 0;
        const double screenArea = window.bounds().width() * window.bounds().height();
        for (int frame = 1; frame <= 45; ++frame) {
            screen.advance(1.0 / 30);
            if (frame == 10) {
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
            for (const Rect& drawn : window.render(kept.canvas(), region, background)) {
                area += drawn.width() * drawn.height();
            }
            kept.canvas().endFrame();
            if (frame > 35) {
                drawnArea = std::max(drawnArea, area);
            }

            whole.canvas().beginFrame(background, Color::black());
            window.render(whole.canvas());
            whole.canvas().endFrame();
            ASSERT_LE(largestDifference(kept.read(), whole.read()), 1) << "frame " << frame;
        }
        EXPECT_GT(emitter->particleCount(), 0u);
        EXPECT_GT(drawnArea, 0);
        EXPECT_LT(drawnArea, 0.25 * screenArea);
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
            host->setCenter({-600, 350});
        }
        screen.advance(1.0 / 60);
        window.takeDirtyRegion();
        const std::size_t particles = emitter->particleCount();
        EXPECT_FALSE(window.isAnimating());
        screen.advance(0.5);
        EXPECT_TRUE(window.takeDirtyRegion().isEmpty());
        EXPECT_FALSE(window.needsDisplay());
        EXPECT_EQ(emitter->particleCount(), particles);
        // Shown again: the change draws a frame, the frame wakes it.
        host->setHidden(false);
        host->setCenter({190, 350});
        screen.advance(1.0 / 60);
        EXPECT_TRUE(window.isAnimating());
        screen.advance(1.0 / 60);
        EXPECT_FALSE(window.takeDirtyRegion().isEmpty());
    }

    // Without the emitter the screen is still: frames stop and nothing is dirty.
    host->removeFromSuperview();
    window.takeDirtyRegion();
    EXPECT_FALSE(window.isAnimating());
    screen.advance(1);
    EXPECT_TRUE(window.takeDirtyRegion().isEmpty());
}

} // namespace
} // namespace ui
