/*
 * Runs the board builder as a chain of screens in one navigator: the editor at the root, then a
 * screen for solving the design, then sharing. Each screen reports back here as its delegate, and
 * the report decides the next push or pop. `board_` carries the design along the chain and gains
 * its solution only after a checked solve, while `awaitedSolution_` marks the one solving screen
 * whose result still counts.
 */
#include "Sources/Scenes/BoardBuild/BoardBuildScene.hpp"

#include "Alert/Alert.hpp"
#include "Assets.hpp"
#include "Sources/Services/AppWorld.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/NavigationControllerExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/ViewControllerExtensions.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <algorithm>

namespace pellwyn {

namespace {

// One message per issue, a line each.
std::string issueLines(const std::vector<Board::Issue>& issues) {
    std::string lines;
    for (const auto issue : issues) {
        lines += (lines.empty() ? "" : "\n") + BoardBuildScene::message(issue);
    }
    return lines;
}

} // namespace

BoardBuildScene::Services BoardBuildScene::Services::fromWorld() {
    const auto& loop = world().appPlatform().loop;
    // The board and share services are passed as functions, so they are made when their screen
    // opens, not when the builder does.
    return {&BoardViewController::Services::fromWorld,
            &BoardBuildShareViewController::Services::fromWorld,
            {loop, {nullptr, loop->notificationCenter()}}};
}

BoardBuildScene::Services
BoardBuildScene::Services::forScreens(ScreenServices screens, BoardBuildShareViewController::Services share) {
    // Has to be built before the next line moves `screens` into the lambda, or it would read
    // moved-from members.
    BoardBuildViewController::Services editor{screens.loop, {screens.random, screens.applicationEvents}};
    return {[screens = std::move(screens)] { return BoardViewController::Services::forScreens(screens); },
            [share = std::move(share)] { return share; }, std::move(editor)};
}

BoardBuildScene::BoardBuildScene() : BoardBuildScene(Services::fromWorld()) {}

BoardBuildScene::BoardBuildScene(Services services)
    : services_(std::move(services)), buildViewController_(std::make_shared<BoardBuildViewController>(
                                          std::make_shared<BoardBuildViewModel>(), services_.editor)) {}

// Made on first use and kept, so later calls get the same stack.
const std::shared_ptr<BaseNavigationController>& BoardBuildScene::navigator() {
    if (!navigator_) {
        navigator_ = std::make_shared<BaseNavigationController>(buildViewController_);
    }
    return navigator_;
}

void BoardBuildScene::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const auto self = std::static_pointer_cast<BoardBuildScene>(shared_from_this());
    embedChild(self, navigator());
    buildViewController_->setDelegate(self);
}

std::string BoardBuildScene::message(Board::Issue issue) {
    switch (issue) {
    case Board::Issue::solvedOnStart:
        return "The board is already solved";
    case Board::Issue::wrongSolution:
        return "The board has wrong solution";
    case Board::Issue::noFigures:
        return "The board has no figures on it";
    case Board::Issue::duplicatedFigures:
        return "The same figures were found several times";
    case Board::Issue::tilesOverlap:
        return "Some tiles are overlapped";
    case Board::Issue::tilesOutside:
        return "Some tiles are placed outside the board";
    }
    return {};
}

// Drops `wrongSolution` only from the front of the list, because a design gets its solution later.
// So {wrongSolution, noFigures} becomes {noFigures}, a lone wrongSolution becomes an empty list
// and lets the design pass, and one that follows another issue stays.
std::vector<Board::Issue> BoardBuildScene::designIssues(const Board& board) {
    auto issues = board.issues();
    const auto first = std::find_if(issues.begin(), issues.end(),
                                    [](Board::Issue issue) { return issue != Board::Issue::wrongSolution; });
    issues.erase(issues.begin(), first);
    return issues;
}

void BoardBuildScene::boardBuildViewControllerDidPressMenu(BoardBuildViewController& /*controller*/) {
    finish();
}

void BoardBuildScene::boardBuildViewControllerDidFinish(BoardBuildViewController& /*controller*/,
                                                        const Board& board) {
    const auto issues = designIssues(board);
    if (!issues.empty()) {
        present(Alert::info(std::string(issuesTitle), issueLines(issues), localized(strings::General::ok)),
                true);
        return;
    }
    board_ = board;
    auto solution = std::make_shared<BoardBuildSolutionViewController>(board_, services_.board());
    solution->setDelegate(std::static_pointer_cast<BoardBuildScene>(shared_from_this()));
    // Remembers which screen may report a solve; the navigator holds the screen itself.
    awaitedSolution_ = solution;
    push(*navigator(), solution, true);
}

void BoardBuildScene::boardBuildSolutionViewControllerDidCancel(
    BoardBuildSolutionViewController& controller) {
    // A late or repeated cancel from a screen no longer on top would otherwise pop a different
    // one.
    if (navigator()->topViewController().get() != &controller) {
        return;
    }
    awaitedSolution_.reset();
    pop(*navigator(), true);
}

void BoardBuildScene::boardBuildSolutionViewControllerDidSolve(BoardBuildSolutionViewController& controller,
                                                               const BoardHistory& solution) {
    const auto awaited = awaitedSolution_.lock();
    // A solve counts once, from the screen last pushed for it and only while that is on top; a
    // repeated report would otherwise push a second share screen.
    if (!awaited || awaited.get() != &controller || navigator()->topViewController() != awaited) {
        return;
    }
    // Checked on a copy, so a solution that fails leaves `board_` and the awaited screen as they
    // were.
    Board solved = board_;
    solved.solution = solution;
    // The board view controller reports only the taps that solved the board; anything else is a fault.
    if (const auto issues = solved.issues(); !issues.empty()) {
        softAssertionFailure("builder solution does not solve the board", issueLines(issues));
        return;
    }
    awaitedSolution_.reset();
    board_ = std::move(solved);
    auto share = std::make_shared<BoardBuildShareViewController>(board_, services_.share());
    share->setDelegate(std::static_pointer_cast<BoardBuildScene>(shared_from_this()));
    push(*navigator(), share, true);
}

void BoardBuildScene::boardBuildShareViewControllerDidPressBack(
    BoardBuildShareViewController& /*controller*/) {
    // Goes past the solving screen straight to the editor; the next accepted design then replaces
    // `board_`.
    popToRoot(*navigator(), true);
}

void BoardBuildScene::boardBuildShareViewControllerDidFinish(BoardBuildShareViewController& /*controller*/) {
    finish();
}

// Both the menu and the end of sharing leave through here; nothing happens if the delegate is
// gone.
void BoardBuildScene::finish() {
    if (auto delegate = delegate_.lock()) {
        delegate->boardBuildSceneDidFinish(*this);
    }
}

} // namespace pellwyn
