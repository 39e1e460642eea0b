/*
 * Checks the pieces a board is made of: figure skins, direction angles, and the cells and figure
 * views with their presses, states and animations. View tests put a piece on a Stage, touch it
 * through the TestScreen and advance the screen's clock, so animations are sampled at exact
 * moments. Two values are told apart: a view's own transform, which takes its final value when an
 * animation starts, and its presentation, which is what shows at that instant. Bushes and the
 * finish glow get their random source from the test.
 */
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Geometry/TransformParts.hpp"
#include "Platform/UI/ViewController.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardBarrierCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardFinishCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardGatePlatformCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardPortalCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardRotatorCell.hpp"
#include "Sources/Scenes/Game/Board/Items/DirectionAngle.hpp"
#include "Sources/Scenes/Game/Board/Items/FigureSkin.hpp"
#include "Sources/Scenes/Game/Board/Items/FigureView.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

namespace pellwyn {
namespace {

using namespace fixtures;
using ui::testing::TestScreen;

// Views placed by frame in a headless phone screen.
struct Stage {
    Stage() : root(std::make_shared<ui::ViewController>()) {
        screen.window().setRootViewController(root);
        screen.layout();
    }

    // The layout pass at the end lets a test read the piece's inner frames as soon as this
    // returns.
    void add(const std::shared_ptr<ui::View>& view, ui::Rect frame) {
        root->view()->addSubview(view);
        view->setFrame(frame);
        screen.layout();
    }

