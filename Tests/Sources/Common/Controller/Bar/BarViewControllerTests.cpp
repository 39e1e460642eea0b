/*
 * Lays out bar screens in a simulated phone window and checks where the bar, the content and the
 * bar's items end up, then drives the items with touches. Most expected frames come from one sum:
 * the bar is its own height plus the safe area at the top, and the content starts either beneath
 * that or at zero when it is fullscreen. The window must be laid out after a change before frames
 * are read, and rendered before pixels are read. LevelScreen supplies items with countable actions
 * for the touch test.
 */
#include "Platform/UI/Image.hpp"
#include "Sources/Common/Appearance/FontFactory.hpp"
#include "Sources/Common/Controller/Bar/BarViewController.hpp"
#include "Sources/Common/Controller/Bar/SoundyNavigationItem.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Tests/Support/Services/RecordingSoundService.hpp"
#include "Utils/UtilsCore/Sources/NavigationBarLabelItem.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace pellwyn {
namespace {

using ui::testing::TestScreen;

// A bar screen as the game screen makes one: a menu on the left, restart on the right, content beneath.
class LevelScreen : public BarViewController {
public:
    LevelScreen(bool fullscreen, std::shared_ptr<SoundService> sounds)
        : BarViewController(fullscreen, Background::image(ui::Image::named("blue_background"))),
          sounds_(std::move(sounds)) {}

