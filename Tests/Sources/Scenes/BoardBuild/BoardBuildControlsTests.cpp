/*
 * Drives two strips of the board editor with simulated taps: the controls, with size steppers and
 * rotate and delete buttons, and the picker, a row of tile previews. Recording delegates collect
 * what each strip reports, and a small host places the strip on a headless phone screen so that
 * taps go through real layout and hit testing. The picker tests also check that each tile gets the
 * right kind of preview, that the previews draw on the random source and event centre they are
 * given, and that a reused cell drops its old preview.
 */
#include "Platform/Core/Device.hpp"
#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Geometry/TransformParts.hpp"
#include "Platform/UI/ViewController.hpp"
#include "Sources/Scenes/BoardBuild/View/BoardBuildControlsView.hpp"
#include "Sources/Scenes/BoardBuild/View/BoardBuildTilesPickerView.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardBarrierCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardGatePlatformCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardPortalCell.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardRotatorCell.hpp"
#include "Sources/Scenes/Game/Board/Items/FigureView.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Tests/Support/Screens/ScreenWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using testing::ScreenWorld;
using ui::testing::TestScreen;

// Keeps each size in the order reported but only counts the button presses, so a test can tell one
// report from several and check that a button sent no size.
class RecordingControlsDelegate final : public BoardBuildControlsViewDelegate {
public:
    void boardBuildControlsViewDidChangeSize(BoardBuildControlsView&, const Size& size) override {
        sizes.push_back(size);
    }
    void boardBuildControlsViewDidPressRotate(BoardBuildControlsView&) override { ++rotates; }
    void boardBuildControlsViewDidPressRemove(BoardBuildControlsView&) override { ++removes; }

    std::vector<Size> sizes;
    int rotates = 0;
    int removes = 0;
};

// Copies each picked tile, so the picks can be compared with expected tiles after the callback has
// returned.
class RecordingPickerDelegate final : public BoardBuildTilesPickerViewDelegate {
public:
    void boardBuildTilesPickerViewDidPick(BoardBuildTilesPickerView&, const Board::Tile& tile) override {
        picks.push_back(tile);
    }
    std::vector<Board::Tile> picks;
};

// A view placed along the bottom of a headless phone screen.
struct StripHost {
    explicit StripHost(std::shared_ptr<ui::View> strip, double height)
        : root(std::make_shared<ui::ViewController>()) {
        screen.window().setRootViewController(root);
        // Laid out once first so that the root's bounds, which give the strip its width, are
        // settled before they are read. The second pass below places the strip's own subviews.
        screen.layout();
        strip->setFrame(ui::Rect::make(0, 600, root->view()->bounds().width(), height));
        root->view()->addSubview(strip);
        screen.layout();
    }

    // The minus (left) or plus (right) half of a stepper.
    void step(const ui::Stepper& stepper, bool up) {
        // A quarter of the width from the centre is the middle of one half: on a stepper 100 wide
        // the taps land 25 to the left or right.
        const ui::Point centre = ScreenWorld::centre(stepper);
        screen.tap({centre.x + (up ? 1 : -1) * stepper.bounds().width() / 4, centre.y});
    }

    TestScreen screen;
    std::shared_ptr<ui::ViewController> root;
};

