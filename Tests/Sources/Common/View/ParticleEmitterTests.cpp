/*
 * Follows a particle emitter from its start on a host view to its removal. Emitters are built from
 * cell recipes and a configuration, started on a host that is already in a window, and then driven
 * by advancing the test screen's clock. The geometry tests compare the emitter layer with the
 * host's bounds, and the lifetime tests watch the node leave and be freed. Tests that count
 * particles or sample pixels set a seeded random source before starting, so that their results
 * repeat.
 */
#include "Platform/Core/RandomSource.hpp"
#include "Platform/UI/MediaTime.hpp"
#include "Sources/Common/View/EmitterCellRecipes.hpp"
#include "Sources/Common/View/ParticleEmitter.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace pellwyn {
namespace {

using ui::testing::TestScreen;

const ui::Color orange = ui::Color::rgb255(242, 106, 69);

ParticleEmitterConfig config(ui::Point anchor, EmitterLifetime lifetime) {
    return {ui::EmitterMode::volume, ui::EmitterShape::circle, anchor, lifetime};
}

// A dark square in the middle of the screen for the particles to show against.
struct Stage {
    TestScreen screen;
    std::shared_ptr<ui::View> host = std::make_shared<ui::View>(ui::Rect::make(95, 322, 200, 200));

    Stage() {
        host->setBackgroundColor(ui::Color::rgb255(0, 12, 36));
        screen.window().addSubview(host);
    }
    void run(double seconds) {
        // Time moves in tenths of a second and the step count is truncated, so 1.5 seconds makes
        // 15 steps while 0.25 would make only 2.
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
            screen.advance(0.1);
        }
    }
};

