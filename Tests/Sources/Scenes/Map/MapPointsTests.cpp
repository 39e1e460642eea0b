/*
 * Checks where the map strip places its points, where it scrolls and how the road behind it
 * follows, then what the cells and the footer show. Row 0 lies at the bottom of the content and
 * later rows climb towards the footer at the top. The strip has 42 rows: 40 levels and two
 * promotions. The first level neither solved nor skipped is the selected one, and a new list of
 * points scrolls to it. Tests that check the opening position store their progress before the map
 * is built.
 */
#include "Sources/Scenes/Map/MapPointsViewController.hpp"

#include "Assets.hpp"
#include "Sources/Scenes/Map/MapViewModel.hpp"
#include "Sources/Scenes/Map/View/MapPointsCollectionFooterView.hpp"
#include "Tests/Sources/Scenes/Map/MapFixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace pellwyn {
namespace {

using testing::MapFakes;
using testing::ShownMap;
using ui::IndexPath;
using ui::Rect;

// Positions are products and sums of fractions of the width, so they are compared with a small
// tolerance.
constexpr double geometryTolerance = 1e-6;

// Compares the four numbers one by one, so a failure tells which of them is off.
void expectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, geometryTolerance);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, geometryTolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, geometryTolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, geometryTolerance);
}

struct Device {
    platform::DeviceProfile profile;
    // The expected side of a point, as a multiple of the row height.
    double scale;
};

class MapGeometryTest : public ::testing::TestWithParam<Device> {};

TEST_P(MapGeometryTest, PointsZigzagUpFromTheBottomUnderTheFooter) {
    ShownMap shown(GetParam().profile);
    auto& layout = *shown.points().laoyout();
    const double width = GetParam().profile.screenWidth;
    // On a phone 390 points wide a row is 59.28 high and the footer about 354.55. The content is
    // then 42 × 59.28 + 50 + 354.55, about 2894.31.
    const double row = 0.152 * width;
    // At scale 1.275 a point is about 75.58 wide and high, more than its row. Neighbours share
    // some height but do not touch, because they stand on opposite sides.
    const double side = row * GetParam().scale;
    const double footer = width / 1.1;
    const double content = 42 * row + 50 + footer;
    EXPECT_EQ(layout.itemSizeScale, GetParam().scale);
    EXPECT_NEAR(layout.itemSize().width, width, geometryTolerance);
    EXPECT_NEAR(layout.itemSize().height, row, geometryTolerance);
    EXPECT_NEAR(layout.collectionViewContentSize().height, content, geometryTolerance);
    // Below the content: the bottom safe area and the road's 50 points.
    EXPECT_EQ(shown.strip().contentInset().bottom, GetParam().profile.safeAreaBottom + 50);

    for (int index = 0; index < 42; ++index) {
        SCOPED_TRACE(index);
        const auto attributes = layout.layoutAttributesForItemAtIndexPath(IndexPath::make(index));
        ASSERT_TRUE(attributes);
        // Even rows stand left of the middle and odd rows right of it, which makes the zigzag.
        const double x = width * (index % 2 == 0 ? 0.3347 : 0.6653);
        // Counts up from the bottom. On the phone, row 0 is centred 29.64 above the content's end.
        // The top of row 41 is 42 rows up, which leaves 50 points below the footer.
        const double y = content - (index + 0.5) * row;
        expectNear(attributes->frame, Rect::make(x - side / 2, y - side / 2, side, side));
    }
    // The footer tops the content; everything there is comes back for the whole content.
    const auto everything = layout.layoutAttributesForElementsInRect(Rect::make(0, 0, width, content));
    // The 42 points and the footer.
    EXPECT_EQ(everything.size(), 43u);
    const auto footerAttributes =
        std::find_if(everything.begin(), everything.end(), [](const auto& a) { return !a.isCell(); });
    ASSERT_NE(footerAttributes, everything.end());
    expectNear(footerAttributes->frame, Rect::make(0, 0, width, footer));
}