TEST(BoardBuildControls, StepperTapsReportTheWholeSizeWithinTheLimits) {
    auto controls = BoardBuildControlsView::make();
    auto delegate = std::make_shared<RecordingControlsDelegate>();
    StripHost host(controls, BoardBuildControlsView::height);
    // Labels are written before any delegate is there.
    EXPECT_EQ(controls->widthLabel()->text(), "width: 3");
    EXPECT_EQ(controls->heightLabel()->text(), "height: 5");
    controls->setDelegate(delegate);

    // The rows build on each other, because the controls are not reset between them: the height
    // rows start from the width of 12 left by the row before. Their order must stay as it is.
    struct Case {
        std::string name;
        std::function<const ui::Stepper&()> stepper;
        bool up;
        int taps;
        // A half at its limit is disabled: only taps that change a value report.
        std::size_t reports;
        Size last;
        std::string widthText;
        std::string heightText;
    };
    // The return type is spelled out because a plain lambda would deduce a value, and the function
    // wrapper would then hand back a reference to a temporary.
    const auto width = [&]() -> const ui::Stepper& { return *controls->widthControl(); };
    const auto height = [&]() -> const ui::Stepper& { return *controls->heightControl(); };
    const std::vector<Case> cases{
        {"width below 3 stays", width, false, 2, 0, {3, 5}, "width: 3", "height: 5"},
        {"width stops at 12", width, true, 12, 9, {12, 5}, "width: 12", "height: 5"},
        {"height stops at 20", height, true, 20, 15, {12, 20}, "width: 12", "height: 20"},
        {"height down to 5", height, false, 20, 15, {12, 5}, "width: 12", "height: 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delegate->sizes.clear();
        for (int i = 0; i < c.taps; ++i) {
            host.step(c.stepper(), c.up);
        }
        ASSERT_EQ(delegate->sizes.size(), c.reports);
        // The first case reports nothing, and reading the last element of an empty vector is
        // undefined. The size and labels below are checked in either case.
        if (c.reports > 0) {
            EXPECT_EQ(delegate->sizes.back(), c.last);
        }
        EXPECT_EQ(controls->size(), c.last);
        EXPECT_EQ(controls->widthLabel()->text(), c.widthText);
        EXPECT_EQ(controls->heightLabel()->text(), c.heightText);
    }
}

TEST(BoardBuildControls, RotateAndDeleteButtonsReport) {
    auto controls = BoardBuildControlsView::make();
    auto delegate = std::make_shared<RecordingControlsDelegate>();
    controls->setDelegate(delegate);
    StripHost host(controls, BoardBuildControlsView::height);
    EXPECT_EQ(controls->rotateButton()->bounds().size, (ui::Size{32, 32}));
    EXPECT_EQ(controls->deleteButton()->frame().minX(), controls->rotateButton()->frame().maxX() + 15);
    EXPECT_EQ(controls->rotateButton()->frame().maxY(), BoardBuildControlsView::height - 2.5);
    // One tap on rotate and two on delete give different counts, so swapped callbacks would show
    // up.
    host.screen.tap(ScreenWorld::centre(*controls->rotateButton()));
    host.screen.tap(ScreenWorld::centre(*controls->deleteButton()));
    host.screen.tap(ScreenWorld::centre(*controls->deleteButton()));
    EXPECT_EQ(delegate->rotates, 1);
    EXPECT_EQ(delegate->removes, 2);
    // The buttons must not send a size along with their own report.
    EXPECT_TRUE(delegate->sizes.empty());
}

// Scrolls the picker to the row and taps it as a finger would.
void tapRow(StripHost& host, BoardBuildTilesPickerView& picker, int row) {
    const auto indexPath = ui::IndexPath::make(row);
    // Without animation the row is in its final place after the next layout, so its cell exists
    // and the centre computed below is where the tap must go.
    picker.collectionView()->scrollToItem(indexPath, ui::CollectionViewScrollPosition::centeredHorizontally,
                                          false);
    host.screen.layout();
    const auto cell = picker.collectionView()->cellForItem(indexPath);
    // A failed assertion returns from this helper only. The calling test goes on, and then fails
    // on its own check of the picks.
    ASSERT_NE(cell, nullptr);
    host.screen.tap(ScreenWorld::centre(*cell));
}

TEST(BoardBuildTilesPicker, EachRowReportsItsTileAndShowsItsPreview) {
    auto picker = BoardBuildTilesPickerView::make({});
    auto delegate = std::make_shared<RecordingPickerDelegate>();
    picker->setDelegate(delegate);
    StripHost host(picker, 80);

    using namespace fixtures;
    struct Case {
        Board::Tile tile;
        // Tells whether a view is the right preview for the tile. The predicates use pointer
        // casts, which give null for another view type, so a wrong preview yields false.
        std::function<bool(const ui::View&)> isPreview;
    };
    // The identifier is captured by value, because the returned predicate outlives this call.
    const auto figureOf = [](Figure::ID id) {
        return [id](const ui::View& view) {
            const auto* figureView = dynamic_cast<const FigureView*>(&view);
            return figureView && figureView->figure().id == id;
        };
    };
    const auto rotatorOf = [](Rotator::Type type) {
        return [type](const ui::View& view) {
            const auto* cell = dynamic_cast<const BoardRotatorCell*>(&view);
            return cell && cell->rotator().type == type;
        };
    };
    const std::vector<Case> cases{
        {Board::Tile{figure(blue, up, {}, {})}, figureOf(blue)},
        {Board::Tile{figure(orange, up, {}, {})}, figureOf(orange)},
        {Board::Tile{figure(violet, up, {}, {})}, figureOf(violet)},
        {Board::Tile{barrier({})},
         [](const ui::View& view) {
             const auto* cell = dynamic_cast<const BoardBarrierCell*>(&view);
             return cell && cell->state() == BoardBarrierCell::State::closed;
         }},
        {Board::Tile{staticRotator({}, up)}, rotatorOf(Rotator::Type::static_)},
        {Board::Tile{dynamicRotator({}, up)}, rotatorOf(Rotator::Type::dynamic)},
        {Board::Tile{portal({}, {})},
         [](const ui::View& view) { return dynamic_cast<const BoardPortalCell*>(&view) != nullptr; }},
        {Board::Tile{gate({}, {})},
         [](const ui::View& view) { return dynamic_cast<const BoardGatePlatformCell*>(&view) != nullptr; }},
    };
    // The table must list the picker's tiles in the same order, since it is matched by row. There
    // are eight: three figures in rows 0 to 2, the barrier in 3, two rotators in 4 and 5, the
    // portal in 6 and the gate in 7.
    ASSERT_EQ(picker->collectionView()->numberOfItemsInSection(0), static_cast<int>(cases.size()));
    for (int row = 0; row < static_cast<int>(cases.size()); ++row) {
        SCOPED_TRACE(row);
        // Cleared for each row, so the comparison after the tap demands exactly one report and the
        // right tile.
        delegate->picks.clear();
        tapRow(host, *picker, row);
        EXPECT_EQ(delegate->picks, (std::vector<Board::Tile>{cases[row].tile}));
        const auto cell = std::dynamic_pointer_cast<BoardBuildTilesPickerCell>(
            picker->collectionView()->cellForItem(ui::IndexPath::make(row)));
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cases[row].isPreview(*cell->tileView()));
        EXPECT_EQ(cell->tileView()->frame(), cell->contentView()->bounds());
        // A preview fills its cell, so if it took touches itself the tap might not reach the cell
        // and select the row.
        EXPECT_FALSE(cell->tileView()->isUserInteractionEnabled());
        EXPECT_EQ(cell->bounds().size, BoardBuildTilesPickerView::itemSize);
    }
}

