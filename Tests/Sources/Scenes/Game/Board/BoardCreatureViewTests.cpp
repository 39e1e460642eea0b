/*
 * Checks which decorations a creature view shows at a given bloom and where its parts lie on a
 * phone and on a pad. The playback and layout tests build a CreatureHost, which sets up the
 * device, puts the creature into a root view and lays out the screen, so frames can be read as
 * soon as it exists. The bloom test needs no screen and reads the flags of a bare view. Expected
 * sizes are fractions of the width left between the side insets, so one set of checks serves both
 * devices.
 */
#include "Platform/Core/Device.hpp"
#include "Platform/UI/ViewController.hpp"
#include "Sources/Scenes/Game/Board/BoardCreatureView.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace pellwyn {
namespace {

using ui::testing::TestScreen;

// A creature filling a headless screen of a device.
struct CreatureHost {
    CreatureHost(Percent bloom, const platform::DeviceProfile& device = platform::DeviceProfile::phone())
        : scope(device), screen(device), creature(std::make_shared<BoardCreatureView>(bloom)) {
        auto root = std::make_shared<ui::ViewController>();
        screen.window().setRootViewController(root);
        root->view()->addSubview(creature);
        // The frame is copied from the root's bounds as they are now, so the controller goes into
        // the window first; the layout pass then places the creature's own parts.
        creature->setFrame(root->view()->bounds());
        screen.layout();
    }

    // Parts may be nested at different depths, so their bounds are brought into the creature's
    // coordinates before being compared.
    ui::Rect inCreature(const ui::View& view) const { return view.convert(view.bounds(), creature.get()); }