TEST_P(MapGeometryTest, ARectangleGivesExactlyTheElementsWhosePlacedFramesMeetIt) {
    ShownMap shown(GetParam().profile);
    auto& layout = *shown.points().laoyout();
    const double width = GetParam().profile.screenWidth;
    const double content = layout.collectionViewContentSize().height;
    // Brute force: every item and the footer, placed, kept when it meets the rectangle.
    std::vector<ui::CollectionViewLayoutAttributes> all;
    // These frames are asked for one by one, so the search by rectangle is compared with a plain
    // scan that shares none of its shortcuts.
    for (int index = 0; index < 42; ++index) {
        all.push_back(*layout.layoutAttributesForItemAtIndexPath(IndexPath::make(index)));
    }
    all.push_back(ui::CollectionViewLayoutAttributes::forSupplementaryView(
        ui::CollectionElementKind::sectionFooter, IndexPath::make(0), Rect::make(0, 0, width, width / 1.1)));
    // The footer and the first point both have item 0, so the key also says whether the element is
    // a cell.
    const auto key = [](const ui::CollectionViewLayoutAttributes& a) {
        return std::make_pair(a.isCell(), a.indexPath.item);
    };
    int checked = 0;
    // Starts above the content and ends below it, so rectangles that meet nothing are covered too.
    // The step of 13.7 is well below a row's height, so the edges cut the rows at many different
    // places.
    for (double top = -120; top < content + 120; top += 13.7) {
        for (const double height : {1.0, 37.0, 844.0}) {
            // A point fits within its own half of the width. The left half must therefore leave
            // out the odd rows and the right half the even ones, which a search by height alone
            // would get wrong.
            for (const auto& columns :
                 {Rect::make(0, top, width, height), Rect::make(0, top, width / 2, height),
                  Rect::make(width / 2, top, width / 2, height)}) {
                std::set<std::pair<bool, int>> expected, found;
                for (const auto& a : all) {
                    if (a.frame.intersects(columns)) {
                        expected.insert(key(a));
                    }
                }
                for (const auto& a : layout.layoutAttributesForElementsInRect(columns)) {
                    found.insert(key(a));
                    // Placed exactly as asked one by one.
                    if (a.isCell()) {
                        EXPECT_EQ(a.frame, layout.layoutAttributesForItemAtIndexPath(a.indexPath)->frame);
                    }
                }
                // Stops at the first mismatch, as one wrong boundary would otherwise fail for a
                // great many rectangles.
                ASSERT_EQ(found, expected) << columns.origin.x << "," << columns.origin.y << " " << height;
                ++checked;
            }
        }
    }
    // Makes sure the loops ran at all, since an empty content range would pass unnoticed.
    EXPECT_GT(checked, 0);
}

// The two devices differ in width, safe area and point scale, so the same formulas are checked
// with both sets of numbers.
INSTANTIATE_TEST_SUITE_P(PhoneAndPad, MapGeometryTest,
                         ::testing::Values(Device{platform::DeviceProfile::phone(), 1.275},
                                           Device{platform::DeviceProfile::pad(), 1.0}));

TEST(MapPointsTest, ACollectionViewWithoutSizeGetsTinyItemsAndKeepsItsFooter) {
    platform::ScopedDevice phone(platform::DeviceProfile::phone());
    ui::testing::TestScreen screen;
    MapPointsCollectionViewLayout layout;
    // The size before the first invalidation. Invalidating without a collection view then gives 1
    // by 1 items and an empty footer.
    EXPECT_EQ(layout.itemSize(), (ui::Size{50, 50}));
    layout.invalidateLayout();
    EXPECT_EQ(layout.itemSize(), (ui::Size{1, 1}));
    EXPECT_EQ(layout.footerReferenceSize(), (ui::Size{}));

    auto shared = std::make_shared<MapPointsCollectionViewLayout>();
    auto collection = std::make_shared<ui::CollectionView>(Rect::make(0, 0, 390, 844), shared);
    shared->invalidateLayout();
    EXPECT_NEAR(shared->footerReferenceSize().height, 390 / 1.1, geometryTolerance);
    // Losing the width shrinks the items to 1 by 1, but the footer keeps the height computed for
    // 390 points.
    collection->setFrame(Rect::make(0, 0, 0, 844));
    shared->invalidateLayout();
    EXPECT_EQ(shared->itemSize(), (ui::Size{1, 1}));
    EXPECT_NEAR(shared->footerReferenceSize().height, 390 / 1.1, geometryTolerance)
        << "the footer keeps its size";
}

