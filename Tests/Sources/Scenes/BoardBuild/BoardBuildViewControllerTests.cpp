#include "Platform/Core/Device.hpp"
#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Geometry/TransformParts.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildViewController.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardPortalCell.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Tests/Support/Screens/ScreenWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace pellwyn {
namespace {

using namespace fixtures;
using testing::ScreenWorld;
using ui::testing::TestScreen;

class RecordingEditorDelegate final : public BoardBuildViewControllerDelegte {
public:
    void boardBuildViewControllerDidPressMenu(BoardBuildViewController&) override { ++menus; }
    void boardBuildViewControllerDidFinish(BoardBuildViewController&, const Board& board) override {
        finished.push_back(board);
    }
    int menus = 0;
    std::vector<Board> finished;
};

// The editor filling a headless screen, with a recording delegate; on the screen's loop unless given one of
// its own.
struct EditorHost {
    explicit EditorHost(const platform::DeviceProfile& device = platform::DeviceProfile::phone(),
                        std::shared_ptr<platform::RunLoop> loop = nullptr)
        : scope(device), screen(device), viewModel(std::make_shared<BoardBuildViewModel>()),
          editor(std::make_shared<BoardBuildViewController>(
              viewModel,
              BoardBuildViewController::Services{loop ? std::move(loop) : screen.loop(),
                                                 {std::make_shared<platform::SeededRandom>(3), events}})),
          delegate(std::make_shared<RecordingEditorDelegate>()) {
        editor->setDelegate(delegate);
        screen.window().setRootViewController(editor);
        screen.layout();
    }

    ui::Rect frameOf(const ui::View& view) const { return view.convert(view.bounds(), nullptr); }
    void tapCell(const Point& point) {
        screen.layout();
        screen.tap(ScreenWorld::centre(*editor->boardView()->cellAt(point)));
        screen.layout();
    }
    // A tap on the plus (right) or minus (left) half of one of the size steppers.
    void step(const ui::Stepper& stepper, bool up) {
        const ui::Point centre = ScreenWorld::centre(stepper);
        screen.tap({centre.x + (up ? 1 : -1) * stepper.bounds().width() / 4, centre.y});
        screen.layout();
    }
    void pick(int row) {
        editor->tilesPickerView()->collectionViewDidSelectItem(*editor->tilesPickerView()->collectionView(),
                                                               ui::IndexPath::make(row));
        screen.layout();
    }
    // The board points whose cells carry a border, as drawn now.
    std::vector<Point> borderedCells() const {
        std::vector<Point> bordered;
        editor->boardView()->matrixView()->cells().forEachPosition(
            [&](std::int64_t row, std::int64_t column, const std::shared_ptr<BoardCell>& cell) {
                if (cell->layer().borderWidth() > 0) {
                    EXPECT_EQ(cell->layer().borderWidth(), BoardBuildViewController::selectionBorderWidth);
                    EXPECT_EQ(cell->layer().borderColor(), palette::ground());
                    bordered.push_back({column, row});
                }
            });
        return bordered;
    }