    // Declaration order matters: the device scope is built before the screen and the creature, and
    // destroyed after them.
    platform::ScopedDevice scope;
    TestScreen screen;
    std::shared_ptr<BoardCreatureView> creature;
};

TEST(BoardCreatureViewTest, DecorationsShowAsTheCreatureBlooms) {
    struct Case {
        double bloom;
        bool faceSymbols, chameleon, bird;
    };
    // Thresholds are tried just below and exactly on the value, which makes them inclusive: 0.39
    // hides the face symbols and 0.4 shows them; 0.7 does the same for the chameleon and 0.8 for
    // the bird.
    for (const auto& c :
         {Case{0, false, false, false}, Case{0.39, false, false, false}, Case{0.4, true, false, false},
          Case{0.69, true, false, false}, Case{0.7, true, true, false}, Case{0.79, true, true, false},
          Case{0.8, true, true, true}, Case{1.0, true, true, true}}) {
        SCOPED_TRACE(c.bloom);
        BoardCreatureView creature{Percent(c.bloom)};
        EXPECT_EQ(!creature.faceSymbolsView()->isHidden(), c.faceSymbols);
        EXPECT_EQ(!creature.chameleonView()->isHidden(), c.chameleon);
        EXPECT_EQ(!creature.birdView()->isHidden(), c.bird);
        // The flowers stand still at the bloom's frame.
        EXPECT_DOUBLE_EQ(creature.flowersView()->currentProgress(), c.bloom);
        EXPECT_FALSE(creature.flowersView()->isAnimationPlaying());
    }
}

TEST(BoardCreatureViewTest, TheFlowersShowTheMiddleFrameAtHalfBloomAndDoNotPlay) {
    CreatureHost host(Percent(0.5));
    const auto& flowers = *host.creature->flowersView();
    const std::size_t middle = flowers.currentFrame();
    EXPECT_NEAR(static_cast<double>(middle), 50, 1);
    host.screen.advance(3);
    EXPECT_EQ(flowers.currentFrame(), middle);
}

TEST(BoardCreatureViewTest, TheBodyHangsBelowTheFaceDownToTheSafeArea) {
    struct Case {
        platform::DeviceProfile device;
        double sideInset;
    };
    for (const auto& c :
         {Case{platform::DeviceProfile::phone(), 17.5}, Case{platform::DeviceProfile::pad(), 100}}) {
        SCOPED_TRACE(c.device.name);
        CreatureHost host(Percent(1.0), c.device);
        const auto& creature = *host.creature;
        const ui::Rect bounds = creature.bounds();
        const ui::Rect image = host.inCreature(*creature.creatureView());
        // The inset is taken off both sides: 35 points in all on the phone, 200 on the pad.
        const double width = bounds.width() - 2 * c.sideInset;
        EXPECT_NEAR(image.minX(), c.sideInset, 1e-6);
        EXPECT_NEAR(image.width(), width, 1e-6);
        EXPECT_NEAR(image.minY(), c.device.safeAreaTop, 1e-6);
        const auto picture = ui::Image::named("creature");
        ASSERT_NE(picture, nullptr);
        EXPECT_NEAR(image.height(), width * picture->size().height / picture->size().width, 1e-6);

        const ui::Rect face = host.inCreature(*creature.faceView());
        // The face takes the top 27.1 % of the image. The body starts there but ends at the safe
        // area, so its height follows the device, not the picture.
        EXPECT_NEAR(face.height(), image.height() * 0.271, 1e-6);
        EXPECT_NEAR(face.minY(), image.minY(), 1e-6);
        const ui::Rect body = host.inCreature(*creature.bodyView());
        EXPECT_NEAR(body.minY(), face.maxY(), 1e-6);
        EXPECT_NEAR(body.maxY(), bounds.height() - c.device.safeAreaBottom, 1e-6);
        EXPECT_NEAR(body.width(), width * 0.78125, 1e-6);
        EXPECT_NEAR(body.midX(), image.midX(), 1e-6);

        const ui::Rect flowers = host.inCreature(*creature.flowersView());
        EXPECT_NEAR(flowers.height(), width * 26 / 67, 1e-6);
        const ui::Rect symbols = host.inCreature(*creature.faceSymbolsView());
        EXPECT_NEAR(symbols.height(), width * 239 / 335, 1e-6);
        EXPECT_NEAR(symbols.width(), width * 19 / 67, 1e-6);
        // For an image 670 points wide the container is 600, the bird 82 and the chameleon 127.
        // The bird stands on the container's middle line at the left; the chameleon is centred on
        // that line at the right.
        const ui::Rect container = host.inCreature(*creature.decorationView());
        EXPECT_NEAR(container.maxY(), body.minY(), 1e-6);
        EXPECT_NEAR(container.width(), width * 60 / 67, 1e-6);
        const ui::Rect bird = host.inCreature(*creature.birdView());
        EXPECT_NEAR(bird.maxY(), container.midY(), 1e-6);
        EXPECT_NEAR(bird.minX(), container.minX(), 1e-6);
        EXPECT_NEAR(bird.width(), width * 41 / 335, 1e-6);
        const ui::Rect chameleon = host.inCreature(*creature.chameleonView());
        EXPECT_NEAR(chameleon.maxX(), container.maxX(), 1e-6);
        EXPECT_NEAR(chameleon.midY(), container.midY(), 1e-6);
        EXPECT_NEAR(chameleon.width(), width * 127 / 670, 1e-6);

        // The content fills the body until its insets change.
        EXPECT_EQ(host.inCreature(*creature.contentView()), body);
        // New insets are followed by new constraints and a layout pass before the frame is read
        // again. Only the bottom edge moves, up by 75.
        host.creature->setContentInsets({0, 0, 75, 0});
        host.creature->makeContentConstraints();
        host.screen.layout();
        const ui::Rect content = host.inCreature(*creature.contentView());
        EXPECT_NEAR(content.maxY(), body.maxY() - 75, 1e-6);
        EXPECT_NEAR(content.minY(), body.minY(), 1e-6);
        EXPECT_TRUE(creature.clipsToBounds());
    }
}

} // namespace
} // namespace pellwyn