TEST(ParticleEmitterTest, TheEmitterTakesItsNodesBoundsAndSitsAtItsAnchor) {
    struct Case {
        ui::Rect host;
        ui::Point anchor;
        ui::Point position;
    };
    const Case cases[] = {
        {ui::Rect::make(10, 10, 100, 60), {0.5, 0.5}, {50, 30}},
        {ui::Rect::make(0, 0, 200, 80), {0.25, 1}, {50, 80}},
        {ui::Rect::make(0, 0, 40, 40), {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.anchor.x << ", " << c.anchor.y);
        TestScreen screen;
        auto host = std::make_shared<ui::View>(c.host);
        screen.window().addSubview(host);
        ParticleEmitter emitter({{emitterCell::finish(orange)}},
                                config(c.anchor, EmitterLifetime::infinite()));
        emitter.start(*host);
        screen.layout();
        EXPECT_EQ(emitter.node()->superview(), host.get());
        EXPECT_EQ(emitter.node()->frame(), host->bounds());
        EXPECT_EQ(emitter.emitterLayer()->frame(), host->bounds());
        EXPECT_EQ(emitter.emitterLayer()->emitterSize(), c.host.size);
        // The position is the anchor scaled by the host's size: 0.25, 1 in 200 x 80 gives 50, 80.
        // The first case has its host at 10, 10 to show that the host's origin does not enter.
        EXPECT_EQ(emitter.emitterLayer()->emitterPosition(), c.position);
        EXPECT_EQ(emitter.emitterLayer()->emitterShape(), ui::EmitterShape::circle);
        EXPECT_EQ(emitter.emitterLayer()->emitterMode(), ui::EmitterMode::volume);
        // The node covers its whole host, so it must leave touches to the views it lies over.
        EXPECT_FALSE(emitter.node()->isUserInteractionEnabled());

        // The node follows its view.
        host->setFrame(ui::Rect::make(0, 0, 300, 100));
        screen.layout();
        EXPECT_EQ(emitter.emitterLayer()->emitterSize(), (ui::Size{300, 100}));
        // Both size and position must be worked out again on layout; values taken once at the
        // start would still describe the old bounds.
        EXPECT_EQ(emitter.emitterLayer()->emitterPosition(), (ui::Point{300 * c.anchor.x, 100 * c.anchor.y}));
    }
}

TEST(ParticleEmitterTest, AFiniteEmitterBeginsAMomentLaterAndLeavesWhenItsTimeIsUp) {
    TestScreen screen;
    auto host = std::make_shared<ui::View>(ui::Rect::make(0, 0, 100, 100));
    screen.window().addSubview(host);
    // With the clock already moved on, a begin time counted from zero can be told from one counted
    // from the start.
    screen.advance(3);
    auto first = emitterCell::finish(orange);
    auto second = emitterCell::dust(orange);
    ParticleEmitter emitter({{first}, {second}}, config({0.5, 0.5}, EmitterLifetime::finite(2)));
    const double started = ui::currentMediaTime();
    emitter.start(*host);
    // Starting writes the begin time into the same cell objects that the test still holds, and
    // does so for each particle.
    EXPECT_DOUBLE_EQ(first->beginTime, started + 0.01);
    EXPECT_DOUBLE_EQ(second->beginTime, started + 0.01);

    // The lifetime is 2 seconds, so the node is still there at 1.99 and gone once the last
    // hundredth has passed, without a call to remove it.
    screen.advance(1.99);
    EXPECT_EQ(emitter.node()->superview(), host.get());
    screen.advance(0.01);
    EXPECT_EQ(emitter.node()->superview(), nullptr);
    EXPECT_TRUE(host->subviews().empty());
}

TEST(ParticleEmitterTest, ANodeThatWentAwayIsNotKeptAliveByItsLifetime) {
    TestScreen screen;
    auto host = std::make_shared<ui::View>(ui::Rect::make(0, 0, 100, 100));
    screen.window().addSubview(host);
    // Watched through a weak pointer, so that the test itself does not keep the node alive.
    std::weak_ptr<ui::View> node;
    {
        ParticleEmitter emitter({{emitterCell::finish(orange)}},
                                config({0.5, 0.5}, EmitterLifetime::finite(2)));
        emitter.start(*host);
        node = emitter.node();
        // This ends the host's hold on the node, and the end of the scope ends the emitter's.
        emitter.removeNode();
    }
    // Whatever waits for the two seconds to pass must not own the node, or it would still be alive
    // here. Advancing past that time afterwards checks that the late removal copes with a node
    // that is gone.
    EXPECT_TRUE(node.expired());
    screen.advance(3);
    EXPECT_TRUE(host->subviews().empty());
}

TEST(ParticleEmitterTest, AFinishGlowKeepsAboutTenParticlesAliveForAsLongAsItIsShown) {
    Stage stage;
    ParticleEmitter emitter({{emitterCell::finish(orange)}}, config({0.5, 0.5}, EmitterLifetime::infinite()));
    emitter.emitterLayer()->setRandomSource(std::make_shared<platform::SeededRandom>(3));
    emitter.start(*stage.host);
    stage.run(60);
    EXPECT_EQ(emitter.node()->superview(), stage.host.get());
    // A steady count is births per second times lifetime. The margin of one either side of ten
    // allows for where in the birth cycle the count is taken.
    EXPECT_GE(emitter.emitterLayer()->particleCount(), 9u);
    EXPECT_LE(emitter.emitterLayer()->particleCount(), 11u);
}

TEST(ParticleEmitterTest, DustFillsItsAreaForEverAndFadesIn) {
    const ui::Color sand = ui::Color::rgb255(252, 240, 177);
    const auto dust = ParticleEmitter::dust(sand);
    EXPECT_EQ(
        dust->config(),
        (ParticleEmitterConfig{
            ui::EmitterMode::volume, ui::EmitterShape::rectangle, {0.5, 0.5}, EmitterLifetime::infinite()}));
    ASSERT_EQ(dust->particles().size(), 1u);
    // The cell's colour keeps the sand's red, green and blue but starts at zero alpha, which is
    // what makes the fade-in possible.
    EXPECT_EQ(dust->particles()[0].cell->color, sand.withAlpha(0));

    // Over the dark stage, how bright the brightest pixel is.
    const auto brightest = [](Stage& stage) {
        stage.screen.render();
        double most = 0;
        // The scan begins one point inside the host, which covers 95 to 295 across and 322 to 522
        // down, so pixels outside the stage are not read.
        for (double x = 96; x < 295; x += 1) {
            for (double y = 323; y < 522; y += 1) {
                // Red serves as the measure of brightness because the stage has none and the sand
                // has 252 of 255, so red grows with a speck's opacity.
                most = std::max(most, stage.screen.pixel({x, y}).red);
            }
        }
        return most;
    };
    Stage stage;
    dust->emitterLayer()->setRandomSource(std::make_shared<platform::SeededRandom>(5));
    dust->start(*stage.host);
    stage.run(1.5);
    // Without this check, the low brightness below could simply mean that nothing had been
    // emitted.
    EXPECT_GE(dust->emitterLayer()->particleCount(), 1u);
    // Born invisible: after a second and a half nothing stands out yet.
    EXPECT_LT(brightest(stage), 0.2);
    stage.run(30);
    EXPECT_GT(brightest(stage), 0.6);
}

} // namespace
} // namespace pellwyn