    platform::ScopedDevice scope;
    TestScreen screen;
    // Where the editor's portals hear the application's life, apart from the installed main loop's.
    std::shared_ptr<platform::NotificationCenter> events = platform::NotificationCenter::make();
    std::shared_ptr<BoardBuildViewModel> viewModel;
    std::shared_ptr<BoardBuildViewController> editor;
    std::shared_ptr<RecordingEditorDelegate> delegate;
};

TEST(BoardBuildEditor, LaysOutTheBoardAboveTheControlsAndThePicker) {
    for (const auto& device : {platform::DeviceProfile::phone(), platform::DeviceProfile::pad()}) {
        SCOPED_TRACE(device.name);
        EditorHost host(device);
        const auto& root = *host.editor->view();
        const ui::Rect bounds = root.bounds();
        const auto safe = root.safeAreaInsets();
        const ui::Rect picker = host.frameOf(*host.editor->tilesPickerView());
        const ui::Rect controls = host.frameOf(*host.editor->controlsView());
        const ui::Rect creature = host.frameOf(*host.editor->boardCreatureView());
        EXPECT_EQ(picker, (ui::Rect::make(0, bounds.height() - safe.bottom - 80, bounds.width(), 80)));
        EXPECT_EQ(controls, (ui::Rect::make(0, picker.minY() - 60, bounds.width(), 60)));
        EXPECT_EQ(creature, (ui::Rect::make(0, 0, bounds.width(), bounds.height() - safe.bottom)));
        EXPECT_EQ(host.editor->boardCreatureView()->contentInsets().bottom, 160);
        EXPECT_EQ(host.editor->boardCreatureView()->bloom(), Percent(1.0));

        const ui::Rect menu = host.frameOf(*host.editor->menuButton());
        const ui::Rect done = host.frameOf(*host.editor->doneButton());
        EXPECT_EQ(menu.origin, (ui::Point{20, safe.top + 20}));
        EXPECT_EQ(done.maxX(), bounds.width() - 20);
        EXPECT_EQ(done.midY(), menu.midY());
        EXPECT_EQ(host.editor->doneButton()->title(ui::ControlStates::normal), "DONE");

        // The board view fills the creature's content view, whose bottom keeps clear of the strips.
        const ui::Rect board = host.frameOf(*host.editor->boardView());
        EXPECT_EQ(host.editor->boardView()->superview(),
                  host.editor->boardCreatureView()->contentView().get());
        EXPECT_LE(board.maxY(), controls.minY());
        EXPECT_EQ(root.backgroundColor(), palette::ground());
    }
}

// The editor runs on the loop and hears the events of its services: services without a loop are refused as
// it is made, a design published on another thread is drawn when that loop turns (not the installed main
// loop), and its portals restart their swirl when those events tell of the foreground.
TEST(BoardBuildEditor, RunsOnTheLoopAndEventsOfItsServices) {
    EXPECT_THROW(BoardBuildViewController(std::make_shared<BoardBuildViewModel>(), {}),
                 std::invalid_argument);

    const auto loop = platform::RunLoop::makeManual();
    EditorHost host(platform::DeviceProfile::phone(), loop);
    const Board design = makeBoard({3, 5}, {}, {portal({0, 0}, {2, 4})});
    std::thread elsewhere([&host, &design] { host.viewModel->boardRelay.accept(design); });
    elsewhere.join();
    host.screen.advance(0.1);
    const auto portalAt = [&host](const Point& end) {
        return std::dynamic_pointer_cast<BoardPortalCell>(host.editor->boardView()->cellAt(end));
    };
    EXPECT_EQ(portalAt({0, 0}), nullptr) << "nothing waits on the installed main loop";
    loop->runUntilIdle();
    const auto portalCell = portalAt({0, 0});
    ASSERT_NE(portalCell, nullptr);

    const auto swirl = [&portalCell] {
        return ui::TransformParts::of(portalCell->iconView()->presentation().transform).rotation;
    };
    host.screen.advance(1);
    EXPECT_GT(std::abs(swirl()), 0.1);
    host.events->post(platform::AppNotification::willEnterForeground);
    host.screen.advance(0);
    EXPECT_NEAR(swirl(), 0, 1e-6);
}

TEST(BoardBuildEditor, LoadingPublishesTheControlsSizeAndDrawsIt) {
    EditorHost host;
    EXPECT_EQ(host.viewModel->boardRelay.value(), makeBoard({3, 5}, {}));
    const auto& cells = host.editor->boardView()->matrixView()->cells();
    EXPECT_EQ(cells.rows(), 5);
    EXPECT_EQ(cells.columns(), 3);

    host.editor->boardBuildControlsViewDidChangeSize(*host.editor->controlsView(), {4, 6});
    EXPECT_EQ(host.viewModel->boardRelay.value(), makeBoard({4, 6}, {}));
    EXPECT_EQ(host.editor->boardView()->matrixView()->cells().columns(), 4);
}

TEST(BoardBuildEditor, PickedTilesAreDrawnAndTheSelectionSurvivesEveryRedraw) {
    EditorHost host;
    host.pick(1); // orange: (0, 0) → (0, 1)
    host.pick(4); // a static rotator at (0, 2)
    EXPECT_EQ(host.viewModel->boardRelay.value(),
              makeBoard({3, 5}, {figure(orange, up, {0, 0}, {0, 1})}, {staticRotator({0, 2}, up)}));
    ASSERT_EQ(host.editor->boardView()->figureViews().size(), 1u);

    // Tapping the figure view itself selects its cell.
    host.screen.tap(ScreenWorld::centre(*host.editor->boardView()->figureViews()[0]));
    EXPECT_EQ(host.borderedCells(), (std::vector<Point>{{0, 0}}));
    // A new board means new cells: the border follows.
    host.pick(6);
    EXPECT_EQ(host.borderedCells(), (std::vector<Point>{{0, 0}}));
    host.editor->boardBuildControlsViewDidPressRotate(*host.editor->controlsView());
    EXPECT_EQ(host.viewModel->boardRelay.value().figures[0].direction, left);
    EXPECT_EQ(host.borderedCells(), (std::vector<Point>{{0, 0}}));

    // Onto a free cell: the figure moves and nothing stays selected.
    host.tapCell({2, 4});
    EXPECT_EQ(host.viewModel->boardRelay.value().figures[0].position, (Point{2, 4}));
    EXPECT_TRUE(host.borderedCells().empty());

    host.tapCell({0, 2});
    host.tapCell({0, 2});
    EXPECT_TRUE(host.borderedCells().empty());
    host.tapCell({0, 2});
    host.editor->boardBuildControlsViewDidPressRemove(*host.editor->controlsView());
    EXPECT_EQ(host.viewModel->boardRelay.value().tools.size(), 1u);
    EXPECT_TRUE(host.borderedCells().empty());
}

TEST(BoardBuildEditor, ResizingKeepsTheTilesAndTheSelectionAndNewTilesGoInside) {
    EditorHost host;
    int published = 0;
    auto counting = host.viewModel->boardRelay.subscribe([&published](const Board&) { ++published; });
    const auto board = [&host] { return host.viewModel->boardRelay.value(); };
    const auto& width = *host.editor->controlsView()->widthControl();
    host.pick(1); // orange: (0, 0) → (0, 1)
    host.pick(3); // a barrier at (0, 2)

    // Wider: the same tiles, one more column drawn; the barrier goes to the new column.
    host.step(width, true);
    EXPECT_EQ(board(), makeBoard({4, 5}, {figure(orange, up, {0, 0}, {0, 1})}, {barrier({0, 2})}));
    EXPECT_EQ(host.editor->boardView()->matrixView()->cells().columns(), 4);
    host.tapCell({0, 2});
    host.tapCell({3, 4});
    EXPECT_EQ(board().tools, (std::vector<Tool>{barrier({3, 4})}));

    // Narrower again, with an empty cell of the last column selected: the barrier stays outside the size,
    // and the selection stays too, also when a tile is placed (inside, on the first free cell).
    host.tapCell({3, 0});
    host.step(width, false);
    EXPECT_EQ(board(), makeBoard({3, 5}, {figure(orange, up, {0, 0}, {0, 1})}, {barrier({3, 4})}));
    EXPECT_EQ(host.editor->boardView()->matrixView()->cells().columns(), 3);
    EXPECT_EQ(host.viewModel->selectedPositionRelay.value(), (Point{3, 0}));
    host.pick(3);
    EXPECT_EQ(board().tools, (std::vector<Tool>{barrier({3, 4}), barrier({0, 2})}));
    EXPECT_EQ(host.viewModel->selectedPositionRelay.value(), (Point{3, 0}));

    // The selection outside counts as taken: a free cell tapped then moves nothing, publishes the board
    // unchanged and clears the selection.
    const Board before = board();
    const int publishedBefore = published;
    host.tapCell({2, 4});
    EXPECT_EQ(board(), before);
    EXPECT_EQ(published, publishedBefore + 1);
    EXPECT_EQ(host.viewModel->selectedPositionRelay.value(), std::nullopt);
    counting.dispose();
}

TEST(BoardBuildEditor, MenuAndDoneReportTheDesign) {
    EditorHost host;
    host.pick(0);
    host.screen.tap(ScreenWorld::centre(*host.editor->menuButton()));
    host.screen.tap(ScreenWorld::centre(*host.editor->doneButton()));
    EXPECT_EQ(host.delegate->menus, 1);
    EXPECT_EQ(host.delegate->finished,
              (std::vector<Board>{makeBoard({3, 5}, {figure(blue, up, {0, 0}, {0, 1})})}));
}

TEST(BoardBuildEditor, GoesAwayWithItsScreen) {
    std::weak_ptr<BoardBuildViewController> weak;
    auto viewModel = std::make_shared<BoardBuildViewModel>();
    {
        EditorHost host;
        weak = host.editor;
        viewModel = host.viewModel;
        host.screen.window().setRootViewController(nullptr);
        host.editor.reset();
    }
    EXPECT_TRUE(weak.expired());
    // Its subscriptions went with it.
    EXPECT_EQ(viewModel->boardRelay.observerCount(), 0u);
    EXPECT_EQ(viewModel->selectedPositionRelay.observerCount(), 0u);
}

} // namespace
} // namespace pellwyn
