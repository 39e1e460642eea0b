/*
 * Drives the map scene in a fake window through taps and advanced time, and checks which screens
 * are on the stack, which are freed and what the fakes recorded. A fixture stores progress, builds
 * the scene on it and offers gestures such as opening, skipping, solving and closing a level; most
 * of them also wait for the cross-fade, so the next step finds a settled screen. The tests follow
 * a level from the map to its exits, then cover restarts, grounds, settings, promotions and the
 * board builder. Weak pointers are used to observe lifetime, as a strong one would keep a left
 * screen alive.
 */
#include "Sources/Scenes/Map/MapScene.hpp"

#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/ScopedEnvironmentVariable.hpp"
#include "Platform/UI/ActivityViewController.hpp"
#include "Sources/Common/Model/Board/BoardCoding.hpp"
#include "Sources/Scenes/Ads/AdsBannerScene.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildScene.hpp"
#include "Sources/Scenes/Game/GameScene.hpp"
#include "Sources/Scenes/Game/GameWinViewController.hpp"
#include "Sources/Scenes/Map/PromotedApp.hpp"
#include "Tests/Sources/Scenes/Map/MapFixtures.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"
#include "Tests/Support/Platform/ReferencePicture.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Utils/UtilsCore/Sources/Directory.hpp"
#include "Utils/UtilsCore/Sources/Environment.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace pellwyn {
namespace {

using testing::MapFakes;
using VideoResult = RewardedVideoProvider::Result;

// The cross-fade's three phases, with room to spare.
constexpr double crossFade = 2;

struct RecordingMapSceneDelegate final : MapSceneDelegate {
    int settings = 0;
    void mapSceneDidRequestSettings() override { ++settings; }
};

// The first `count` levels solved, so the one after them is the selected one.
std::vector<int> firstLevels(int count) {
    // A count of 3 gives 0, 1, 2 and leaves index 3 selected; 0 gives an empty list. The count
    // must not be negative, because the cast would turn it into a huge size.
    std::vector<int> indexes(static_cast<std::size_t>(count));
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}

// The map scene as the root of the fakes' window, its map shown.
struct ShownMapScene {
    // Members are initialised in their declared order, so the fakes are in place before the scene
    // asks them for services, and the delegate exists before the body hands it over.
    explicit ShownMapScene(MapFakes given = MapFakes())
        : fakes(std::move(given)),
          scene(std::make_shared<MapScene>(
              std::make_shared<MapViewController>(Background::color(ui::Color::whiteColor()), false,
                                                  fakes.services()),
              fakes.services())) {
        // Skips go through the level-skip screen's video, which the tests end by hand.
        fakes.world->mediator->rewardedVideoReady = false;
        scene->setDelegate(delegate);
        world().screen.window().setRootViewController(scene);
        world().screen.window().makeKeyAndVisible();
        world().advance(0);
    }

    // With the first levels solved.
    explicit ShownMapScene(int solved)
        : ShownMapScene([&] {
              // The progress is stored before the delegated constructor runs, so the map is built
              // on it and needs no refresh.
              MapFakes fakes;
              fakes.store(firstLevels(solved));
              return fakes;
          }()) {}

    testing::ScreenWorld& world() const { return *fakes.world; }
    MapViewController& map() const { return *scene->mapViewController(); }
    const std::vector<std::shared_ptr<ui::ViewController>>& stack() const {
        return scene->navigator()->viewControllers();
    }
    // The banner scene on top of the map's stack; null while the map shows.
    std::shared_ptr<AdsBannerScene> banner() const {
        return std::dynamic_pointer_cast<AdsBannerScene>(scene->navigator()->topViewController());
    }
    // A level's game scene is the content of a banner scene, so it is reached through the banner
    // on top and is null when the map or another kind of screen is there.
    std::shared_ptr<GameScene> game() const {
        const auto top = banner();
        return top ? std::dynamic_pointer_cast<GameScene>(top->content()) : nullptr;
    }
    // The map index of the level on top; none while the map shows.
    std::optional<std::size_t> shownIndex() const {
        // The local scene hides the member of the same name: here it is the game scene and not the
        // map scene.
        const auto scene = game();
        return scene ? fakes.levels->index(scene->level().id) : std::nullopt;
    }