    TestScreen screen;
    std::shared_ptr<ui::ViewController> root;
};

// The first matrix entry equals the scale only while nothing is rotated: a quarter turn would make
// it 0. It is used here on content views, which are only scaled; the portal's rotation is read
// through TransformParts instead.
double scaleOf(const ui::AffineTransform& transform) {
    return transform.a;
}

TEST(FigureSkinTest, EachColourHasItsPicturesAndGlow) {
    struct Case {
        Figure::ID id;
        FigureSkin skin;
        const char* raw;
        const char* image;
        const char* finish;
        ui::Color color;
    };
    const Case cases[] = {
        {orange, FigureSkin::orange, "orange", "orange_figure", "orange_finish",
         ui::Color::rgb255(242, 106, 69)},
        {blue, FigureSkin::blue, "blue", "blue_figure", "blue_finish", ui::Color::rgb255(12, 118, 116)},
        {violet, FigureSkin::violet, "violet", "violet_figure", "violet_finish",
         ui::Color::rgb255(131, 114, 191)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(skin(c.id), c.skin);
        EXPECT_EQ(rawValue(c.skin), c.raw);
        EXPECT_EQ(figureSkinFromRawValue(c.raw), c.skin);
        EXPECT_EQ(imageName(c.skin), c.image);
        EXPECT_EQ(finishImageName(c.skin), c.finish);
        EXPECT_EQ(color(c.skin), c.color);
        EXPECT_NE(ui::Image::named(c.image), nullptr);
        EXPECT_NE(ui::Image::named(c.finish), nullptr);
    }
    // Raw values must match exactly: another capital, a trailing space or an unknown colour gives
    // no skin.
    for (const char* raw : {"Orange", "", "red", "orange "}) {
        EXPECT_EQ(figureSkinFromRawValue(raw), std::nullopt) << raw;
    }
}

// Angles are in radians, clockwise from up, and stay positive: left is three quarters of a turn,
// and the equal turn of minus a quarter would fail this comparison.
TEST(DirectionAngleTest, PicturesDrawnUpwardsTurnClockwise) {
    EXPECT_DOUBLE_EQ(angle(Direction::up), 0);
    EXPECT_DOUBLE_EQ(angle(Direction::left), 3 * std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(angle(Direction::down), std::numbers::pi);
    EXPECT_DOUBLE_EQ(angle(Direction::right), std::numbers::pi / 2);
}

TEST(BoardCellTest, OnlyADynamicRotatorShrinksUnderAFinger) {
    struct Case {
        const char* name;
        std::shared_ptr<BoardCell> cell;
        bool pressable;
    };
    // The bush draws from a random source when it is made; the fixed seed gives it the same look
    // on each run.
    platform::SeededRandom random(3);
    const Case cases[] = {
        {"plain", std::make_shared<BoardCell>(0.8), false},
        {"static rotator", std::make_shared<BoardRotatorCell>(Rotator{{0, 0}, up, Rotator::Type::static_}),
         false},
        {"dynamic rotator", std::make_shared<BoardRotatorCell>(Rotator{{0, 0}, up, Rotator::Type::dynamic}),
         true},
        {"portal", BoardPortalCell::make(nullptr), false},
        {"gate platform", std::make_shared<BoardGatePlatformCell>(), false},
        {"bush", std::make_shared<BoardBarrierCell>(BoardBarrierCell::State::closed, random), false},
        {"finish", std::make_shared<BoardFinishCell>(FigureSkin::blue), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        int taps = 0;
        // The cells live in the case list and outlast this iteration, while the closure refers to
        // its local counter. A cell must therefore not be tapped again once its turn in the loop
        // is over.
        c.cell->onTap = [&taps] { ++taps; };
        stage.add(c.cell, ui::Rect::make(100, 100, 80, 80));
        // The content is centred at its part of the cell.
        const double part = c.cell->contentSizePart();
        // The plain cell was made with 0.8, so its content is 64 points wide in a cell of 80,
        // centred at 40 in the cell's own coordinates.
        EXPECT_NEAR(c.cell->contentView().frame().width(), 80 * part, 1e-9);
        EXPECT_NEAR(c.cell->contentView().frame().midX(), 40, 1e-9);
        // Touches have to pass through the content to the cell, which counts the taps.
        EXPECT_FALSE(c.cell->contentView().isUserInteractionEnabled());

        // The cell covers 100 to 180 on both axes, so this touch lands on its centre.
        stage.screen.touchDown({140, 140});
        // The transform itself is already at its final value here; only the presentation takes
        // time to follow, which the next checks sample.
        EXPECT_NEAR(scaleOf(c.cell->contentView().transform()), c.pressable ? 0.9 : 1.0, 1e-9);
        stage.screen.advance(0.0625);
        // Half-way through the press the content is on its way down.
        const double shown = scaleOf(c.cell->contentView().presentation().transform);
        if (c.pressable) {
            EXPECT_LT(shown, 1.0);
            EXPECT_GT(shown, 0.9);
        } else {
            EXPECT_DOUBLE_EQ(shown, 1.0);
        }
        stage.screen.advance(0.1);
        stage.screen.touchUp({140, 140});
        stage.screen.advance(0.2);
        EXPECT_DOUBLE_EQ(scaleOf(c.cell->contentView().transform()), 1.0);
        // A cell that does not shrink still reports its tap: being pressable concerns the look
        // alone.
        EXPECT_EQ(taps, 1);
    }
}

TEST(BoardCellTest, AFigureViewShrinksEvenWhenTheTapMovesNothing) {
    Stage stage;
    auto view = std::make_shared<FigureView>(figure(violet, right, {0, 0}, {1, 1}));
    int taps = 0;
    view->addAction([&taps](ui::Control&) { ++taps; }, ui::ControlEvent::touchUpInside);
    stage.add(view, ui::Rect::make(0, 200, 100, 100));
    // The content takes 0.825 of the view's side, here 82.5 of 100 points.
    EXPECT_NEAR(view->contentView().frame().width(), 82.5, 1e-9);
    EXPECT_EQ(view->imageView().image(), ui::Image::named("violet_figure"));
    // The direction turns the picture inside the content view, while the press scales the content
    // view itself. Kept on separate views, the two transforms cannot overwrite each other, and
    // scaleOf stays valid for the content.
    EXPECT_EQ(view->imageView().transform(), ui::AffineTransform::rotation(std::numbers::pi / 2));
    EXPECT_EQ(view->imageView().contentMode(), ui::ContentMode::scaleAspectFit);

    stage.screen.touchDown({50, 250});
    EXPECT_DOUBLE_EQ(scaleOf(view->contentView().transform()), 0.9);
    stage.screen.advance(0.125);
    // After 0.125 s the shrinking has ended, so the presentation has caught up with the transform.
    EXPECT_NEAR(scaleOf(view->contentView().presentation().transform), 0.9, 1e-9);
    stage.screen.touchUp({50, 250});
    EXPECT_DOUBLE_EQ(scaleOf(view->contentView().transform()), 1.0);
    EXPECT_EQ(taps, 1);
    // The view's own transform is left to the animator.
    EXPECT_EQ(view->transform(), ui::AffineTransform::identity());
}

TEST(BoardBarrierCellTest, TheFlowerShowsOnlyOnAClosedBushAndKeepsItsPlace) {
    int withFlower = 0;
    int without = 0;
    // Whether a bush has a flower varies with the seed. Twelve seeds are tried, and the counts
    // after the loop make sure both kinds came up; otherwise one branch could pass without having
    // run.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Stage stage;
        platform::SeededRandom random(seed);
        auto cell = std::make_shared<BoardBarrierCell>(BoardBarrierCell::State::closed, random);
        stage.add(cell, ui::Rect::make(10, 10, 60, 60));
        EXPECT_GE(cell->xFlowerAnchor(), 0.2);
        EXPECT_LE(cell->xFlowerAnchor(), 0.8);
        EXPECT_GE(cell->yFlowerAnchor(), 0.2);
        EXPECT_LE(cell->yFlowerAnchor(), 0.8);
        const auto& flower = cell->flowerView();
        EXPECT_EQ(flower->image(), ui::Image::named("bush_flower"));
        if (!cell->hasFlower()) {
            ++without;
            // The flower view exists with its picture even on a bush without a flower; it is just
            // not attached, so the size and state checks below do not apply.
            EXPECT_EQ(flower->superview(), nullptr);
            continue;
        }
        ++withFlower;
        EXPECT_EQ(flower->superview(), &cell->imageView());
        // The second size shows that the flower keeps its relative place when the cell is resized,
        // not its distance in points.
        for (const double side : {60.0, 90.0}) {
            cell->setFrame(ui::Rect::make(10, 10, side, side));
            stage.screen.layout();
            // At side 60 the flower is 6 points wide. With the lowest anchor, 0.2, its centre is
            // at x 12 and its left edge at 9, still inside the picture; at side 90 these become 9,
            // 18 and 13.5.
            EXPECT_NEAR(flower->frame().width(), side * 0.1, 1e-9);
            EXPECT_NEAR(flower->center().x, cell->xFlowerAnchor() * side, 1e-9);
            EXPECT_NEAR(flower->center().y, cell->yFlowerAnchor() * side, 1e-9);
        }
        EXPECT_DOUBLE_EQ(flower->alpha(), 1);
        // The flower is hidden through its alpha, and closing the bush has to bring the same view
        // back.
        cell->setState(BoardBarrierCell::State::opened);
        EXPECT_DOUBLE_EQ(flower->alpha(), 0);
        EXPECT_EQ(cell->imageView().image(), ui::Image::named("opened_bush"));
        cell->setState(BoardBarrierCell::State::closed);
        EXPECT_DOUBLE_EQ(flower->alpha(), 1);
        EXPECT_EQ(cell->imageView().image(), ui::Image::named("closed_bush"));
    }
    EXPECT_GT(withFlower, 0);
    EXPECT_GT(without, 0);
}

TEST(BoardPortalCellTest, TheSwirlTurnsClockwiseAndRestartsFromZero) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "pellwyn-portal-tweaks.json";
    // A file left by an interrupted run could hold another turn time than the 5 s expected below,
    // so it is removed before the store is made and again at the end.
    std::filesystem::remove(file);
    Tweaks tweaks(Tweaks::makeStore(true, file));
    Stage stage;
    // The application's life as the cell is told it, apart from the installed main loop's notifications.
    const auto events = platform::NotificationCenter::make();
    auto cell = BoardPortalCell::make(events, tweaks);
    // Before the cell is on a screen two states are accepted: no animation at all, or the turn
    // already in place. Some other animation on its own is not.
    EXPECT_TRUE(cell->iconView()->layer().animationKeys().empty() ||
                cell->iconView()->layer().animation("transform.rotation"));
    stage.add(cell, ui::Rect::make(0, 0, 100, 100));
    // The icon sits in the middle of the tile at 48/65 of its size.
    EXPECT_NEAR(cell->iconView()->frame().width(), 80.0 * 48 / 65, 1e-9);

    // Looks the animation up anew on each call, since a restart may replace it. If it is missing,
    // the expectation fails and a default one is returned, so the comparisons that follow fail too
    // instead of reading an empty optional.
    const auto turn = [&] {
        const auto animation = cell->iconView()->layer().animation("transform.rotation");
        EXPECT_TRUE(animation);
        return animation ? std::get<ui::BasicAnimation>(*animation) : ui::BasicAnimation{};
    };
    EXPECT_DOUBLE_EQ(turn().timing.duration, 5.0);
    EXPECT_EQ(turn().timing.repeatCount, ui::repeatForever);
    EXPECT_EQ(turn().fromValue, ui::AnimationValue(0.0));
    EXPECT_EQ(turn().toValue, ui::AnimationValue(2 * std::numbers::pi));

    // A quarter of the 5 s turn must show a quarter of the circle, which holds only if the swirl
    // turns at an even pace.
    stage.screen.advance(1.25);
    const double quarter = ui::TransformParts::of(cell->iconView()->presentation().transform).rotation;
    EXPECT_NEAR(quarter, std::numbers::pi / 2, 1e-6);

    // A new turn time restarts the turn at once.
    tweaks.store()->setValue(Tweaks::portalTurnTime(), sdk::TweakValue(2.0));
    // Advancing by zero moves no time on, so the rotation is read at the very moment of the
    // restart and must be 0.
    stage.screen.advance(0);
    EXPECT_DOUBLE_EQ(turn().timing.duration, 2.0);
    EXPECT_NEAR(ui::TransformParts::of(cell->iconView()->presentation().transform).rotation, 0, 1e-6);

    // Coming back to the foreground restarts it too, when the cell's own events tell it.
    stage.screen.advance(0.5);
    // Half a second is a quarter of the new 2 s turn, so a swirl that wrongly restarted here would
    // read 0 instead of a quarter circle.
    stage.screen.loop()->notifications().post(platform::AppNotification::willEnterForeground);
    stage.screen.advance(0);
    EXPECT_NEAR(ui::TransformParts::of(cell->iconView()->presentation().transform).rotation,
                std::numbers::pi / 2, 1e-6)
        << "the installed main loop's notifications are not the cell's";
    events->post(platform::AppNotification::willEnterForeground);
    stage.screen.advance(0);
    EXPECT_NEAR(ui::TransformParts::of(cell->iconView()->presentation().transform).rotation, 0, 1e-6);

    // A cell that has gone ignores later events.
    std::weak_ptr<BoardPortalCell> weak = cell;
    cell->removeFromSuperview();
    cell.reset();
    // The stage and the test have both let go of the cell. Its expiry shows that neither the tweak
    // store nor the notification centre owns it.
    EXPECT_TRUE(weak.expired());
    // Nothing is compared after these events: the test asks only that they do not reach for the
    // destroyed cell.
    tweaks.store()->setValue(Tweaks::portalTurnTime(), sdk::TweakValue(3.0));
    events->post(platform::AppNotification::willEnterForeground);
    stage.screen.advance(0);
    std::filesystem::remove(file);
}

// Counts what is drawn from it, to show who scatters with it.
class CountingRandom final : public platform::RandomSource {
public:
    // The count is raised before it is multiplied, so the first value is the factor itself, not 0.
    // The unsigned product may wrap, and as the factor is odd, different counts still give
    // different values.
    std::uint64_t next() override { return ++draws * 0x9E3779B97F4A7C15ull; }
    std::uint64_t draws = 0;
};

TEST(BoardFinishCellTest, TheGlowRisesBehindTheFinishInTheFiguresColour) {
    Stage stage;
    const auto random = std::make_shared<CountingRandom>();
    auto cell = std::make_shared<BoardFinishCell>(FigureSkin::violet, random);
    stage.add(cell, ui::Rect::make(0, 0, 100, 100));
    // The glow needs time on the clock to send out particles and so draw from the source.
    stage.screen.advance(0.5);
    EXPECT_GT(random->draws, 0u) << "the glow scatters with the given random source";
    auto& emitter = cell->particleEmitter();
    // A second call must hand back the same emitter; a new one would not be the one on screen.
    EXPECT_EQ(&cell->particleEmitter(), &emitter);
    EXPECT_EQ(emitter.particles().size(), 1u);
    EXPECT_EQ(emitter.config().mode, ui::EmitterMode::volume);
    EXPECT_EQ(emitter.config().shape, ui::EmitterShape::circle);
    EXPECT_EQ(emitter.config().anchor, (ui::Point{0.5, 0.5}));
    EXPECT_EQ(emitter.config().lifetime, EmitterLifetime::infinite());
    EXPECT_EQ(emitter.node()->superview(), &cell->contentView());
    const auto& layers = cell->contentView().subviews();
    ASSERT_EQ(layers.size(), 2u);
    // Later subviews are drawn over earlier ones, so the emitter has to come first to glow behind
    // the finish picture.
    EXPECT_EQ(layers.front(), emitter.node());
    EXPECT_EQ(layers.back().get(), &cell->imageView());
    EXPECT_EQ(cell->imageView().image(), ui::Image::named("violet_finish"));
    EXPECT_EQ(emitter.node()->frame(), cell->contentView().bounds());
}

} // namespace
} // namespace pellwyn
