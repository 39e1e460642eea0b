// The builder's proof that a new board can be solved: the designer plays it on an ordinary board view
// controller, with back and restart items, and the taps that solve it become its solution.
#pragma once

#include "Sources/Common/Controller/Bar/BarViewController.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildSolutionViewControllerDelegate.hpp"
#include "Sources/Scenes/Game/Board/BoardViewController.hpp"

#include <memory>

namespace pellwyn {

class BoardBuildSolutionViewController : public BarViewController, public BoardViewControllerDelegate {
public:
    // The board view controller shows the background of the services' progress.
    explicit BoardBuildSolutionViewController(
        const Board& board,
        BoardViewController::Services services = BoardViewController::Services::fromWorld());

    std::shared_ptr<BoardBuildSolutionViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BoardBuildSolutionViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<BoardViewController>& boardViewController() const { return boardViewController_; }

    void cancel();
    void restart();

    void boardViewControllerDidSolve(BoardViewController& controller, const BoardHistory& solution) override;
    void boardViewControllerDidTap(BoardViewController& controller, const Point& point) override;

protected:
    void viewDidLoad() override;

private:
    std::weak_ptr<BoardBuildSolutionViewControllerDelegate> delegate_;
    const std::weak_ptr<SoundService> sounds_;
    const std::shared_ptr<BoardViewController> boardViewController_;
};

} // namespace pellwyn
