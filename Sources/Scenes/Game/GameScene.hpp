// Coordinates one level: loads its board, holds its game screen, shows its start hint, turns what happens
// on the screen into analytics events and stored states, shows the win popup after a solution, and tells
// its owner once that the level finished or was closed.
#pragma once

#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Controller/TerminationWatch.hpp"
#include "Sources/Common/ScreenServices.hpp"
#include "Sources/Scenes/Game/GameSceneDelegate.hpp"
#include "Sources/Scenes/Game/GameViewController.hpp"
#include "Sources/Services/Levels/Level.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Bundle;
}

namespace pellwyn {

class GameScene final : public BaseViewController, public GameViewControllerDelegate {
public:
    // The board of the level's file in the bundle when it can be played: it reads, it has no validation
    // issues and the bundle holds every image that shows its pieces. Otherwise nothing, and it is reported.
    static std::optional<Board> playableBoard(const Level& level, const platform::Bundle& bundle);

    // `background` goes to the level's board; the scene itself is clear.
    GameScene(Level level, Background background, ScreenServices services = ScreenServices::fromWorld());

    std::shared_ptr<GameSceneDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GameSceneDelegate> delegate) { delegate_ = std::move(delegate); }

    // The level as it was when the scene was made.
    const Level& level() const { return level_; }
    // None when the level's board could not be read.
    const std::shared_ptr<GameViewController>& gameViewController() const { return gameViewController_; }

    void gameViewControllerDidSkip(GameViewController& controller) override;
    void gameViewControllerDidSpendKey(GameViewController& controller) override;
    void gameViewControllerDidRestart(GameViewController& controller) override;
    void gameViewControllerDidSolve(GameViewController& controller) override;
    void gameViewControllerDidCancel(GameViewController& controller) override;

protected:
    void viewDidLoad() override;
    void viewDidFirstAppear(bool animated) override;

private:
    std::shared_ptr<GameScene> self();
    void track(const std::string& event) const;
    // The first of a solution, a skip and a close ends the level; the others after it are dropped.
    bool end();
    // The program ends between the solving tap and the win popup: the solution is reported and stored as
    // it would have been, and the key the popup would have credited is credited.
    void keepSolution();

    std::weak_ptr<GameSceneDelegate> delegate_;
    const Level level_;
    const ScreenServices services_;
    std::shared_ptr<GameViewController> gameViewController_;
    bool ended_ = false;
    // Owes the solution from the solving tap until the level ends; the win popup owes its keys after that.
    TerminationWatch termination_;
};

} // namespace pellwyn