    // A finger on the level's point of the map, through the window's hit testing with the dust on top.
    void tapLevel(int index) {
        auto& points = *map().pointsViewController();
        // The cell is looked up for the level's row, which need not equal the level's index, since
        // the list of points also holds promotions.
        const auto cell = testing::mapCellAt(points, testing::mapLevelRow(points, index), world().screen);
        // An assertion in a helper leaves just the helper, so the calling test carries on after a
        // failure here.
        ASSERT_NE(cell, nullptr);
        world().screen.tap(cell->convert(cell->bounds().center(), nullptr));
    }
    void openLevel(int index) {
        tapLevel(index);
        // Waiting out the cross-fade matters, because a tap made while it runs opens nothing.
        world().advance(crossFade);
        // Also fails when the map is still on top, since an empty optional differs from any index.
        ASSERT_EQ(shownIndex(), static_cast<std::size_t>(index));
    }
    // Needs a level on top. The video is ended by hand as watched, and the cross-fade then leads
    // to the next level, or to the map after the last one.
    void skip() {
        world().tap(*game()->gameViewController()->skipButton());
        world().endVideo(VideoResult::watched);
        world().advance(crossFade);
    }
    // Leaves without solving or skipping, so the level stays the selected one and can be opened
    // again.
    void close() {
        world().tap(*game()->gameViewController()->navigationBar()->leftItem()->view());
        world().advance(crossFade);
    }
    // Taps the level's stored solution, letting each move slide to its end.
    void playSolution() {
        const auto game = this->game()->gameViewController();
        // Taps are read from the original board, so they do not depend on where the figures have
        // moved meanwhile. The last tap is also followed by 0.75 seconds, which callers must count
        // in their own timing.
        for (const auto& point : game->boardViewController()->originalBoard().solution.pellwyn) {
            world().tap(*game->boardViewController()->boardView()->cellAt(point));
            world().advance(0.75);
        }
    }
    // Plays the level's stored solution and continues from the win popup.
    void solve() {
        playSolution();
        // Gives the ending time to play out, because the win popup is presented some time after
        // the last move.
        world().advance(8);
        const auto win =
            std::dynamic_pointer_cast<GameWinViewController>(this->game()->presentedViewController());
        ASSERT_NE(win, nullptr);
        world().tap(*win->continueButton());
        world().advance(crossFade);
    }