TEST(BoardBuildTilesPicker, RepeatedTapsReportAgainAndRowsPastTheListReportNothing) {
    auto picker = BoardBuildTilesPickerView::make({});
    auto delegate = std::make_shared<RecordingPickerDelegate>();
    picker->setDelegate(delegate);
    StripHost host(picker, 80);
    // Tapping a row that is already selected must report again, so that the same tile can be
    // picked several times in a row.
    for (int i = 0; i < 3; ++i) {
        tapRow(host, *picker, 3);
    }
    EXPECT_EQ(delegate->picks, std::vector<Board::Tile>(3, BoardBuildTilesPickerView::tiles()[3]));

    delegate->picks.clear();
    // Called directly, as no tap can reach these rows. With rows 0 to 7 in the list, 8 is the
    // first past the end and -1 the last before the start.
    picker->collectionViewDidSelectItem(*picker->collectionView(), ui::IndexPath::make(8));
    picker->collectionViewDidSelectItem(*picker->collectionView(), ui::IndexPath::make(-1));
    EXPECT_TRUE(delegate->picks.empty());
}

TEST(BoardBuildTilesPicker, TheBarrierPreviewDrawsItsFlowerFromTheGivenRandomSource) {
    // The first service is the random source and the second the event centre, which this test
    // leaves null.
    auto picker = BoardBuildTilesPickerView::make({std::make_shared<platform::SeededRandom>(11), nullptr});
    StripHost host(picker, 80);
    const auto cell = std::dynamic_pointer_cast<BoardBuildTilesPickerCell>(
        picker->collectionView()->cellForItem(ui::IndexPath::make(3)));
    ASSERT_NE(cell, nullptr);
    const auto* shown = dynamic_cast<const BoardBarrierCell*>(cell->tileView().get());
    ASSERT_NE(shown, nullptr);
    // The only preview that draws, and it draws once: the same flower as a bush from that seed.
    platform::SeededRandom seed(11);
    // A fresh generator with the same seed repeats the same sequence, so the values agree only if
    // the preview took the first draws. A draw by another preview, or building this one twice from
    // the same source, would shift the sequence.
    const BoardBarrierCell expected(BoardBarrierCell::State::closed, seed);
    EXPECT_EQ(shown->hasFlower(), expected.hasFlower());
    EXPECT_EQ(shown->xFlowerAnchor(), expected.xFlowerAnchor());
    EXPECT_EQ(shown->yFlowerAnchor(), expected.yFlowerAnchor());
}

