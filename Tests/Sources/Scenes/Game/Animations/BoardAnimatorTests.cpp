/*
 * Plays board animations on a headless screen with a controlled clock and checks what is shown,
 * heard and reported at chosen moments. AnimatorHost applies a tap to its Board, hands the
 * resulting move or rotator turn to the animator, and records sounds and completions with the time
 * since it began. Tests then step the clock with at() and compare model values, which jump to the
 * end of a stage at once, with presentation values, which show the stage under way. A move runs in
 * stages: a slide until 0.2 s, then portal carries, gate switches and turns. The last test checks
 * the repeating hand hint in the same way.
 */
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Geometry/TransformParts.hpp"
#include "Platform/UI/VectorAnimationView.hpp"
#include "Platform/UI/ViewController.hpp"
#include "Sources/Scenes/Game/Animations/BoardAnimator.hpp"
#include "Sources/Scenes/Game/Animations/BoardSounds.hpp"
#include "Sources/Scenes/Game/Animations/GameHintAnimator.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardBarrierCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardRotatorCell.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Tests/Support/Services/RecordingSoundService.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace pellwyn {
namespace {

using namespace fixtures;
using testing::RecordingSoundService;
using ui::testing::TestScreen;

// A board view on a headless screen with an animator whose sounds are stamped with the time since the
// fixture began, and the board value the taps are applied to.
struct AnimatorHost {
    // In these initialisers the plain name start is the board passed in, and this->start is the
    // clock reading. Members are set up in the order they are declared, so screen has to stay
    // first, as start reads its loop. The sound clock captures this, so a host must stay where it
    // was built.
    explicit AnimatorHost(const Board& start)
        : board(start), start(screen.loop()->now()),
          sounds(
              std::make_shared<RecordingSoundService>([this] { return screen.loop()->now() - this->start; })),
          animator(BoardAnimator::make(sounds)),
          view(BoardView::make(start, {std::make_shared<platform::SeededRandom>(5), nullptr})) {
        // The fixed seed makes any random choice in the view repeat from run to run.
        auto root = std::make_shared<ui::ViewController>();
        screen.window().setRootViewController(root);
        root->view()->addSubview(view);
        view->setFrame(ui::Rect::make(0, 100, 390, 390));
        // Gives the cells their frames before a test reads a centre or starts a slide.
        screen.layout();
    }

    // Applies a tap to the board and animates it; the completion is recorded with its time.
    void tap(const Point& point) {
        const auto result = board.tap(point);
        // A tap the board refuses fails here, but only tap returns; the test goes on without an
        // animation.
        ASSERT_TRUE(result);
        auto done = [this](bool finished) {
            completions.push_back({screen.loop()->now() - start, finished});
        };
        // A result without a figure move is taken to be a rotator turn.
        if (const auto* move = result->figure()) {
            animator->animateMove(*move, view, done);
        } else {
            animator->animateRotatorTurn(*result->rotator(), view, done);
        }
    }

    double time() const { return screen.loop()->now() - start; }
    // Moves on to `when` seconds after the start.
    void at(double when) { screen.advance(when - time()); }

    ui::Point cellCentre(const Point& point) const { return view->cellAt(point)->center(); }
    const FigureView& figure(Figure::ID id) const { return *view->figureView(id); }

    struct Completion {
        double time;
        bool finished;
        // Compares the times exactly, so tests that allow for rounding check the time with
        // EXPECT_NEAR instead.
        bool operator==(const Completion&) const = default;
    };

