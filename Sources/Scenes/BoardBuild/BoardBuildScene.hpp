// The board builder: its own navigation stack of editor → solution screen → share screen. It checks a
// finished design (an alert lists what is wrong), keeps the checked board with the solution the designer
// played, and tells its delegate when the builder is left.
#pragma once

#include "Sources/Common/Controller/BaseNavigationController.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/Model/Board/Board.hpp"
#include "Sources/Common/ScreenServices.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildSceneDelegate.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildShareViewController.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildShareViewControllerDelegate.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildSolutionViewController.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildSolutionViewControllerDelegate.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildViewController.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildViewControllerDelegte.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellwyn {

class BoardBuildScene : public BaseViewController,
                        public BoardBuildViewControllerDelegte,
                        public BoardBuildSolutionViewControllerDelegate,
                        public BoardBuildShareViewControllerDelegate {
public:
    // What the builder's screens take from the world, read when each screen is made.
    struct Services {
        std::function<BoardViewController::Services()> board;
        std::function<BoardBuildShareViewController::Services()> share;
        // The editor's, taken as the scene is made.
        BoardBuildViewController::Services editor;

        // The world's services on its loop and the system's randomness.
        static Services fromWorld();
        // The screens' sounds, progress, loop, application events and randomness; boards are saved and
        // shared through `share`.
        static Services forScreens(ScreenServices screens, BoardBuildShareViewController::Services share);
    };

    static constexpr const char* issuesTitle = "Board has some issues";

    BoardBuildScene();
    // Refuses services whose editor has no run loop (std::invalid_argument).
    explicit BoardBuildScene(Services services);

    std::shared_ptr<BoardBuildSceneDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BoardBuildSceneDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<BoardBuildViewController>& buildViewController() const {
        return buildViewController_;
    }
    // The last design that passed the check, with the solution played for it.
    const Board& board() const { return board_; }
    // Made on first use, with the editor as its only screen.
    const std::shared_ptr<BaseNavigationController>& navigator();

    // The designer's message for each issue.
    static std::string message(Board::Issue issue);
    // What keeps a design from being played, in `Board::issues` order; a missing solution is not one
    // (it is played on the next screen).
    static std::vector<Board::Issue> designIssues(const Board& board);

    void boardBuildViewControllerDidPressMenu(BoardBuildViewController& controller) override;
    void boardBuildViewControllerDidFinish(BoardBuildViewController& controller, const Board& board) override;
    void boardBuildSolutionViewControllerDidCancel(BoardBuildSolutionViewController& controller) override;
    // Taken once, from the solution screen now shown, and only when the solution solves the board; one
    // that does not is reported. Reports from a screen no longer awaited are dropped.
    void boardBuildSolutionViewControllerDidSolve(BoardBuildSolutionViewController& controller,
                                                  const BoardHistory& solution) override;
    void boardBuildShareViewControllerDidPressBack(BoardBuildShareViewController& controller) override;
    void boardBuildShareViewControllerDidFinish(BoardBuildShareViewController& controller) override;

protected:
    void viewDidLoad() override;

private:
    void finish();

    std::weak_ptr<BoardBuildSceneDelegate> delegate_;
    const Services services_;
    const std::shared_ptr<BoardBuildViewController> buildViewController_;
    Board board_;
    std::shared_ptr<BaseNavigationController> navigator_;
    // The solution screen whose report is awaited; none once one report was taken or the screen left.
    std::weak_ptr<BoardBuildSolutionViewController> awaitedSolution_;
};

} // namespace pellwyn