TEST(BoardBuildTilesPicker, ThePortalPreviewHearsTheForegroundFromTheGivenEvents) {
    // A notification centre apart from the one on the screen's loop, so the test can tell which of
    // the two the portal listens to.
    const auto events = platform::NotificationCenter::make();
    auto picker = BoardBuildTilesPickerView::make({nullptr, events});
    StripHost host(picker, 80);
    // Row 6 is the portal. It is scrolled into view without animation and laid out, so that its
    // cell exists before it is fetched.
    const auto row = ui::IndexPath::make(6);
    picker->collectionView()->scrollToItem(row, ui::CollectionViewScrollPosition::centeredHorizontally,
                                           false);
    host.screen.layout();
    const auto cell =
        std::dynamic_pointer_cast<BoardBuildTilesPickerCell>(picker->collectionView()->cellForItem(row));
    ASSERT_NE(cell, nullptr);
    const auto portal = std::dynamic_pointer_cast<BoardPortalCell>(cell->tileView());
    ASSERT_NE(portal, nullptr);
    // Reads the presentation, the value as animated at this moment; the transform set on the view
    // itself need not show how far a running animation has come.
    const auto swirl = [&] {
        return ui::TransformParts::of(portal->iconView()->presentation().transform).rotation;
    };
    host.screen.advance(1);
    // The icon must first be turned away from zero, or the return to zero at the end would prove
    // nothing.
    EXPECT_GT(std::abs(swirl()), 0.1);
    host.screen.loop()->notifications().post(platform::AppNotification::willEnterForeground);
    // Advancing by zero lets pending work run without moving the clock, so the swirl cannot turn
    // any further by itself.
    host.screen.advance(0);
    EXPECT_GT(std::abs(swirl()), 0.1) << "the installed main loop's notifications are not the picker's";
    events->post(platform::AppNotification::willEnterForeground);
    host.screen.advance(0);
    // Entering the foreground starts the swirl afresh, and as no time has passed since, the
    // rotation reads zero.
    EXPECT_NEAR(swirl(), 0, 1e-6);
}

TEST(BoardBuildTilesPicker, ReconfiguringACellReplacesItsPreview) {
    // Built without a collection view, so that it can be configured twice in a row, as happens
    // when a cell is reused.
    BoardBuildTilesPickerCell cell(ui::Rect::make(0, 0, 60, 60));
    const auto tiles = BoardBuildTilesPickerView::tiles();
    const BoardCellServices cells{std::make_shared<platform::SeededRandom>(1), nullptr};
    cell.configure(tiles[0], cells);
    // Holding the first preview keeps it alive after it is replaced, so its superview can still be
    // asked for.
    const auto first = cell.tileView();
    cell.configure(tiles[6], cells);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(cell.tileView()->superview(), cell.contentView().get());
    // One subview in all: the new preview takes the old one's place and is not stacked on top of
    // it.
    EXPECT_EQ(cell.contentView()->subviews().size(), 1u);
}

} // namespace
} // namespace pellwyn