// The map's rest position at the bottom: the road raised by the bottom safe area and the road's inset.
TEST(MapPointsTest, TheSelectedLevelIsCentredWithinTheScrollRangeAndTheRoadFollows) {
    struct Case {
        const char* name;
        std::vector<int> solved;
        // The map index of the level expected in the middle, or empty when the strip cannot scroll
        // far enough to centre it.
        std::optional<int> centred;
    };
    for (const auto& c : std::vector<Case>{{"first level: clamped to the bottom", {}, std::nullopt},
                                           {"level 21 in the middle",
                                            [] {
                                                std::vector<int> solved;
                                                // Solves indexes 0 to 20, which makes index 21 the
                                                // selected level.
                                                for (int i = 0; i < 21; ++i) {
                                                    solved.push_back(i);
                                                }
                                                return solved;
                                            }(),
                                            21}}) {
        SCOPED_TRACE(c.name);
        MapFakes fakes;
        // Must come before the map is built, so that its first appearance already finds the
        // selected level.
        fakes.store(c.solved);
        ShownMap shown(std::move(fakes));
        auto& strip = shown.strip();
        const double maximum = strip.maximumContentOffset().y;
        // The 84 is the bottom safe area of 34 and the road's 50. On the phone the strip can
        // scroll to about 2894.31 - 844 + 84 = 2134.31.
        EXPECT_NEAR(maximum, shown.points().laoyout()->collectionViewContentSize().height - 844 + 84, 1e-9);
        if (!c.centred) {
            // Centring the first level would need an offset of about 2484.67, beyond the maximum
            // of 2134.31, so the strip rests at its bottom.
            EXPECT_NEAR(strip.contentOffset().y, maximum, 1e-9);
            EXPECT_NEAR(shown.points().roadOffset(), -(34 + 50), 1e-9);
            EXPECT_NEAR(shown.points().roadView()->backgroundStack()->contentOffset(), 0, 1e-9);
            continue;
        }
        const auto frame = *strip.layoutAttributesForItem(IndexPath::make(shown.levelRow(*c.centred)));
        // The middle is that of the height left above the inset, (844 - 84) / 2 = 380. Index 21 is
        // in row 23, centred at about 1501.23, so the offset is about 1121.23.
        EXPECT_NEAR(strip.contentOffset().y, frame.frame.midY() - (844 - 84) / 2, 1e-9);
        // The road moves with the strip: scrolled d points up from the bottom, the background is d lower.
        const double scrolled = maximum - strip.contentOffset().y;
        EXPECT_NEAR(shown.points().roadView()->backgroundStack()->contentOffset(), scrolled, 1e-9);
        // The branches move at three quarters of the background's distance: about 759.81 when the
        // strip is scrolled by 1013.08.
        EXPECT_NEAR(shown.points().roadView()->branchesStack()->contentOffset(), scrolled * 0.75, 1e-9);
    }
}

