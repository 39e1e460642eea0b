/*
 * Checks how LevelPlayer picks the level to show and what it does when boards cannot be loaded.
 * PlayerHost records solved levels in a LevelsService, gives the player a loader that refuses the
 * listed ids, and shows it on a headless screen; tests then read currentIndex(), the alert and the
 * list of ids the loader was asked for. The last test leaves the host aside and loads a board from
 * bundles written to scratch folders.
 */
#include "Sources/App/LevelPlayer.hpp"

#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/Device.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/UI/AlertController.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Tests/Support/Services/RecordingSoundService.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace pellwyn {
namespace {

using namespace fixtures;
using ui::testing::TestScreen;

// The level player on a headless screen over levels whose boards are playable unless listed as broken.
struct PlayerHost {
    explicit PlayerHost(std::set<int> broken, std::vector<int> solved = {})
        : scope(platform::DeviceProfile::phone()), levels(std::make_shared<LevelsService>(storage)) {
        // Has to happen before the player is shown, since it resumes by these states.
        for (const int id : solved) {
            levels->setState(Level::State::solved, id);
        }
        player = std::make_shared<LevelPlayer>(
            levels, std::make_shared<testing::RecordingSoundService>(),
            std::make_shared<platform::SeededRandom>(3),
            [broken = std::move(broken), this](const Level& level) -> std::optional<Board> {
                // Noted before the refusal, so loaded holds the failed attempts as well.
                loaded.push_back(level.id);
                if (broken.contains(level.id)) {
                    return std::nullopt;
                }
                return makeBoard({3, 1}, {figure(orange, right, {0, 0}, {1, 0})}, {}, {{0, 0}});
            });
        // Shows the player and gives an alert about a refused first level time to appear.
        screen.window().setRootViewController(player);
        screen.advance(1);
    }

    std::shared_ptr<ui::AlertController> alert() const {
        // Null when nothing is presented or when what is presented is not an alert.
        return std::dynamic_pointer_cast<ui::AlertController>(player->presentedViewController());
    }

    // Takes the alert's only action, then lets its dismissal play out.
    void answerAlert() {
        const auto shown = alert();
        ASSERT_TRUE(shown);
        // front() needs an action to be there, so the count is checked first.
        ASSERT_EQ(shown->actions().size(), 1u);
        shown->choose(shown->actions().front());
        screen.advance(1);
    }

    platform::ScopedDevice scope;
    TestScreen screen;
    // Declared before levels, which the constructor builds from it; members are initialized in the
    // order of declaration, not in that of the initializer list.
    std::shared_ptr<InMemoryStorage> storage = std::make_shared<InMemoryStorage>();
    std::shared_ptr<LevelsService> levels;
    std::vector<int> loaded;
    std::shared_ptr<LevelPlayer> player;
};

TEST(LevelPlayer, ResumesAtTheFirstLevelNotYetSolved) {
    PlayerHost host({}, {1, 2, 4});
    // Levels 1, 2 and 4 are solved, so level 3 is next; the index counts from zero, which makes it
    // 2. The solved level 4 beyond the gap plays no part.
    EXPECT_EQ(host.player->currentIndex(), 2u);
    EXPECT_FALSE(host.alert());
}

TEST(LevelPlayer, ALevelThatCannotBeOpenedIsExplainedAndThePlayerGoesOn) {
    // Level 3 is where the player resumes; levels 3 and 4 cannot be opened.
    PlayerHost host({3, 4}, {1, 2});
    EXPECT_EQ(host.player->currentIndex(), std::nullopt) << "no board, not an empty one";
    ASSERT_TRUE(host.alert());
    EXPECT_EQ(host.alert()->message(),
              "Level 3 cannot be opened: some of its files are missing or damaged. On to the next level!");
    host.answerAlert();
    EXPECT_EQ(host.player->currentIndex(), 4u) << "level 5, the first that opens";
    EXPECT_FALSE(host.alert());
    EXPECT_EQ(host.loaded, (std::vector<int>{3, 4, 5}));
}

TEST(LevelPlayer, WhenNoLevelOpensThePlayerIsToldSo) {
    std::set<int> all;
    for (int id = 1; id <= 40; ++id) {
        all.insert(id);
    }
    PlayerHost host(all);
    // Level 1 has failed at this point. Taking the action tries all 40 in turn, level 1 included,
    // which gives 1 + 40 = 41 loads and then the second alert.
    host.answerAlert();
    ASSERT_TRUE(host.alert());
    EXPECT_EQ(
        host.alert()->message(),
        "No level can be opened: the game's files are missing or damaged. Please install the game again.");
    EXPECT_EQ(host.player->currentIndex(), std::nullopt);
    EXPECT_EQ(host.loaded.size(), 41u) << "each level tried once after the first";
}

TEST(LevelPlayer, ABundledLevelNeedsItsBoardAndThePicturesOfItsPieces) {
    // Index 6 is level 7, as the board name in the report below shows: board_7.
    const Level level = Level::all()[6];
    const std::string board =
        R"({"size":{"width":3,"height":1},"figures":[{"id":1,"direction":"right","position":{"x":0,"y":0},)"
        R"("finish":{"x":1,"y":0}}],"tools":[{"base":"barrier","barrier":{"position":{"x":2,"y":0}}}],)"
        R"("solution":{"pellwyn":[{"x":0,"y":0}]}})";
    const std::string picture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
    // A bundle's images are looked up once for its life, so each case has a bundle of its own.
    const auto bundleWith = [&](const platform::testing::ScratchFolder& folder,
                                std::vector<std::string> images) {
        folder.write("Boards/" + level.board.filename + ".json", board);
        for (const std::string& name : images) {
            folder.write("Images/" + name + ".svg", picture);
        }
        return platform::Bundle(folder.path());
    };
    testing::ScopedErrorTracker errors;
    const platform::testing::ScratchFolder lacking("pellwyn-level-player");
    // The figure's two pictures are there but the barrier's is not, so no board is returned and
    // the missing name is reported.
    EXPECT_EQ(LevelPlayer::bundledBoard(level, bundleWith(lacking, {"blue_figure", "blue_finish"})),
              std::nullopt)
        << "the barrier's bush is missing";
    ASSERT_EQ(errors.domains(), std::vector<std::string>{"[Assertion]: Missing Board Images"});
    EXPECT_EQ(errors.reports()[0].parameters.at("message"), "board_7: closed_bush");

    const platform::testing::ScratchFolder complete("pellwyn-level-player");
    const auto loaded =
        LevelPlayer::bundledBoard(level, bundleWith(complete, {"blue_figure", "blue_finish", "closed_bush"}));
    // The added closed_bush picture is the only difference from the first bundle's contents.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->figures.size(), 1u);
}

} // namespace
} // namespace pellwyn
