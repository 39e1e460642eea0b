/*
 * Exercises the map screen from the outside: fakes are set up, handed to a shown map, and touches
 * sent through the test screen end up in recording fakes for sounds, analytics and the delegate.
 * Whatever must hold when the map is first made is set on the fakes before they are moved into the
 * shown map; later changes go through the copy it holds. The cases cover layout, refused services,
 * taps on points and bar items, progress made while another screen is on top, and release of the
 * controller.
 */
#include "Sources/Scenes/Map/MapViewController.hpp"

#include "Sources/Common/ClickSound.hpp"
#include "Sources/Common/Controller/Bar/SoundyNavigationItem.hpp"
#include "Tests/Sources/Scenes/Map/MapFixtures.hpp"
#include "Utils/UtilsCore/Sources/Environment.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pellwyn {
namespace {

using testing::MapFakes;
using testing::ShownMap;

TEST(MapViewControllerTest, TheMapFillsTheScreenUnderTheBarWithTheDustOnTop) {
    ShownMap shown;
    const auto& map = *shown.map;
    EXPECT_EQ(map.barHeight(), 84);
    // The content starts at y 0 although the bar is 84 high, so it runs beneath the bar instead of
    // starting below it.
    EXPECT_EQ(map.contentView()->frame(), ui::Rect::make(0, 0, 390, 844));
    EXPECT_EQ(map.contentView()->backgroundColor(), ui::Color::rgb255(150, 198, 208));
    EXPECT_EQ(shown.points().view()->frame(), ui::Rect::make(0, 0, 390, 844));
    EXPECT_EQ(shown.points().parent(), shown.map.get());
    // The dust covers the content, above the strip, and takes no touches.
    const auto& dust = map.dustEmitter()->node();
    EXPECT_EQ(dust->superview(), map.contentView().get());
    EXPECT_EQ(map.contentView()->subviews().back(), dust);
    EXPECT_EQ(dust->frame(), ui::Rect::make(0, 0, 390, 844));
    EXPECT_FALSE(dust->isUserInteractionEnabled());
    // An emitter without cells would pass the frame and order checks above and still show nothing.
    EXPECT_FALSE(dust->wrapped()->emitterCells().empty());
}

// Services without a run loop are refused as the map is made, not when the first points arrive.
TEST(MapViewControllerTest, ServicesWithoutARunLoopAreRefusedAsTheMapIsMade) {
    MapFakes fakes;
    auto services = fakes.services();
    // Only the loop is removed from an otherwise full set of services, so the exception can be put
    // down to it.
    services.screens.loop = nullptr;
    EXPECT_THROW(MapViewController(Background::color(ui::Color::whiteColor()), false, services),
                 std::invalid_argument);
}

// Each case stores some progress, taps one point and compares sound, delegate and analytics. A tap
// on a locked level still clicks and shrinks the point; it just opens nothing.
TEST(MapViewControllerTest, TapsOnPointsOpenWhatTheMapAllows) {
    struct Case {
        const char* name;
        std::vector<int> solved;
        bool openAnyLevel;
        // The map index of the tapped level, or a promotion.
        std::variant<int, MapPromotion> tapped;
        bool opensLevel;
    };
    // With levels 0 and 1 solved the selected level is 2. In {0, 1, 4} the first gap is also at 2,
    // so level 4 stays locked although its own state is solved. The tweak lifts the lock, which is
    // why level 9 opens.
    const std::vector<Case> cases = {
        {"the selected level", {0, 1}, false, 2, true},
        {"a solved level before it", {0, 1}, false, 0, true},
        {"a locked level", {0, 1}, false, 3, false},
        {"a locked level that was solved once", {0, 1, 4}, false, 4, false},
        {"a locked level with open any level", {0, 1}, true, 9, true},
        {"the social page", {}, false, MapPromotion::instagram, false},
        {"the other app", {}, false, MapPromotion::vantrelle, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapFakes fakes;
        // Progress and tweak are stored before the fakes are moved, so the map is made with them
        // in place.
        fakes.store(c.solved);
        fakes.setTweak(Tweaks::openAnyLevel(), c.openAnyLevel);
        ShownMap shown(std::move(fakes));
        // A level's index is not its row once promotions stand before it: level 9 has one
        // promotion ahead of it and so sits in row 10. The helpers look the row up.
        const int row = std::holds_alternative<int>(c.tapped)
                            ? shown.levelRow(std::get<int>(c.tapped))
                            : shown.row(MapPoint::promotion(std::get<MapPromotion>(c.tapped)));
        const ui::Point at = shown.centerOf(row);
        // The dust lies over the point; the tap still reaches it.
        EXPECT_EQ(shown.map->dustEmitter()->node()->hitTest(
                      shown.map->dustEmitter()->node()->convertFrom(at, nullptr), nullptr),
                  nullptr);
        const auto pressed = shown.cellAt(row);
        ASSERT_TRUE(pressed);
        // Press and release are sent separately so that the shrunken state can be seen in between.
        shown.screen().touchDown(at);
        // The point shrinks under the finger.
        EXPECT_EQ(pressed->pressedContent().transform(), ui::AffineTransform::scale(0.9));
        shown.screen().touchUp(at);
        // Time is moved on so that the point can have grown back by the last check of the loop.
        shown.screen().advance(0.2);

        EXPECT_EQ(shown.fakes.sounds->sounds(), std::vector<Sound>{sounds::click()}) << "every tap clicks";
        if (const auto* index = std::get_if<int>(&c.tapped)) {
            // The count is asserted before the first entry is read, so a missing call ends the
            // test instead of reading past an empty vector.
            ASSERT_EQ(shown.delegate->levels.size(), c.opensLevel ? 1u : 0u);
            if (c.opensLevel) {
                EXPECT_EQ(shown.delegate->levels[0], *shown.fakes.levels->level(*index));
            }
            EXPECT_TRUE(shown.fakes.analytics->events.empty());
        } else {
            const auto promotion = std::get<MapPromotion>(c.tapped);
            EXPECT_EQ(shown.delegate->promotions, std::vector<MapPromotion>{promotion});
            EXPECT_EQ(shown.fakes.analytics->events,
                      std::vector<AnalyticsEvent>{AnalyticsEvent::plain(
                          "Map Promotion Tap", {{"Promotion", std::string(rawValue(promotion))}})});
        }
        // The pressed point grew back.
        EXPECT_EQ(pressed->pressedContent().transform(), ui::AffineTransform::identity());
    }
}

TEST(MapViewControllerTest, ASelectionOfARowWithoutAPointDoesNothing) {
    MapFakes fakes;
    ShownMap shown(std::move(fakes));
    // Without progress the map has 42 points in rows 0 to 41, so 42 is the first row past the end,
    // 99 lies far beyond it and -1 before the start.
    for (const int row : {42, 99, -1}) {
        // The handler is called directly, because no touch can land on a row that does not exist.
        shown.points().collectionViewDidSelectItem(shown.strip(), ui::IndexPath::make(row));
    }
    EXPECT_TRUE(shown.fakes.sounds->played.empty());
    EXPECT_TRUE(shown.delegate->levels.empty());
    EXPECT_TRUE(shown.fakes.analytics->events.empty());
}

TEST(MapViewControllerTest, APromotionIsLoggedEvenWithoutADelegate) {
    MapFakes fakes;
    ShownMap shown(std::move(fakes));
    shown.map->setDelegate({});
    // Both selections click, but just the promotion is logged: two sounds, one event. With the
    // delegate cleared, neither may depend on someone listening.
    shown.map->mapPointsViewControllerDidSelect(MapPoint::promotion(MapPromotion::vantrelle));
    shown.map->mapPointsViewControllerDidSelect(shown.points().points()[0]);
    ASSERT_EQ(shown.fakes.analytics->events.size(), 1u);
    EXPECT_EQ(shown.fakes.sounds->played.size(), 2u);
}

TEST(MapViewControllerTest, TheItemsAskForSettingsAndTheBuilderWhichOnlyTheTweakShows) {
    MapFakes fakes;
    // Set explicitly, because the default depends on the build and the plus item has to be visible
    // for the taps below.
    fakes.setTweak(Tweaks::showPlusButton(), true);
    ShownMap shown(std::move(fakes));
    const auto& bar = *shown.map->navigationBar();
    ASSERT_NE(bar.leftItem(), nullptr);
    ASSERT_NE(bar.rightItem(), nullptr);
    // Converting to nullptr gives window coordinates, which is what the test screen taps in.
    const auto middle = [](const std::shared_ptr<NavigationItem>& item) {
        return item->view()->convert(item->view()->bounds().center(), nullptr);
    };
    EXPECT_FALSE(bar.leftItem()->view()->isHidden());
    shown.screen().tap(middle(bar.rightItem()));
    shown.screen().tap(middle(bar.leftItem()));
    EXPECT_EQ(shown.delegate->settings, 1);
    EXPECT_EQ(shown.delegate->builders, 1);
    EXPECT_EQ(shown.fakes.sounds->played.size(), 2u) << "both items click";

    // Turned off while the map shows: the plus item hides and a tap there reaches nothing.
    shown.fakes.setTweak(Tweaks::showPlusButton(), false);
    EXPECT_TRUE(bar.leftItem()->view()->isHidden());
    EXPECT_FALSE(bar.rightItem()->view()->isHidden());
    // The tap goes to the same spot as before, so the count staying at 1 shows that the hidden
    // item no longer takes touches.
    shown.screen().tap(middle(bar.leftItem()));
    EXPECT_EQ(shown.delegate->builders, 1);
}

TEST(MapViewControllerTest, InTestRunsAndReleaseBuildsThePlusItemFollowsTheDefault) {
    MapFakes fixed;
    // A store made this way takes no changes, so the item can only follow the build's debug flag:
    // shown in a debug build, hidden otherwise.
    fixed.tweakStore = Tweaks::makeStore(false, {});
    ShownMap shown(std::move(fixed));
    EXPECT_EQ(shown.map->navigationBar()->leftItem()->view()->isHidden(), !Environment::isDebug());
}

TEST(MapViewControllerTest, ProgressMadeWhileTheMapIsCoveredShowsWhenItIsUncovered) {
    MapFakes fakes;
    ShownMap shown(std::move(fakes));
    // Covered by another screen: the points still follow the stored progress.
    auto cover = std::make_shared<ui::ViewController>();
    shown.map->present(cover, false);
    shown.screen().advance(0);
    shown.fakes.store({0, 1, 2});
    // Levels 0 to 2 are solved, so level 3 is next. Its row is also 3, as the first promotion
    // comes only at row 8.
    const auto* selected = shown.points().points()[3].asLevel();
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(selected->isSelected);
    cover->dismiss(false);
    shown.screen().advance(0);
    const auto cell = shown.cellAt(3);
    ASSERT_NE(cell, nullptr);
    // The points were already right while covered; these checks are about the cells, which must
    // show the fly on the new level and the solved image on an old one.
    EXPECT_NE(cell->flyView(), nullptr);
    EXPECT_EQ(shown.cellAt(0)->iconView()->image(), ui::Image::named(asset::image::solvedLevel));
}

TEST(MapViewControllerTest, AScreenThatIsGoneHearsNothingMore) {
    MapFakes fakes;
    // These shared pointers are taken before the fakes are moved away, so the stores outlive the
    // screen and can still publish after it is gone.
    const auto levels = fakes.levels;
    const auto tweaks = fakes.tweakStore;
    std::weak_ptr<MapViewController> weak;
    {
        ShownMap shown(std::move(fakes));
        weak = shown.map;
        // The window lets go of its root controller first; the reset then drops the test's own
        // reference. In between, the weak pointer must find no further owner, such as a
        // subscription callback holding the map.
        shown.screen().window().setRootViewController(nullptr);
        shown.map.reset();
        EXPECT_TRUE(weak.expired()) << "nothing keeps the map alive";
        // Both stores publish after the map is gone. A subscription left behind would now call
        // into a destroyed object.
        levels->setState(Level::State::solved, levels->level(0)->id);
        tweaks->setValue(Tweaks::showPlusButton(), false);
    }
    EXPECT_EQ(levels->levelsStateRelay.observerCount(), 0u);
}

} // namespace
} // namespace pellwyn