TEST(MapPointsTest, TheRoadFollowsEveryScrollAndEveryNewList) {
    MapFakes fakes;
    ShownMap shown(std::move(fakes));
    auto& strip = shown.strip();
    const double maximum = strip.maximumContentOffset().y;
    // A drag of the player.
    shown.screen().touchDown({200, 400});
    // Drags down 200 points in ten steps, one per frame, which scrolls the strip up towards the
    // later levels.
    for (int step = 1; step <= 10; ++step) {
        shown.screen().touchMove({200, 400.0 + 20 * step});
        shown.screen().advance(1.0 / 60);
    }
    shown.screen().touchUp({200, 600});
    // Gives the strip time to come to rest after the finger lifts, so the offset no longer changes
    // while it is compared.
    shown.screen().advance(3);
    // A loose bound: the test needs a clear scroll, not an exact distance.
    EXPECT_LT(strip.contentOffset().y, maximum - 150);
    EXPECT_NEAR(shown.points().roadView()->backgroundStack()->contentOffset(),
                maximum - strip.contentOffset().y, 1e-9);
    // A new list (solving the selected level) scrolls and moves the road with it at once.
    shown.fakes.store({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // The clock has not moved since the store, so strip and road must already agree.
    EXPECT_NEAR(shown.points().roadView()->backgroundStack()->contentOffset(),
                maximum - strip.contentOffset().y, 1e-9);
    // With indexes 0 to 11 solved, index 12 is the selected level.
    const auto selected = *strip.layoutAttributesForItem(IndexPath::make(shown.levelRow(12)));
    EXPECT_NEAR(strip.contentOffset().y, selected.frame.midY() - 380, 1e-9);
}

TEST(MapPointsTest, TheRoadSitsRightAfterALayoutThatChangesTheContentWithoutAScroll) {
    MapFakes fakes;
    ShownMap shown(std::move(fakes));
    shown.strip().setContentOffset({0, 0});
    // A narrower screen: shorter rows and footer, the same offset.
    shown.screen().window().setFrame(Rect::make(0, 0, 320, 844));
    shown.screen().advance(0);
    // The offset stays 0, so no scroll tells the road to move. It has to follow the layout
    // instead, because the maximum offset has dropped from about 2134.31 to 1623.79.
    EXPECT_EQ(shown.strip().contentOffset().y, 0);
    EXPECT_NEAR(shown.points().laoyout()->itemSize().height, 0.152 * 320, 1e-9);
    EXPECT_NEAR(shown.points().roadView()->backgroundStack()->contentOffset(),
                shown.strip().maximumContentOffset().y, 1e-9);
}

TEST(MapPointsTest, WithoutASelectedLevelNothingScrolls) {
    MapFakes fakes;
    // Covers the indexes of all 40 levels. Skipped levels are passed over like solved ones, so
    // none is left to be selected.
    std::vector<int> all(40);
    for (int i = 0; i < 40; ++i) {
        all[static_cast<std::size_t>(i)] = i;
    }
    fakes.store(all, Level::State::skipped);
    ShownMap shown(std::move(fakes));
    EXPECT_EQ(shown.strip().contentOffset().y, 0) << "the first appearance leaves the strip at its top";
    shown.strip().setContentOffset({0, 500});
    // Sets a new list built from the same progress. Without a target the strip must keep the
    // offset of 500 it was given.
    shown.points().setPoints(MapViewModel::makePoints(shown.fakes.levels->levelsStateRelay.value()));
    EXPECT_EQ(shown.strip().contentOffset().y, 500);

    // A promotion is never the target, even first in the list.
    std::vector<MapPoint> promotionsFirst{MapPoint::promotion(MapPromotion::instagram)};
    // With no stored progress the first level is selected, now in row 1 behind the added
    // promotion.
    for (const auto& point : MapViewModel::makePoints({})) {
        promotionsFirst.push_back(point);
    }
    shown.points().setPoints(promotionsFirst);
    // The first level is too close to the end to be centred, so the strip moves from 500 to its
    // maximum.
    EXPECT_NEAR(shown.strip().contentOffset().y, shown.strip().maximumContentOffset().y, 1e-9);
}

TEST(MapPointsTest, CellsShowNumbersColoursAndPicturesOfTheirPoints) {
    MapFakes fakes;
    // Together with the skipped levels below, indexes 0 to 8 are passed and index 9 becomes the
    // selected level. Index 12 is solved out of turn, beyond it.
    fakes.store({0, 2, 4, 5, 6, 7, 8});
    fakes.store({1, 3}, Level::State::skipped);
    fakes.store({12}, Level::State::solved);
    ShownMap shown(std::move(fakes));
    const ui::Color available = ui::Color::rgb255(0, 12, 36);
    const ui::Color locked = ui::Color::rgb255(88, 161, 176);
    struct Case {
        int row;
        std::optional<std::string> number;
        std::shared_ptr<const ui::Image> icon;
        // Empty for promotions, whose label has no text and whose colour is not compared.
        std::optional<ui::Color> colour;
        bool flies;
        double centerRatio;
    };
    const auto solved = ui::Image::named(asset::image::solvedLevel);
    const auto notSolved = ui::Image::named(asset::image::notSolvedLevel);
    // A level's number is its index plus one, and the promotions in rows 8 and 13 push later
    // levels up. Row 9 therefore shows 9, and row 14 shows 13.
    for (const auto& c : std::vector<Case>{
             {0, "1", solved, available, false, 0.3347},
             {1, "2", notSolved, available, false, 0.6653}, // skipped
             {8, std::nullopt, ui::Image::named(asset::image::instagramLevel), std::nullopt, false, 0.3347},
             {9, "9", solved, available, false, 0.6653},
             {10, "10", notSolved, available, true, 0.3347}, // the first unsolved: selected
             {11, "11", notSolved, locked, false, 0.6653},
             {13, std::nullopt, ui::Image::named(asset::image::vantrelleLevel), std::nullopt, false, 0.6653},
             {14, "13", solved, locked, false, 0.3347}, // solved, yet after the selected level
         }) {
        SCOPED_TRACE(c.row);
        // Scrolls the row into view first, so rows far apart can be checked in one loop.
        const auto cell = shown.cellAt(c.row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->label()->text(), c.number);
        EXPECT_EQ(cell->iconView()->image(), c.icon);
        if (c.colour) {
            EXPECT_EQ(cell->label()->textColor(), *c.colour);
        }
        // A cell can still hold a fly it has taken off, so the fly counts only while the cell is
        // its parent.
        EXPECT_EQ(cell->flyView() && cell->flyView()->superview() == cell.get(), c.flies);
        EXPECT_NEAR(cell->frame().midX(), 390 * c.centerRatio, 1e-6);
    }
}

TEST(MapPointsTest, TheFlyStandsOnTheSelectedNumberAndNeverTwice) {
    ShownMap shown;
    // With no progress stored, the first level is selected and its cell in row 0 carries the fly.
    const auto cell = shown.cellAt(0);
    ASSERT_NE(cell, nullptr);
    const auto fly = cell->flyView();
    ASSERT_NE(fly, nullptr);
    EXPECT_TRUE(fly->isAnimationPlaying());
    EXPECT_EQ(fly->loopMode(), ui::VectorAnimationLoopMode::loop);
    const auto content = cell->contentView()->frame();
    // The fly takes 55 % of the content's width and height, is centred in the cell, and its lower
    // edge meets the top of the number.
    EXPECT_NEAR(fly->frame().width(), content.width() * 0.55, 1e-6);
    EXPECT_NEAR(fly->frame().height(), content.height() * 0.55, 1e-6);
    EXPECT_NEAR(fly->frame().midX(), cell->bounds().midX(), 1e-6);
    EXPECT_NEAR(fly->frame().maxY(), cell->label()->frame().minY(), 1e-6);

    // The same selected level again keeps the one fly.
    cell->setPoint(cell->point());
    cell->setPoint(cell->point());
    // Counts the subviews instead of asking the cell for its fly, because a second fly left behind
    // would show up only here.
    const auto flies = std::count_if(cell->subviews().begin(), cell->subviews().end(), [](const auto& view) {
        return std::dynamic_pointer_cast<ui::VectorAnimationView>(view) != nullptr;
    });
    EXPECT_EQ(flies, 1);

    // Reused for another point, the fly leaves; a selected level again brings a new one.
    cell->prepareForReuse();
    // The test still holds the old fly, so its parent can be read after the cell has dropped it.
    EXPECT_EQ(fly->superview(), nullptr);
    EXPECT_EQ(cell->label()->text(), std::nullopt);
    EXPECT_EQ(cell->iconView()->image(), nullptr);
    cell->setPoint(shown.points().points()[0]);
    ASSERT_NE(cell->flyView(), nullptr);
    // The old fly is still alive, so a different address proves that a new one was made.
    EXPECT_NE(cell->flyView(), fly);
    EXPECT_EQ(cell->flyView()->superview(), cell.get());
    // Shown a level that is not selected, without reuse: no fly.
    cell->setPoint(shown.points().points()[1]);
    // The cell keeps its pointer to the fly here and just takes it out of the view.
    EXPECT_EQ(cell->flyView()->superview(), nullptr);
}

TEST(MapPointsTest, TheFooterEndsTheMapAtItsTop) {
    ShownMap shown;
    // The footer lies at the very top of the content, so the strip has to be there, and laid out,
    // before the footer can be fetched.
    shown.strip().setContentOffset({0, 0});
    shown.screen().advance(0);
    const auto footer = std::dynamic_pointer_cast<MapPointsCollectionFooterView>(
        shown.strip().supplementaryView(ui::CollectionElementKind::sectionFooter, IndexPath::make(0)));
    ASSERT_NE(footer, nullptr);
    expectNear(footer->frame(), Rect::make(0, 0, 390, 390 / 1.1));
    EXPECT_EQ(footer->moreLevelslabel()->text(), "MORE LEVELS");
    EXPECT_EQ(footer->comingSoonlabel()->text(), "COMING SOON");
    EXPECT_EQ(footer->comingSoonlabel()->textColor(), ui::Color::rgb255(0, 12, 36));
    EXPECT_EQ(footer->moreLevelslabel()->textColor(), ui::Color::rgb255(255, 49, 125));
    // The texts stand inside the lower 65 % of the footer.
    const auto more = footer->moreLevelslabel()->convert(footer->moreLevelslabel()->bounds(), footer.get());
    const auto soon = footer->comingSoonlabel()->convert(footer->comingSoonlabel()->bounds(), footer.get());
    // On the phone the texts must start at least about 124.09 points down, 35 % of the footer's
    // 354.55.
    EXPECT_GE(more.minY(), footer->bounds().height() * 0.35 - 1e-6);
    EXPECT_NEAR(soon.minY() - more.maxY(), 2, 1e-6);
    // Four fifths of the phone's width, 312 points.
    EXPECT_NEAR(more.width(), 390 * 0.8, 1e-6);
}

} // namespace
} // namespace pellwyn
