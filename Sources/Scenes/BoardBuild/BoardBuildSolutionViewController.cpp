/*
 * Puts a playable board under a navigation bar and passes its outcome on. Loading embeds the board
 * controller and makes this screen its delegate, so a solve travels from the board through
 * boardViewControllerDidSolve to this screen's own delegate. The left item leaves through that
 * same delegate, while the right one restarts the board without reporting it.
 */
#include "Sources/Scenes/BoardBuild/BoardBuildSolutionViewController.hpp"

#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/Controller/Bar/SoundyNavigationItem.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"

namespace pellwyn {

namespace {

std::shared_ptr<BoardViewController> makeSolutionBoardViewController(const Board& board,
                                                                     BoardViewController::Services services) {
    // Reads the progress while services is still whole; the next statement gives services away.
    auto background = Background::forProgress(services.progress);
    return std::make_shared<BoardViewController>(board, std::move(background), std::move(services));
}

} // namespace

// The helper takes its own copy of services, so the sounds and the board controller can both draw
// on the same argument. The sound service is held only weakly here.
BoardBuildSolutionViewController::BoardBuildSolutionViewController(const Board& board,
                                                                   BoardViewController::Services services)
    : BarViewController(true, Background::color(ui::Color::whiteColor())), sounds_(services.sounds),
      boardViewController_(makeSolutionBoardViewController(board, services)) {}

void BoardBuildSolutionViewController::viewDidLoad() {
    BarViewController::viewDidLoad();
    contentView()->setBackgroundColor(palette::ground());
    const auto self = std::static_pointer_cast<BoardBuildSolutionViewController>(shared_from_this());
    embedChildIn(self, boardViewController_, contentView());
    boardViewController_->setDelegate(self);
    navigationBar()->setLeftItem(
        SoundyNavigationItem::back(self, &BoardBuildSolutionViewController::cancel, sounds_));
    navigationBar()->setRightItem(
        SoundyNavigationItem::restart(self, &BoardBuildSolutionViewController::restart, sounds_));
}

void BoardBuildSolutionViewController::cancel() {
    if (auto delegate = delegate_.lock()) {
        delegate->boardBuildSolutionViewControllerDidCancel(*this);
    }
}

void BoardBuildSolutionViewController::restart() {
    boardViewController_->restart();
}

void BoardBuildSolutionViewController::boardViewControllerDidSolve(BoardViewController& /*controller*/,
                                                                   const BoardHistory& solution) {
    // The solution is not stored on this screen: if the delegate is gone, it is dropped.
    if (auto delegate = delegate_.lock()) {
        delegate->boardBuildSolutionViewControllerDidSolve(*this, solution);
    }
}

// Single taps need no handling, because the solution arrives complete as a BoardHistory.
void BoardBuildSolutionViewController::boardViewControllerDidTap(BoardViewController& /*controller*/,
                                                                 const Point& /*point*/) {}

} // namespace pellwyn