    // Counted apart, so that a tap reaching the wrong item's action shows up.
    int menus = 0;
    int restarts = 0;
    void openMenu() { ++menus; }
    void restart() { ++restarts; }

protected:
    void viewDidLoad() override {
        BarViewController::viewDidLoad();
        // shared_from_this needs a shared_ptr that already owns the screen, so this could not be
        // done in the constructor. The items take the screen as their target with its own type,
        // hence the cast.
        const auto self = std::static_pointer_cast<LevelScreen>(shared_from_this());
        navigationBar()->setLeftItem(SoundyNavigationItem::menu(self, &LevelScreen::openMenu, sounds_));
        navigationBar()->setRightItem(SoundyNavigationItem::restart(self, &LevelScreen::restart, sounds_));
        navigationBar()->setTitleItem(std::make_shared<NavigationBarLabelItem>(
            "Level 12", ui::Color::rgb255(0, 12, 36), font::montserrat(24, ui::FontWeight::heavy)));
    }

private:
    std::shared_ptr<SoundService> sounds_;
};

// Changes just the top inset of the standard phone, so the width of 390 and height of 844 stay as
// the frames below expect.
platform::DeviceProfile phoneWithTopInset(double top) {
    auto device = platform::DeviceProfile::phone();
    device.safeAreaTop = top;
    return device;
}

TEST(BarViewControllerTest, TheBarTopsTheScreenBelowTheSafeAreaAndKeepsItsItemsOutOfIt) {
    for (const double top : {47.0, 44.0, 0.0}) {
        SCOPED_TRACE(top);
        TestScreen screen(phoneWithTopInset(top));
        auto bar = std::make_shared<BarViewController>(false, Background::clear());
        // The bar's own height leaves out the safe area, and can be read before the view is
        // loaded.
        EXPECT_EQ(bar->barHeight(), 84);
        screen.window().setRootViewController(bar);
        screen.layout();
        // With a top of 47 the bar is 131 high and the content runs from 131 for 713 points. With
        // a top of 0 the bar is 84 and the content gets 760.
        EXPECT_EQ(bar->navigationBar()->frame(), ui::Rect::make(0, 0, 390, 84 + top));
        // The bar's frame reaches up under the safe area, and this top inset is what pushes the
        // items back out of it.
        EXPECT_EQ(bar->navigationBar()->contentInsets(), (ui::EdgeInsets{top, 20, 0, 20}));
        EXPECT_EQ(bar->contentView()->frame(), ui::Rect::make(0, 84 + top, 390, 844 - 84 - top));
        EXPECT_TRUE(bar->view()->clipsToBounds());
        // The background, then the content, then the bar on top.
        const auto& subviews = bar->view()->subviews();
        // Stops here on a wrong count, since the indexing below would run past the end.
        ASSERT_EQ(subviews.size(), 3u);
        EXPECT_EQ(subviews[0], bar->backgroundView());
        EXPECT_EQ(subviews[1], bar->contentView());
        EXPECT_EQ(subviews[2], bar->navigationBar());
    }
}

TEST(BarViewControllerTest, ContentGoesUnderTheBarOrBelowItAndMovesAtOnceWhenAskedAfterLoading) {
    TestScreen screen;
    auto bar = std::make_shared<BarViewController>(true, Background::clear());
    screen.window().setRootViewController(bar);
    screen.layout();
    EXPECT_EQ(bar->contentView()->frame(), ui::Rect::make(0, 0, 390, 844));

    // The view is loaded by now, so the flag has to move content that is already in place.
    bar->setContentViewFullscreen(false);
    screen.layout();
    EXPECT_EQ(bar->contentView()->frame(), ui::Rect::make(0, 131, 390, 713));
    bar->setContentViewFullscreen(true);
    screen.layout();
    EXPECT_EQ(bar->contentView()->frame(), ui::Rect::make(0, 0, 390, 844));

    // A taller bar takes the content's top with it.
    bar->setContentViewFullscreen(false);
    bar->setBarHeight(100);
    screen.layout();
    // 100 for the bar plus the phone's 47 of safe area.
    EXPECT_EQ(bar->navigationBar()->frame().size.height, 147);
    EXPECT_EQ(bar->contentView()->frame().origin.y, 147);
}

TEST(BarViewControllerTest, TheBarFollowsTheSafeAreaWhenItChanges) {
    TestScreen screen;
    auto bar = std::make_shared<BarViewController>(false, Background::clear());
    // The bar screen's view is placed inside a host, because a window's root would be given the
    // whole window and could not be shifted down.
    auto host = std::make_shared<ui::ViewController>();
    screen.window().setRootViewController(host);
    screen.layout();
    // Shown lower than the window's top, the screen has no unsafe top edge left.
    host->view()->addSubview(bar->view());
    // Starting at 100, the view lies wholly below the 47 point safe area, so nothing is added to
    // the bar's 84.
    bar->view()->setFrame(ui::Rect::make(0, 100, 390, 744));
    screen.layout();
    EXPECT_EQ(bar->navigationBar()->contentInsets().top, 0);
    EXPECT_EQ(bar->navigationBar()->frame().size.height, 84);

    // Back at the window's top the overlap is 47 again, and 84 + 47 gives 131.
    bar->view()->setFrame(ui::Rect::make(0, 0, 390, 844));
    screen.layout();
    EXPECT_EQ(bar->navigationBar()->contentInsets().top, 47);
    EXPECT_EQ(bar->navigationBar()->frame().size.height, 131);
}

TEST(BarViewControllerTest, ItemsClickAndRunTheScreensActionsThroughRealTouches) {
    TestScreen screen;
    auto sounds = std::make_shared<testing::RecordingSoundService>();
    // Made fullscreen, so the content lies under the bar and the touches also show that the bar in
    // front receives them.
    auto level = std::make_shared<LevelScreen>(true, sounds);
    screen.window().setRootViewController(level);
    screen.layout();
    const auto& bar = *level->navigationBar();
    const auto left = bar.leftItem()->view();
    const auto right = bar.rightItem()->view();
    // Both icons sit in the band below the safe area, 20 points in from the sides.
    EXPECT_NEAR(left->frame().origin.x, 20, 0.5);
    EXPECT_NEAR(right->frame().maxX(), 370, 0.5);
    EXPECT_GE(left->frame().origin.y, 47);
    EXPECT_LE(left->frame().maxY(), 131);

    // The item sits inside the bar, so its centre is converted out of its own coordinates before
    // the tap.
    screen.tap(left->convert(left->bounds().center(), nullptr));
    screen.tap(right->convert(right->bounds().center(), nullptr));
    // The second tap on the right makes the two counts differ, which would expose swapped actions.
    screen.tap(right->convert(right->bounds().center(), nullptr));
    EXPECT_EQ(level->menus, 1);
    EXPECT_EQ(level->restarts, 2);
    // One click for each of the three taps, whichever item was hit.
    ASSERT_EQ(sounds->played.size(), 3u);

    screen.render();
    // The dark ink of the icons shows over the blue ground.
    const auto ink = ui::Color::rgb255(0, 12, 36);
    // Counts the sample points, one point apart across the left item's frame, whose colour is
    // within 0.1 of the ink.
    int inked = 0;
    for (double x = left->frame().minX(); x < left->frame().maxX(); x += 1) {
        for (double y = left->frame().minY(); y < left->frame().maxY(); y += 1) {
            inked += ui::testing::near(screen.pixel({x, y}), ink, 0.1) ? 1 : 0;
        }
    }
    // A low bar on purpose: it proves that the icon is drawn in ink without fixing its exact
    // shape.
    EXPECT_GT(inked, 20);
}

} // namespace
} // namespace pellwyn
