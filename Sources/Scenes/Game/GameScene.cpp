/*
 * Runs a level from its board to a single ending. A solution, a skip, a close and the acknowledged
 * alert of an unplayable level all pass through end(), and only the first of them goes on to store
 * a state or tell the owner. A termination watch covers the gap between the solving tap and the
 * win popup.
 */
#include "Sources/Scenes/Game/GameScene.hpp"

#include "Platform/Core/Bundle.hpp"
#include "Platform/UI/Image.hpp"
#include "Sources/Common/Extensions/External/AlertFactory.hpp"
#include "Sources/Scenes/Game/Board/BoardView.hpp"
#include "Sources/Scenes/Game/GameWinViewController.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <optional>

namespace pellwyn {

std::optional<Board> GameScene::playableBoard(const Level& level, const platform::Bundle& bundle) {
    std::optional<Board> board = level.board.board(bundle);
    if (!board) {
        return std::nullopt;
    }
    // A piece without its picture cannot be seen, let alone tapped.
    std::string missing;
    // All the names are checked before giving up, so that one report lists every missing picture:
    // two of them appear as "a, b" after the board's file name.
    for (const std::string& name : BoardView::pieceImageNames(*board)) {
        if (!ui::Image::named(name, bundle)) {
            missing += (missing.empty() ? "" : ", ") + name;
        }
    }
    if (!missing.empty()) {
        softAssertionFailure("missing board images", level.board.filename + ": " + missing);
        return std::nullopt;
    }
    return board;
}

GameScene::GameScene(Level level, Background background, ScreenServices services)
    : BaseViewController(Background::clear()), level_(std::move(level)), services_(std::move(services)) {
    // When the board cannot be played the controller stays null, and the later steps take that as
    // the sign of an unplayable level.
    if (const auto board = playableBoard(level_, platform::Bundle::main())) {
        gameViewController_ = std::make_shared<GameViewController>(*board, std::move(background), services_);
    }
}

std::shared_ptr<GameScene> GameScene::self() {
    return std::static_pointer_cast<GameScene>(shared_from_this());
}

void GameScene::viewDidLoad() {
    BaseViewController::viewDidLoad();
    if (!gameViewController_) {
        return;
    }
    embedChild(self(), gameViewController_);
    gameViewController_->setDelegate(std::static_pointer_cast<GameViewControllerDelegate>(self()));
    // The hint has to come after the embedding: the game controller connects its hints delegate in
    // its own viewDidLoad, and a hint presented before that would be recorded but not drawn.
    if (level_.startHint) {
        gameViewController_->showStartHint(*level_.startHint);
    }
    termination_.watch(services_.applicationEvents);
    // The scene owns the watch, so a strong pointer in this closure would make the scene keep
    // itself alive. The closure is handed over at the start of play, and keepSolution decides at
    // termination whether anything is due.
    termination_.owe([weak = std::weak_ptr<GameScene>(self())] {
        if (auto scene = weak.lock()) {
            scene->keepSolution();
        }
    });
}

void GameScene::viewDidFirstAppear(bool animated) {
    BaseViewController::viewDidFirstAppear(animated);
    // The alert waits for the first appearance because a controller can present another only once
    // its own view is on screen.
    if (gameViewController_) {
        track("Level Opened");
        return;
    }
    // A level without its board cannot be played: the player hears so and goes back, nothing spent or
    // stored.
    const std::weak_ptr<GameScene> weak = self();
    present(alerts::somethingWentWrong([weak] {
                auto scene = weak.lock();
                if (!scene || !scene->end()) {
                    return;
                }
                if (auto owner = scene->delegate()) {
                    owner->gameSceneDidClose(*scene, scene->level_);
                }
            }),
            true);
}

void GameScene::track(const std::string& event) const {
    services_.track(event, "Level", std::to_string(level_.id));
}

// Returns true to the first caller only. It also replaces the owed action with an empty one, so a
// termination after a normal ending does not report the level a second time.
bool GameScene::end() {
    if (ended_) {
        return false;
    }
    ended_ = true;
    termination_.owe({});
    return true;
}

void GameScene::keepSolution() {
    // Until the solving tap nothing is owed; from the win popup on, the popup keeps its own keys.
    if (!gameViewController_ || !gameViewController_->isOver() || !end()) {
        return;
    }
    track("Level Solved");
    if (services_.levels) {
        services_.levels->setState(Level::State::solved, level_.id);
    }
    services_.addKeys(GameWinViewController::keysWon(level_));
}

void GameScene::gameViewControllerDidSpendKey(GameViewController&) {
    track("Key Spent");
}

void GameScene::gameViewControllerDidRestart(GameViewController&) {
    track("Level Restarted");
}

void GameScene::gameViewControllerDidSolve(GameViewController&) {
    if (!end()) {
        return;
    }
    track("Level Solved");
    // Stored before the popup is presented, so the level stays solved even if the popup is never
    // closed.
    if (services_.levels) {
        services_.levels->setState(Level::State::solved, level_.id);
    }
    // The popup outlives this call, and a weak pointer keeps its closure from holding the scene.
    const std::weak_ptr<GameScene> weak = self();
    present(std::make_shared<GameWinViewController>(
                level_,
                [weak] {
                    auto scene = weak.lock();
                    if (!scene) {
                        return;
                    }
                    if (auto owner = scene->delegate()) {
                        // level_ is const and keeps the state it had at the start, so the owner
                        // gets a copy marked as solved.
                        auto solved = scene->level_;
                        solved.state = Level::State::solved;
                        owner->gameSceneDidFinish(*scene, solved);
                    }
                },
                services_),
            true);
}

void GameScene::gameViewControllerDidSkip(GameViewController&) {
    if (!end()) {
        return;
    }
    track("Level Skipped");
    // The stored state is the one skipped() returns, not a fixed "skipped": a level that was
    // solved earlier stays solved.
    const auto skipped = level_.skipped();
    if (services_.levels) {
        services_.levels->setState(skipped.state, level_.id);
    }
    if (auto owner = delegate()) {
        owner->gameSceneDidFinish(*this, skipped);
    }
}

void GameScene::gameViewControllerDidCancel(GameViewController&) {
    if (!end()) {
        return;
    }
    track("Level Closed");
    if (auto owner = delegate()) {
        // The owner gets the unchanged level, and no state is stored: closing leaves earlier
        // progress as it was.
        owner->gameSceneDidClose(*this, level_);
    }
}

} // namespace pellwyn