    TestScreen screen;
    Board board;
    double start;
    std::shared_ptr<RecordingSoundService> sounds;
    std::shared_ptr<BoardAnimator> animator;
    std::shared_ptr<BoardView> view;
    std::vector<Completion> completions;
};

using Played = RecordingSoundService::Played;

// Gives one moment to a whole set, as the sounds of a set are expected together.
std::vector<Played> stamped(double time, const std::vector<Sound>& sounds) {
    std::vector<Played> result;
    for (const auto& sound : sounds) {
        result.push_back({time, sound});
    }
    return result;
}

// Joins lists in the order given, so an expected run of sounds reads stage by stage. The order
// matters even between sounds with the same time.
std::vector<Played> operator+(std::vector<Played> a, const std::vector<Played>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void expectNear(ui::Point actual, ui::Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
}

TEST(BoardSoundsTest, EachSetIsTheRightFilesAndHaptics) {
    // std::get throws if the sound is a haptic, so this is used only on the file entries.
    const auto file = [](const Sound& sound) { return std::get<SoundFile>(sound.value); };
    const auto light = Sound::haptic(HapticEvent::impact(sdk::ImpactFeedbackStyle::light));
    struct Case {
        Sound sound;
        const char* name;
        float volume;
    };
    const auto portal = BoardAnimator::portalSounds();
    const auto rotate = BoardAnimator::rotateSounds();
    // The sizes are asserted first because the lines below index into both sets: the file comes
    // first, the light haptic second.
    ASSERT_EQ(portal.size(), 2u);
    ASSERT_EQ(rotate.size(), 2u);
    EXPECT_EQ(portal[1], light);
    EXPECT_EQ(rotate[1], light);
    for (const auto& c :
         {Case{sounds::drop(), "drop.wav", 1.0f}, Case{portal[0], "portal.wav", 1.0f},
          Case{rotate[0], "rotate.wav", 0.5f}, Case{BoardAnimator::rotatorTurnSound(), "rotate.wav", 0.5f}}) {
        SCOPED_TRACE(c.name);
        const auto sound = file(c.sound);
        ASSERT_TRUE(sound.url);
        EXPECT_EQ(sound.url->filename(), c.name);
        // Looks on disk as well, since a well-formed path alone does not prove that the sound is
        // there.
        EXPECT_TRUE(std::filesystem::exists(*sound.url));
        EXPECT_EQ(sound.type, SoundType::fx);
        EXPECT_FLOAT_EQ(sound.volume, c.volume);
        EXPECT_FALSE(sound.loops);
    }
}

TEST(BoardAnimatorTest, APushSlidesEveryMovedFigureTogetherWithOneDrop) {
    AnimatorHost host(
        makeBoard({3, 5}, {figure(orange, up, {1, 4}, {1, 0}), figure(blue, up, {1, 3}, {1, 1})}));
    const ui::Point orangeFrom = host.figure(orange).center();
    // Orange faces up, towards smaller y, so it goes from (1, 4) to (1, 3) and pushes blue from
    // (1, 3) to (1, 2).
    host.tap({1, 4});
    EXPECT_EQ(host.sounds->played, stamped(0, {sounds::drop()}));
    // The model is at the end at once, the screen half-way after 0.1 s.
    EXPECT_EQ(host.figure(orange).figure().position, (Point{1, 3}));
    EXPECT_EQ(host.figure(blue).figure().position, (Point{1, 2}));
    expectNear(host.figure(orange).center(), host.cellCentre({1, 3}));
    expectNear(host.figure(blue).center(), host.cellCentre({1, 2}));
    host.at(0.1);
    // Strictly between the start and the end, which leaves the exact timing curve open.
    const double shownY = host.figure(orange).presentation().position.y;
    EXPECT_LT(shownY, orangeFrom.y);
    EXPECT_GT(shownY, host.cellCentre({1, 3}).y);
    host.at(0.2);
    expectNear(host.figure(blue).presentation().position, host.cellCentre({1, 2}));
    // Nothing turns: the turn stage completes right after the slide.
    host.at(0.25);
    ASSERT_EQ(host.completions.size(), 1u);
    EXPECT_TRUE(host.completions[0].finished);
    EXPECT_NEAR(host.completions[0].time, 0.2, 1e-6);
    // Two figures moved, yet one drop is heard.
    EXPECT_EQ(host.sounds->played.size(), 1u);
}

TEST(BoardAnimatorTest, APortalCarryShrinksTurnsAndGrowsBackAtTheFarEnd) {
    // Orange steps from (0, 3) onto the portal at (0, 2) and comes out at (3, 1). The slide ends
    // at 0.2 s, the shrink at 0.45 s and the growth at 0.7 s.
    AnimatorHost host(makeBoard({4, 4}, {figure(orange, up, {0, 3}, {3, 3})}, {portal({0, 2}, {3, 1})}));
    host.tap({0, 3});
    host.at(0.2);
    EXPECT_EQ(host.sounds->played,
              stamped(0, {sounds::drop()}) + stamped(0.2, BoardAnimator::portalSounds()));
    // The figure has slid onto the portal and starts to shrink there.
    const auto& view = host.figure(orange);
    EXPECT_EQ(view.figure().position, (Point{0, 2}));
    expectNear(view.center(), host.cellCentre({0, 2}));
    // Alpha and transform already hold the values at the end of the shrink; the presentation gets
    // there only at 0.45 s.
    EXPECT_DOUBLE_EQ(view.alpha(), 0.5);
    const auto shrunk = ui::TransformParts::of(view.transform());
    EXPECT_NEAR(shrunk.scaleX, 0.25, 1e-9);
    // A half turn can be read back as plus or minus pi, hence the absolute value.
    EXPECT_NEAR(std::abs(shrunk.rotation), std::numbers::pi, 1e-9);
    host.at(0.3);
    // This is 0.1 s into a shrink of 0.25 s, so the scale lies between the full 1 and the final
    // 0.25.
    const double shownScale = ui::TransformParts::of(view.presentation().transform).scaleX;
    EXPECT_LT(shownScale, 1.0);
    EXPECT_GT(shownScale, 0.25);

    // Mid-point: on the far end at once, growing back until 0.7 s.
    host.at(0.45);
    EXPECT_EQ(view.figure().position, (Point{3, 1}));
    expectNear(view.center(), host.cellCentre({3, 1}));
    expectNear(view.presentation().position, host.cellCentre({3, 1}));
    EXPECT_EQ(view.transform(), ui::AffineTransform::identity());
    EXPECT_DOUBLE_EQ(view.alpha(), 1.0);
    // Growth has only just begun, so the opacity is still near the 0.5 where the shrink ended; the
    // tolerance allows for the first step.
    EXPECT_NEAR(view.presentation().opacity, 0.5, 0.05);
    host.at(0.7);
    EXPECT_NEAR(view.presentation().opacity, 1.0, 1e-6);
    EXPECT_EQ(view.figure().direction, up);
    // The completion came from the turn stage, before the carry ended.
    ASSERT_EQ(host.completions.size(), 1u);
    EXPECT_NEAR(host.completions[0].time, 0.2, 1e-6);
}

// The board puts the figure on the far end as soon as the tap is applied, so it can be tapped
// there while the view still shows it at the entry. The second slide runs from 0.3 s to 0.5 s,
// across the carry's mid-point at 0.45 s, which must not put the figure back on (3, 1).
TEST(BoardAnimatorTest, ACarryThatEndsAfterTheFigureMovedOnLeavesItWhereItIs) {
    AnimatorHost host(makeBoard({4, 4}, {figure(orange, up, {0, 3}, {3, 3})}, {portal({0, 2}, {3, 1})}));
    host.tap({0, 3});
    host.at(0.3);
    // The player taps the far end while the figure is still shrinking at the entry.
    host.tap({3, 1});
    host.at(0.5);
    EXPECT_EQ(host.figure(orange).figure().position, (Point{3, 0}));
    expectNear(host.figure(orange).center(), host.cellCentre({3, 0}));
    // Long after both moves, to show that no late step of the carry changes the position, scale or
    // alpha.
    host.at(1.0);
    expectNear(host.figure(orange).presentation().position, host.cellCentre({3, 0}));
    EXPECT_EQ(host.figure(orange).transform(), ui::AffineTransform::identity());
    EXPECT_DOUBLE_EQ(host.figure(orange).alpha(), 1.0);
}

// The cell (0, 2) is both the rotator and the gate's platform, so one step sets off both, and the
// gate's barrier is at (2, 0).
TEST(BoardAnimatorTest, GatesSwitchAndFiguresTurnAfterTheSlide) {
    // The orange figure steps onto a rotator that also opens a gate for the blue one.
    AnimatorHost host(makeBoard({4, 4},
                                {figure(orange, up, {0, 3}, {0, 0}), figure(blue, left, {3, 0}, {0, 3})},
                                {staticRotator({0, 2}, right), gate({0, 2}, {2, 0})}));
    const auto bush = std::dynamic_pointer_cast<BoardBarrierCell>(host.view->cellAt({2, 0}));
    ASSERT_NE(bush, nullptr);
    EXPECT_EQ(bush->state(), BoardBarrierCell::State::closed);
    host.tap({0, 3});
    // Just short of the end of the slide, to show that neither the gate nor the direction changes
    // early.
    host.at(0.19);
    EXPECT_EQ(bush->state(), BoardBarrierCell::State::closed);
    EXPECT_EQ(host.figure(orange).figure().direction, up);
    host.at(0.2);
    EXPECT_EQ(bush->state(), BoardBarrierCell::State::opened);
    // Once for the gate, once for the turn.
    EXPECT_EQ(host.sounds->played, stamped(0, {sounds::drop()}) +
                                       stamped(0.2, BoardAnimator::rotateSounds()) +
                                       stamped(0.2, BoardAnimator::rotateSounds()));
    EXPECT_EQ(host.figure(orange).figure().direction, right);
    host.at(0.3);
    const double shown =
        ui::TransformParts::of(host.figure(orange).imageView().presentation().transform).rotation;
    // The turn runs from 0.2 s to 0.4 s, so half-way the angle must be clear of both 0 and a
    // quarter turn. The margin of 0.05 rules out a jump to either end.
    EXPECT_GT(shown, 0.05);
    EXPECT_LT(shown, std::numbers::pi / 2 - 0.05);
    // The completion waits for the turn here, while a push that turns nothing completes at 0.2 s.
    EXPECT_TRUE(host.completions.empty());
    host.at(0.4);
    ASSERT_EQ(host.completions.size(), 1u);
    EXPECT_EQ(host.completions[0], (AnimatorHost::Completion{0.4, true}));
    EXPECT_EQ(host.figure(orange).imageView().transform(),
              ui::AffineTransform::rotation(std::numbers::pi / 2));

    // Stepping off closes it again.
    host.tap({0, 2});
    host.at(0.65);
    EXPECT_EQ(bush->state(), BoardBarrierCell::State::closed);
}

TEST(BoardAnimatorTest, PortalSoundsComeBeforeTheTurnSounds) {
    // One push carries the blue figure through a portal and turns the orange one on a rotator.
    AnimatorHost host(makeBoard({5, 5},
                                {figure(orange, up, {2, 4}, {0, 0}), figure(blue, up, {2, 3}, {4, 4})},
                                {staticRotator({2, 3}, left), portal({2, 2}, {4, 0})}));
    // Orange pushes blue onto the portal at (2, 2) and itself lands on the rotator at (2, 3). Both
    // effects begin at 0.2 s, so only the order in the list tells them apart; with no gate there
    // is one rotate set.
    host.tap({2, 4});
    host.at(0.2);
    EXPECT_EQ(host.sounds->played, stamped(0, {sounds::drop()}) +
                                       stamped(0.2, BoardAnimator::portalSounds()) +
                                       stamped(0.2, BoardAnimator::rotateSounds()));
}

TEST(BoardAnimatorTest, NothingHappensAfterTheAnimatorIsGone) {
    AnimatorHost host(makeBoard({4, 4},
                                {figure(orange, up, {0, 3}, {0, 0}), figure(blue, left, {3, 0}, {0, 3})},
                                {staticRotator({0, 2}, right), gate({0, 2}, {2, 0})}));
    host.tap({0, 3});
    // Whatever is under way must not keep the animator alive: the stage due at 0.2 s has to find
    // it gone, so no gate opens, no figure turns and no completion is called.
    host.animator.reset();
    host.at(1.0);
    EXPECT_EQ(host.sounds->played, stamped(0, {sounds::drop()}));
    EXPECT_TRUE(host.completions.empty());
    EXPECT_EQ(std::dynamic_pointer_cast<BoardBarrierCell>(host.view->cellAt({2, 0}))->state(),
              BoardBarrierCell::State::closed);
    EXPECT_EQ(host.figure(orange).figure().direction, up);
    // The slide itself had already been shown.
    expectNear(host.figure(orange).presentation().position, host.cellCentre({0, 2}));
}

TEST(BoardAnimatorTest, ATappedRotatorTurnsItsIconWithASoundAlone) {
    AnimatorHost host(
        makeBoard({3, 3}, {figure(orange, down, {0, 0}, {0, 2})}, {dynamicRotator({1, 1}, up)}));
    const auto cell = std::dynamic_pointer_cast<BoardRotatorCell>(host.view->cellAt({1, 1}));
    host.tap({1, 1});
    EXPECT_EQ(host.sounds->played, stamped(0, {BoardAnimator::rotatorTurnSound()}));
    EXPECT_EQ(cell->rotator().direction, left);
    // Up to left is a quarter turn anticlockwise, written as the angle 3π/2.
    EXPECT_EQ(cell->iconView()->transform(), ui::AffineTransform::rotation(3 * std::numbers::pi / 2));
    host.at(0.1);
    const double shown = ui::TransformParts::of(cell->iconView()->presentation().transform).rotation;
    // The shown angle may be read back as negative, since 3π/2 is the same turn as -π/2, so its
    // size is compared.
    EXPECT_GT(std::abs(shown), 0.05);
    EXPECT_LT(std::abs(shown), std::numbers::pi / 2 - 0.05);
    host.at(0.2);
    EXPECT_EQ(host.completions, (std::vector<AnimatorHost::Completion>{{0.2, true}}));
    EXPECT_EQ(host.figure(orange).figure().direction, down);

    // Without a rotator cell there, the completion hears false at once and nothing sounds.
    host.completions.clear();
    host.sounds->played.clear();
    // The cell (0, 0) holds only the orange figure. The turn is passed straight to the animator
    // because tapping there would give a figure move.
    host.animator->animateRotatorTurn(Board::RotatorTurn{Rotator{{0, 0}, up, Rotator::Type::dynamic}, left},
                                      host.view, [&](bool finished) {
                                          host.completions.push_back({host.time(), finished});
                                      });
    EXPECT_EQ(host.completions, (std::vector<AnimatorHost::Completion>{{0.2, false}}));
    EXPECT_TRUE(host.sounds->played.empty());
}

TEST(BoardAnimatorTest, FireworksPlayOnceOverTheViewAndStay) {
    AnimatorHost host(makeBoard({3, 3}, {figure(orange, up, {1, 2}, {1, 0})}));
    auto container = std::make_shared<ui::View>();
    host.screen.window().rootViewController()->view()->addSubview(container);
    container->setFrame(ui::Rect::make(0, 0, 390, 844));
    // Stays empty until the completion is called, which tells "not called" from "called with
    // false".
    std::optional<bool> ended;
    host.animator->finish(*container, [&](bool finished) { ended = finished; });
    ASSERT_EQ(container->subviews().size(), 1u);
    const auto fireworks = std::dynamic_pointer_cast<ui::VectorAnimationView>(container->subviews().front());
    ASSERT_NE(fireworks, nullptr);
    host.screen.layout();
    EXPECT_EQ(fireworks->frame(), container->bounds());
    EXPECT_EQ(fireworks->contentMode(), ui::ContentMode::scaleAspectFit);
    EXPECT_TRUE(fireworks->isAnimationPlaying());
    // Far past the end, to show that the view stays in the container once the animation is over.
    host.at(10);
    EXPECT_EQ(ended, true);
    EXPECT_EQ(fireworks->superview(), container.get());
}

TEST(GameHintAnimatorTest, TheHandTapsTowardsTheTargetForEver) {
    TestScreen screen;
    auto root = std::make_shared<ui::ViewController>();
    screen.window().setRootViewController(root);
    auto target = std::make_shared<ui::View>();
    root->view()->addSubview(target);
    target->setFrame(ui::Rect::make(100, 200, 60, 40));
    GameHintAnimator hint{std::make_shared<ui::ImageView>(ui::Image::named("board_hand"))};

    // A target without a superview shows nothing.
    ui::View lonely;
    hint.show(lonely);
    EXPECT_EQ(hint.hintView->superview(), nullptr);

    hint.show(*target);
    screen.layout();
    EXPECT_EQ(hint.hintView->superview(), root->view().get());
    // The hand is 90 × 90 with its corner 20 to the left of the target's centre and 20 above it:
    // the centre is (130, 220), so the corner is (110, 200).
    EXPECT_EQ(hint.hintView->frame(), ui::Rect::make(110, 200, 90, 90));
    EXPECT_EQ(hint.hintView->contentMode(), ui::ContentMode::scaleAspectFit);

    const auto& layer = hint.hintView->layer();
    EXPECT_TRUE(layer.hasAnimations());
    const auto shown = [&] { return ui::TransformParts::of(hint.hintView->presentation().transform); };
    struct Frame {
        double time;
        double x, y, scale, rotation;
    };
    // Minus 9 degrees, a slight anticlockwise lean while the hand presses.
    const double lean = -std::numbers::pi / 20;
    // Key moments of the cycle, each from a fresh start, and one a cycle later.
    for (const auto& f :
         {Frame{0.0, 25, -15, 1, 0}, Frame{0.3125, 0, 0, 0.95, lean}, Frame{0.375, 0, 0, 0.9, lean},
          Frame{0.75, 25, -15, 1, 0}, Frame{1.0, 25, -15, 1, 0}, Frame{1.25 + 0.375, 0, 0, 0.9, lean}}) {
        SCOPED_TRACE(f.time);
        // Showing the hand again restarts the cycle, so each time counts from zero and not from
        // the frame before.
        hint.show(*target);
        screen.advance(f.time);
        const auto parts = shown();
        EXPECT_NEAR(parts.translationX, f.x, 1e-6);
        EXPECT_NEAR(parts.translationY, f.y, 1e-6);
        EXPECT_NEAR(parts.scaleX, f.scale, 1e-6);
        EXPECT_NEAR(parts.rotation, f.rotation, 1e-6);
    }
    // Moving the hand to another target ties it there alone.
    auto other = std::make_shared<ui::View>();
    root->view()->addSubview(other);
    other->setFrame(ui::Rect::make(300, 50, 20, 20));
    hint.show(*other);
    screen.layout();
    // The same rule at the new target: its centre is (310, 60), so the corner is (290, 40). Ties
    // left over from the first target would pull the hand elsewhere.
    EXPECT_EQ(hint.hintView->frame(), ui::Rect::make(290, 40, 90, 90));
}

} // namespace
} // namespace pellwyn