    MapFakes fakes;
    std::shared_ptr<MapScene> scene;
    std::shared_ptr<RecordingMapSceneDelegate> delegate = std::make_shared<RecordingMapSceneDelegate>();
};

// Indexes start at 0, so the sixth level is index 5 and the last of the forty is 39. The review
// request depends on the level being left and not on the way out or the screen that follows:
// closing the sixth asks once, closing the seventh does not.
TEST(MapSceneTest, EveryExitFromALevelMovesOnOrReturnsAndOnlyTheSixthLevelAsksForAReview) {
    struct Case {
        const char* name;
        int opened;
        std::function<void(ShownMapScene&)> exit;
        // The level shown afterwards; none for the map.
        std::optional<std::size_t> next;
        int reviews;
    };
    const auto skip = [](ShownMapScene& shown) { shown.skip(); };
    const auto close = [](ShownMapScene& shown) { shown.close(); };
    const auto solve = [](ShownMapScene& shown) { shown.solve(); };
    const std::vector<Case> cases = {
        {"solve the sixth", 5, solve, 6, 1},    {"skip the sixth", 5, skip, 6, 1},
        {"close the sixth", 5, close, {}, 1},   {"skip the fifth", 4, skip, 5, 0},
        {"close the seventh", 6, close, {}, 0}, {"skip the last", 39, skip, {}, 0},
        {"solve the first", 0, solve, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Solving as many levels as the opened index makes the opened level the selected one: 5
        // solved levels are 0 to 4, and index 5 comes next.
        ShownMapScene shown(c.opened);
        shown.openLevel(c.opened);
        // The map and one banner scene. A change in this number after the exit tells moving on
        // from returning.
        ASSERT_EQ(shown.stack().size(), 2u);
        // Held weakly so that the check for a freed level below is not defeated by the test
        // itself.
        const std::weak_ptr<GameScene> finished = shown.game();

        c.exit(shown);
        EXPECT_EQ(shown.shownIndex(), c.next);
        EXPECT_EQ(shown.fakes.storeReview->requestCount(), c.reviews);
        if (c.next) {
            // The finished level's banner scene stays below the new one, without its game scene.
            ASSERT_EQ(shown.stack().size(), 3u);
            EXPECT_TRUE(shown.stack()[1]->children().empty());
            // The game scene is detached but still alive at this point; it is freed on the way
            // back to the map, as the other branch checks.
            ASSERT_FALSE(finished.expired());
            EXPECT_EQ(finished.lock()->parent(), nullptr);
        } else {
            // Comparing the whole stack shows both that one screen is left and that it is the
            // original map.
            EXPECT_EQ(shown.stack(),
                      std::vector<std::shared_ptr<ui::ViewController>>{shown.scene->mapViewController()});
            EXPECT_TRUE(finished.expired()) << "nothing keeps a level that was left";
        }
    }
}

TEST(MapSceneTest, EachExitFromTheSixthLevelAsksAgainOnceTheScreenHasChanged) {
    ShownMapScene shown(5);
    shown.openLevel(5);
    // The close item is tapped directly, as close() would run the cross-fade through and hide the
    // moment before the request.
    shown.world().tap(*shown.game()->gameViewController()->navigationBar()->leftItem()->view());
    EXPECT_EQ(shown.fakes.storeReview->requestCount(), 0) << "not while the cross-fade runs";
    shown.world().advance(crossFade);
    EXPECT_EQ(shown.fakes.storeReview->requestCount(), 1);

    // Closing solved nothing, so the same level is still there to be opened a second time.
    shown.openLevel(5);
    // Skipping leaves the sixth level as well, so the count rises to 2, and the seventh is now on
    // top.
    shown.skip();
    EXPECT_EQ(shown.fakes.storeReview->requestCount(), 2);
    shown.close();
    EXPECT_EQ(shown.fakes.storeReview->requestCount(), 2) << "closing the seventh asks for nothing";
}

// Moving on pushes a new banner scene over the finished one, so three skips give 1 + 3 + 1 = 5
// screens. One close must then drop all of them at once.
TEST(MapSceneTest, LevelsPlayedInARowStackUpAndAreAllFreedOnTheWayBackToTheMap) {
    ShownMapScene shown;
    shown.tapLevel(0);
    shown.tapLevel(0);
    shown.world().advance(crossFade);
    ASSERT_EQ(shown.stack().size(), 2u) << "a second tap during the cross-fade opens nothing";

    // Both the game scene and its banner are recorded for each level, since either could be kept
    // alive without the other.
    std::vector<std::weak_ptr<ui::ViewController>> played;
    for (int level = 0; level < 3; ++level) {
        played.push_back(shown.game());
        played.push_back(shown.banner());
        shown.skip();
    }
    EXPECT_EQ(shown.shownIndex(), 3u);
    EXPECT_EQ(shown.stack().size(), 5u) << "the map, three finished levels and the current one";
    // The level still being played is added too, so the check covers all four levels.
    played.push_back(shown.game());
    played.push_back(shown.banner());

    shown.close();
    EXPECT_EQ(shown.stack().size(), 1u);
    EXPECT_EQ(shown.scene->navigator()->topViewController(), shown.scene->mapViewController());
    for (const auto& screen : played) {
        EXPECT_TRUE(screen.expired()) << "a level screen outlives the way back";
    }
    // The map shows the progress made on the way.
    const auto* selected = shown.map().pointsViewController()->points()[3].asLevel();
    // A point that is not a level gives null here, so this also guards the access below.
    ASSERT_NE(selected, nullptr);
    EXPECT_TRUE(selected->isSelected);
}

// The same storage serves two scenes in turn, as it would two runs of the program. The solution
// has to be stored without the win popup, which has not been reached when the program ends.
TEST(MapSceneTest, ASolutionTheProgramEndedOnShowsOnTheMapAtTheNextStart) {
    // Declared outside the block so that the storage outlives the first scene and its fakes.
    std::shared_ptr<InMemoryStorage> store;
    {
        // Level 1 solved by its last tap, and the window closed a second later, in the fireworks.
        ShownMapScene shown;
        shown.openLevel(0);
        shown.playSolution();
        // With the 0.75 seconds that follow the last tap, this makes one second, well short of the
        // 8 that solve() waits for the popup.
        shown.world().advance(0.25);
        ASSERT_EQ(shown.game()->presentedViewController(), nullptr) << "the win popup has not come yet";
        // The termination notice is posted by hand, while the scene is still alive to react to it.
        shown.world().screen.loop()->notifications().post(platform::AppNotification::willTerminate);
        store = shown.fakes.world->storage;
    }
    // Only the storage is carried over; the scene and the other fakes are new, so what the map
    // shows must come from what was stored.
    ShownMapScene next(
        MapFakes(platform::DeviceProfile::phone(), testing::ScreenWorld::AdNetwork::scripted, store));
    const auto& points = next.map().pointsViewController()->points();
    // Searched by the level's own index, because the points also include promotions, for which
    // asLevel() is null.
    const auto first = std::find_if(points.begin(), points.end(), [](const MapPoint& point) {
        return point.asLevel() && point.asLevel()->index == 0;
    });
    ASSERT_NE(first, points.end());
    EXPECT_EQ(first->asLevel()->level.state, Level::State::solved);
    // Collecting every selected index lets one comparison catch a wrong selection, a missing one
    // and a second one. Index 1 is level 2.
    std::vector<int> selected;
    for (const auto& point : points) {
        if (point.asLevel() && point.asLevel()->isSelected) {
            selected.push_back(point.asLevel()->index);
        }
    }
    EXPECT_EQ(selected, std::vector<int>{1}) << "level 2 is next, and only it";
}

// In these cases each solved level adds 0.05 to the progress: 3 levels give 0.15 and 13 give 0.65.
// The pairs 3 and 4, and 12 and 13, lie on either side of a change of ground.
TEST(MapSceneTest, ALevelOpensOnTheGroundOfTheProgressMadeSoFar) {
    struct Case {
        int solved;
        Background ground;
    };
    const std::vector<Case> cases = {
        {0, Background::forProgress(Percent(0.0))},   {3, Background::forProgress(Percent(0.15))},
        {4, Background::forProgress(Percent(0.2))},   {12, Background::forProgress(Percent(0.6))},
        {13, Background::forProgress(Percent(0.65))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.solved);
        ShownMapScene shown(c.solved);
        shown.openLevel(c.solved);
        EXPECT_EQ(shown.banner()->background(), c.ground);
        // The game scene has a clear background, so the ground set on the banner scene around it
        // shows through.
        EXPECT_EQ(shown.game()->background(), Background::clear());
    }
    // Without these two checks the cases above would pass even if all progress gave the same
    // ground.
    EXPECT_NE(Background::forProgress(Percent(0.15)), Background::forProgress(Percent(0.2)));
    EXPECT_NE(Background::forProgress(Percent(0.6)), Background::forProgress(Percent(0.65)));
}

// The cross-fade from the map looks as its reference picture does, the level stands on its own ground and
// the map comes back.
TEST(MapSceneTest, ALevelCrossFadesOverTheMapAndBack) {
    ShownMapScene shown(13);
    auto& screen = shown.world().screen;
    const auto mapView = shown.map().view();
    // A spot close to the left edge, half-way down the screen, used to compare the ground before,
    // during and after the level.
    const ui::Point ground{4, 420};
    // Pixels come from the last rendered picture, so the screen is rendered again before each
    // reading.
    screen.render();
    const auto mapGround = screen.pixel(ground);

    // Tapped without openLevel(), which would run past the middle of the cross-fade that the
    // picture is taken in.
    shown.tapLevel(13);
    shown.world().advance(0.65);
    EXPECT_TRUE(ui::testing::looksLike(screen, "map-cross-fade"));
    shown.world().advance(crossFade);
    screen.render();
    EXPECT_EQ(mapView->window(), nullptr) << "the map leaves the window under a level";
    EXPECT_FALSE(ui::testing::near(screen.pixel(ground), mapGround, 0.05));

    shown.close();
    screen.render();
    EXPECT_NE(mapView->window(), nullptr);
    EXPECT_TRUE(ui::testing::near(screen.pixel(ground), mapGround, 0.05));
}

TEST(MapSceneTest, SettingsGoToTheOwnerAndPromotionsOpenTheirWebLinks) {
    ShownMapScene shown;
    shown.world().tap(*shown.map().navigationBar()->rightItem()->view());
    EXPECT_EQ(shown.delegate->settings, 1);

    auto& points = *shown.map().pointsViewController();
    for (const auto promotion : {MapPromotion::instagram, MapPromotion::vantrelle}) {
        SCOPED_TRACE(rawValue(promotion));
        // Emptied for each promotion, so the list compared below holds just the link opened in
        // this pass.
        shown.fakes.opener->opened.clear();
        const auto row = points.dataSource()->indexPath(MapPoint::promotion(promotion));
        ASSERT_TRUE(row);
        const auto cell = testing::mapCellAt(points, row->item, shown.world().screen);
        ASSERT_NE(cell, nullptr);
        shown.world().screen.tap(cell->convert(cell->bounds().center(), nullptr));
        // The desktop opens no app schemes: the web page opens instead.
        const auto webURL = PromotedApp::forPromotion(promotion).webURL;
        ASSERT_TRUE(webURL);
        EXPECT_EQ(shown.fakes.opener->opened, std::vector<std::string>{webURL->absoluteString()});
    }
    // One event for each of the two promotions, while the stack still holds nothing but the map.
    EXPECT_EQ(shown.world().count("Map Promotion Tap"), 2u);
    EXPECT_EQ(shown.stack().size(), 1u);

    // Without an owner the settings item does nothing.
    shown.scene->setDelegate({});
    shown.world().tap(*shown.map().navigationBar()->rightItem()->view());
    EXPECT_EQ(shown.delegate->settings, 1);
}

// A player's tweaks (each at its default): the plus item shows in debug builds only. There it opens the
// builder, where a picked figure is turned to face its finish, played, saved and shared; done returns to
// the map and frees the builder.
TEST(MapSceneTest, ThePlusItemOpensTheBoardBuilderInDebugBuildsOnly) {
    platform::testing::ScratchFolder dataHome("pellwyn-map-builder");
    // Set before the documents folder is asked for, so the builder's files land in the scratch
    // folder. Declared after that folder, the variable is restored before the folder object is
    // destroyed.
    platform::ScopedEnvironmentVariable dataHomeVariable("XDG_DATA_HOME", dataHome.path().string());
    MapFakes fakes;
    fakes.tweakStore = Tweaks::makeStore(false, {});
    fakes.boardShare.documents = path(Directory::documents);
    ShownMapScene shown(std::move(fakes));
    auto& world = shown.world();
    const auto plus = shown.map().navigationBar()->leftItem();
    ASSERT_NE(plus, nullptr);
    // The item exists in both kinds of build and differs just in being hidden.
    EXPECT_EQ(plus->view()->isHidden(), !Environment::isDebug());
    if (!Environment::isDebug()) {
        // A hidden item cannot be tapped, so the handler is called directly to show that the scene
        // itself refuses as well.
        shown.scene->mapViewControllerDidSelectBuilder();
        world.advance(crossFade);
        EXPECT_EQ(shown.stack().size(), 1u) << "release builds never open the builder";
        return;
    }

    world.tap(*plus->view());
    world.advance(0.65);
    world.advance(crossFade);
    // Kept weak from the start; the strong pointers needed for the steps below live inside the
    // block and are gone before the builder is checked for being freed.
    std::weak_ptr<BoardBuildScene> builder =
        std::dynamic_pointer_cast<BoardBuildScene>(shown.scene->navigator()->topViewController());
    ASSERT_FALSE(builder.expired());
    ASSERT_EQ(shown.stack().size(), 2u);
    {
        const auto scene = builder.lock();
        auto& editor = *scene->buildViewController();
        const auto orangeTile =
            editor.tilesPickerView()->collectionView()->cellForItem(ui::IndexPath::make(1));
        ASSERT_NE(orangeTile, nullptr);
        world.tap(*orangeTile);
        world.tap(*editor.boardView()->cellAt({0, 0}));
        // Two turns leave the figure facing down, the direction the saved board is compared with
        // at the end.
        world.tap(*editor.controlsView()->rotateButton());
        world.tap(*editor.controlsView()->rotateButton());
        world.tap(*editor.doneButton());
        world.advance(1);

        const auto solution = std::dynamic_pointer_cast<BoardBuildSolutionViewController>(
            scene->navigator()->topViewController());
        ASSERT_NE(solution, nullptr);
        // One tap on the figure plays it to its finish, and this tap becomes the saved solution,
        // {0, 0}.
        world.tap(*solution->boardViewController()->boardView()->cellAt({0, 0}));
        world.advance(8);

        const auto share =
            std::dynamic_pointer_cast<BoardBuildShareViewController>(scene->navigator()->topViewController());
        ASSERT_NE(share, nullptr);
        // Typed without an extension; the file is read back below as level41.json.
        share->filenameField()->setText("level41");
        world.tap(*share->saveButton());
        world.advance(1);
        const auto sheet =
            std::dynamic_pointer_cast<ui::ActivityViewController>(share->presentedViewController());
        ASSERT_NE(sheet, nullptr);
        world.tap(*sheet->buttons().at(0));
        world.advance(1);
        world.tap(*share->doneButton());
    }
    world.advance(crossFade);
    // The solution and share screens were on the builder's own navigator, so leaving the builder
    // takes them along and the map's stack is back to one screen.
    EXPECT_EQ(shown.stack(),
              std::vector<std::shared_ptr<ui::ViewController>>{shown.scene->mapViewController()});
    EXPECT_TRUE(builder.expired()) << "nothing keeps the builder once it is left";

    // A builder that is not on top takes no other screen with it when it reports.
    shown.openLevel(0);
    // This builder was not put on the stack, so its report must not pop the level that is on top.
    const auto stray = std::make_shared<BoardBuildScene>(
        BoardBuildScene::Services::forScreens(shown.fakes.world->services(), shown.fakes.boardShare));
    shown.scene->boardBuildSceneDidFinish(*stray);
    world.advance(crossFade);
    EXPECT_EQ(shown.shownIndex(), 0u);

    using namespace fixtures;
    const auto saved = platform::FileSystem::read(path(Directory::documents) / "level41.json");
    ASSERT_TRUE(saved.has_value());
    // The file is decoded and compared as a board, so its layout as text does not matter. The
    // figure starts at {0, 0} and has its finish at {0, 1}.
    EXPECT_EQ(fromJSONData<Board>(*saved),
              makeBoard({3, 5}, {figure(orange, down, {0, 0}, {0, 1})}, {}, {{0, 0}}));
}

} // namespace
} // namespace pellwyn
