#include "Platform/Render/NullCanvas.hpp"
#include "Platform/Render/RasterCache.hpp"
#include "Platform/UI/EmitterLayer.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ui {
namespace {

using testing::TestScreen;

constexpr const char* dotSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                               R"(<circle cx="4" cy="4" r="4" fill="#fff"/></svg>)";

std::shared_ptr<const Image> dot() {
    return Image::fromSvg(dotSvg);
}

std::shared_ptr<EmitterCell> cell(double birthRate, double lifetime) {
    auto made = EmitterCell::make();
    made->contents = dot();
    made->birthRate = birthRate;
    made->lifetime = lifetime;
    made->velocity = 10;
    made->velocityRange = 5;
    made->emissionLatitude = std::numbers::pi;
    made->emissionRange = 2 * std::numbers::pi;
    return made;
}

// A view hosting an emitter layer in the middle of a phone screen.
struct Fixture {
    TestScreen screen;
    std::shared_ptr<View> host = std::make_shared<View>(Rect::make(45, 200, 300, 300));
    std::shared_ptr<EmitterLayer> emitter = EmitterLayer::make(std::make_shared<platform::SeededRandom>(7));

    Fixture() {
        emitter->setFrame(host->bounds());
        emitter->setEmitterPosition({150, 150});
        emitter->setEmitterSize({300, 300});
        emitter->setEmitterShape(EmitterShape::rectangle);
        emitter->setEmitterMode(EmitterMode::volume);
        host->layer().addSublayer(emitter);
    }
    void show() {
        screen.window().addSubview(host);
        screen.layout();
    }
    void run(double seconds, double step) {
        for (double t = 0; t < seconds - 1e-9; t += step) {
            screen.advance(std::min(step, seconds - t));
        }
    }
};

TEST(EmitterLayerTest, LiveParticlesAreBirthRateTimesLifetimeHoweverTheFramesFall) {
    struct Case {
        double birthRate;
        double lifetime;
        double after;
        std::size_t alive;
    };
    const Case cases[] = {
        // A glow of half a particle a second living 20 s: one at the start, then one every 2 s.
        {0.5, 20, 5, 3},
        {0.5, 20, 30, 10},
        {0.5, 20, 300, 10},
        // Floating dust: one a second for a minute.
        {1, 60, 90, 60},
        {0, 20, 30, 0},
    };
    for (const auto& c : cases) {
        for (const double step : {1.0 / 60, 1.0, 7.0}) {
            SCOPED_TRACE(::testing::Message() << c.birthRate << "/s, " << c.lifetime << " s, after "
                                              << c.after << " s in steps of " << step);
            Fixture f;
            f.emitter->setEmitterCells({cell(c.birthRate, c.lifetime)});
            f.show();
            f.run(c.after, step);
            EXPECT_EQ(f.emitter->particleCount(), c.alive);
        }
    }
}

TEST(EmitterLayerTest, StandsStillAndCostsNothingOutOfAWindow) {
    Fixture f;
    f.emitter->setEmitterCells({cell(1, 10)});
    // Not shown yet: no frames, no particles, however long.
    f.run(30, 1);
    EXPECT_EQ(f.emitter->particleCount(), 0u);
    EXPECT_FALSE(f.screen.window().isAnimating());

    f.show();
    EXPECT_TRUE(f.emitter->isRunning());
    f.run(4.5, 0.5); // births at 0, 1, 2, 3, 4
    EXPECT_EQ(f.emitter->particleCount(), 5u);

    f.host->removeFromSuperview();
    EXPECT_FALSE(f.emitter->isRunning());
    EXPECT_FALSE(f.screen.window().isAnimating());
    f.run(100, 10);
    EXPECT_EQ(f.emitter->particleCount(), 5u);

    // Back on screen it goes on where it stopped: 5.5 s more ends the first particle and adds births at 5…10.
    f.show();
    f.run(5.5, 0.5);
    EXPECT_EQ(f.emitter->particleCount(), 10u);
}

TEST(EmitterLayerTest, ABeginTimeDelaysTheCellAndARateOfZeroLetsTheLoopSleep) {
    Fixture f;
    auto glow = cell(1, 2);
    f.emitter->setEmitterCells({glow});
    f.show();
    glow->beginTime = f.screen.window().now() + 3;
    f.run(2.5, 0.5);
    EXPECT_EQ(f.emitter->particleCount(), 0u);
    f.run(1.5, 0.5); // births at 3 and 4 s
    EXPECT_EQ(f.emitter->particleCount(), 2u);

    f.emitter->setBirthRate(0);
    f.run(2, 0.5);
    EXPECT_EQ(f.emitter->particleCount(), 0u);
    f.screen.advance(0.5);
    EXPECT_FALSE(f.screen.window().isAnimating());
}

TEST(EmitterLayerTest, ParticlesFadeAsTheirAlphaSpeedSaysAndDrawInTheCellsColour) {
    struct Case {
        const char* name;
        double startAlpha;
        double alphaSpeed;
        double after;
        bool visible;
    };
    const Case cases[] = {
        {"dust starts invisible", 0, 1.0 / 12, 0.01, false},
        {"dust has faded in", 0, 1.0 / 12, 12, true},
        {"glow shows at first", 1, -0.05, 0.01, true},
        {"glow has faded out", 1, -1, 1.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.host->setBackgroundColor(Color::black());
        auto still = cell(0.1, 100); // one particle in the first 10 s
        still->velocity = still->velocityRange = 0;
        still->color = Color{1, 0.5, 0, c.startAlpha};
        still->alphaSpeed = c.alphaSpeed;
        still->scale = 4;
        f.emitter->setEmitterShape(EmitterShape::point);
        f.emitter->setEmitterCells({still});
        f.show();
        f.screen.advance(c.after);
        f.screen.render();
        const Color middle = f.screen.pixel({45 + 150, 200 + 150});
        EXPECT_EQ(middle.red > 0.5, c.visible);
        if (c.visible) {
            EXPECT_NEAR(middle.green / middle.red, 0.5, 0.05) << "tinted by the cell's colour";
            EXPECT_NEAR(middle.blue, 0, 0.02);
        }
    }
}

TEST(EmitterLayerTest, ParticlesStartOnTheShapeAndFlyAtTheirSpeed) {
    struct Case {
        EmitterShape shape;
        EmitterMode mode;
        // The largest distance from the centre a particle may start at, and the least.
        double farthest;
        double nearest;
    };
    const Case cases[] = {
        {EmitterShape::point, EmitterMode::volume, 0, 0},
        {EmitterShape::circle, EmitterMode::volume, 50, 0},
        {EmitterShape::circle, EmitterMode::outline, 50, 50},
        {EmitterShape::rectangle, EmitterMode::volume, std::hypot(50, 50), 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.emitter->setEmitterSize({100, 100});
        f.emitter->setEmitterShape(c.shape);
        f.emitter->setEmitterMode(c.mode);
        auto moving = cell(100, 100);
        moving->velocity = 0;
        moving->velocityRange = 0;
        f.emitter->setEmitterCells({moving});
        f.show();
        f.run(1, 0.25);
        ASSERT_EQ(f.emitter->particleCount(), 101u);
        // Rendered: every particle lies within the shape's reach of the centre.
        f.screen.render();
        const double reach = c.farthest + 4 + 1;
        for (double y = 200; y < 500; y += 3) {
            for (double x = 45; x < 345; x += 3) {
                if (f.screen.pixel({x, y}).red > 0.5) {
                    const double distance = std::hypot(x - 195, y - 350);
                    ASSERT_LE(distance, reach) << x << ", " << y;
                    ASSERT_GE(distance, c.nearest - 4 - 1) << x << ", " << y;
                }
            }
        }
    }
}

// Frames come as often as the quickest particle may change (at most every refresh, at least twice a second),
// so the loop sleeps between; and a frame at that pace still draws every pixel and step the particle takes.
TEST(EmitterLayerTest, ASlowParticleRedrawsOnlyWhenItMovesAPixelOrFadesAStepAndFramesComeAtItsPace) {
    struct Case {
        const char* name;
        double velocity;
        double alphaSpeed;
        // Frames of 3 s at 60 a second, or at the emitter's pace, that had something to draw.
        int fewest;
        int most;
        // Seconds the loop may wait for the next frame.
        double pace;
    };
    // The test screen has 2 pixels a point; opacity changes in 32 steps. The first frame after the first
    // picture may draw once more: the screen's scale was not known before it.
    const Case cases[] = {
        {"still", 0, 0, 0, 1, 0.5},
        {"a point a second crosses 6 pixels", 1, 0, 5, 7, 0.5},
        {"dust at 10 points a second crosses 60", 10, 0, 59, 61, 1.0 / 20},
        {"fading in over 12 s takes 8 steps", 0, 1.0 / 12, 7, 9, 12.0 / 32},
        {"quicker than the display", 40, 0, 179, 181, 0},
    };
    for (const auto& c : cases) {
        for (const bool paced : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.name << (paced ? ", at its pace" : ", every refresh"));
            Fixture f;
            auto slow = cell(0.01, 100); // one particle, born when shown
            slow->velocity = c.velocity;
            slow->velocityRange = 0;
            slow->emissionLatitude = 0;
            slow->emissionRange = 0;
            slow->alphaSpeed = c.alphaSpeed;
            slow->color = Color{1, 1, 1, c.alphaSpeed > 0 ? 0.0 : 1.0};
            f.emitter->setEmitterShape(EmitterShape::point);
            f.emitter->setEmitterCells({slow});
            f.show();
            f.screen.advance(1.0 / 60);
            f.screen.render();
            Window& window = f.screen.window();
            const double refresh = 1.0 / 60, end = window.now() + 3;
            int drawn = 0;
            // The frame before the first picture could not know the screen's scale.
            bool first = true;
            while (window.now() < end - 1e-9) {
                const double now = window.now();
                const auto next = window.nextFrameTime(now, refresh);
                ASSERT_TRUE(next.has_value());
                if (!std::exchange(first, false)) {
                    EXPECT_NEAR(*next - now, std::max(refresh, c.pace), 1e-9);
                }
                f.screen.advance(std::min(paced ? *next - now : refresh, end - now));
                drawn += window.needsDisplay() ? 1 : 0;
                window.takeDirtyRegion();
            }
            EXPECT_GE(drawn, c.fewest);
            EXPECT_LE(drawn, c.most);
            // The emitter keeps running meanwhile.
            EXPECT_TRUE(window.isAnimating());
            EXPECT_EQ(f.emitter->particleCount(), 1u);
        }
    }
}

// A canvas of a given density that keeps the pixel size each raster is made at.
class RasterSizeCanvas final : public NullCanvas {
public:
    explicit RasterSizeCanvas(double scale) : scale_(scale) {}
    std::vector<Size> rasterPixels;

    double scale() const override { return scale_; }
    Size pixelsPerPoint() const override { return {scale_, scale_}; }
    void drawRaster(const RasterSource&, const Rect&, std::optional<Size> pixels,
                    const ImageDrawOptions&) override {
        rasterPixels.push_back(pixels.value_or(Size{}));
    }

private:
    double scale_;
};

TEST(EmitterLayerTest, PicturesAreMadeAtTheScreensScaleUnlessTheCellAsksForMore) {
    struct Case {
        std::optional<double> contentsScale;
        double screen;
        // Pixels across the 8-point picture at particle scale 1.
        double pixels;
    };
    const Case cases[] = {
        {std::nullopt, 1, 8}, {std::nullopt, 2, 16}, {std::nullopt, 3, 24}, {std::nullopt, 0.5, 4},
        {4.0, 2, 32},         {1.0, 3, 24},          {1.0, 0.5, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "contents " << c.contentsScale.value_or(0) << " screen " << c.screen);
        Fixture f;
        auto still = cell(10, 100);
        still->velocity = 0;
        still->velocityRange = 0;
        still->contentsScale = c.contentsScale;
        f.emitter->setEmitterCells({still});
        f.show();
        f.run(1, 0.25);
        ASSERT_GT(f.emitter->particleCount(), 0u);
        RasterSizeCanvas canvas(c.screen);
        f.emitter->render(canvas);
        ASSERT_FALSE(canvas.rasterPixels.empty());
        for (const auto& pixels : canvas.rasterPixels) {
            EXPECT_EQ(pixels, (Size{c.pixels, c.pixels}));
        }
    }
}

TEST(EmitterLayerTest, TheSameSeedGivesTheSamePicture) {
    Bitmap pictures[2];
    for (auto& picture : pictures) {
        Fixture f;
        f.emitter->setEmitterCells({cell(5, 10)});
        f.show();
        f.run(3, 0.1);
        picture = f.screen.render();
    }
    ASSERT_EQ(pictures[0].width(), pictures[1].width());
    EXPECT_TRUE(
        std::equal(pictures[0].data(), pictures[0].data() + pictures[0].byteSize() / 4, pictures[1].data()));
}

TEST(EmitterLayerTest, EveryParticleSizeIsKeptForLaterRunsOnceTheCellFirstDraws) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("pellwyn-emitter-art-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    auto cache = std::make_shared<RasterCache>(folder);
    Image::keepRastersIn(cache);
    {
        Fixture f;
        auto varied = cell(10, 100);
        varied->scale = 1;
        varied->scaleRange = 0.5;
        f.emitter->setEmitterCells({varied});
        f.show();
        f.run(0.5, 0.25);
        f.screen.render();
        // 8 points at 0.5 to 1.5 times, at two pixels per point.
        for (int side = 8; side <= 24; ++side) {
            EXPECT_TRUE(cache->holdsBitmap(RasterCache::hashOf(dotSvg), side, side)) << side;
        }
        EXPECT_FALSE(cache->holdsBitmap(RasterCache::hashOf(dotSvg), 25, 25));
    }
    Image::keepRastersIn(nullptr);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace ui
