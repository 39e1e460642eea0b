// Hears what happened on a level's game screen: a skip paid with a video, a key spent on a hint, a restart,
// the solution (once celebrated) and the player leaving through the menu.
#pragma once

namespace pellwyn {

class GameViewController;

class GameViewControllerDelegate {
public:
    virtual ~GameViewControllerDelegate() = default;
    virtual void gameViewControllerDidSkip(GameViewController& controller) = 0;
    virtual void gameViewControllerDidSpendKey(GameViewController& controller) = 0;
    virtual void gameViewControllerDidRestart(GameViewController& controller) = 0;
    virtual void gameViewControllerDidSolve(GameViewController& controller) = 0;
    virtual void gameViewControllerDidCancel(GameViewController& controller) = 0;
};

} // namespace pellwyn
