/*
 * Runs through the catalogue in a cycle, hosting at most one board controller as a child. Loading
 * the view opens the first unsolved level; a solve stores the state and posts show() for the next
 * index. show() either passes a loaded board to display(), or clears the screen and posts an alert
 * whose handler calls showPlayableAfter(). Work posted to the main loop reaches the player weakly,
 * so it does nothing once the player is gone.
 */
#include "Sources/App/LevelPlayer.hpp"

#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/UI/Image.hpp"
#include "Sources/Common/Controller/Bar/SoundyNavigationItem.hpp"
#include "Sources/Common/Extensions/External/AlertFactory.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

namespace pellwyn {

std::optional<Board> LevelPlayer::bundledBoard(const Level& level, const platform::Bundle& bundle) {
    std::optional<Board> board = level.board.board(bundle);
    if (!board) {
        return std::nullopt;
    }
    // A piece without its picture cannot be seen, let alone tapped.
    std::string missing;
    // All the missing names are gathered before reporting, so one failure lists them together, as
    // in "file: a, b".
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

// The true given to the base lets the content reach the top edge, so the board's area runs behind
// the bar.
LevelPlayer::LevelPlayer(std::shared_ptr<LevelsService> levels, std::shared_ptr<SoundService> sounds,
                         std::shared_ptr<platform::RandomSource> random, BoardLoader loader)
    : BarViewController(true, Background::image(ui::Image::named("blue_background"))),
      levels_(std::move(levels)), sounds_(std::move(sounds)), random_(std::move(random)),
      loader_(loader ? std::move(loader)
                     : [](const Level& level) { return bundledBoard(level, platform::Bundle::main()); }) {}

// index_ keeps a number even while no board is shown, as after a failed load, so board_ decides
// whether it counts.
std::optional<std::size_t> LevelPlayer::currentIndex() const {
    return board_ ? std::optional<std::size_t>(index_) : std::nullopt;
}

void LevelPlayer::boardViewControllerDidSolve(BoardViewController&, const BoardHistory&) {
    // Stored before the move is posted, so the solve counts even if the player is gone by then.
    levels_->setState(Level::State::solved, catalogue_[index_].id);
    // The next board replaces this one on a later turn, not inside the report.
    const std::weak_ptr<LevelPlayer> weak = std::static_pointer_cast<LevelPlayer>(shared_from_this());
    platform::RunLoop::main()->post([weak] {
        if (auto self = weak.lock()) {
            // Wraps after the last level: with 10 levels, index 9 leads to 0.
            self->show((self->index_ + 1) % self->catalogue_.size());
        }
    });
}

void LevelPlayer::viewDidLoad() {
    BarViewController::viewDidLoad();
    const auto self = std::static_pointer_cast<LevelPlayer>(shared_from_this());
    navigationBar()->setRightItem(SoundyNavigationItem::restart(self, &LevelPlayer::restart, sounds_));
    show(firstUnsolved());
}

void LevelPlayer::restart() {
    // The bar's button stays while no board is shown; a tap then does nothing.
    if (board_) {
        board_->restart();
    }
}

std::size_t LevelPlayer::firstUnsolved() const {
    for (std::size_t index = 0; index < catalogue_.size(); ++index) {
        const auto level = levels_->level(static_cast<std::int64_t>(index));
        // A level the service returns nothing for counts as unsolved.
        if (!level || level->state != Level::State::solved) {
            return index;
        }
    }
    return 0;
}

void LevelPlayer::show(std::size_t index) {
    if (const std::optional<Board> board = loader_(catalogue_[index])) {
        display(index, *board);
        return;
    }
    // Never an empty or unwinnable board that the player would resume at every launch: say so, go on.
    // The message waits for a later turn, when this screen is sure to be in its window.
    removeBoard();
    index_ = index;
    const std::weak_ptr<LevelPlayer> weak = std::static_pointer_cast<LevelPlayer>(shared_from_this());
    platform::RunLoop::main()->post([weak, index] {
        if (auto self = weak.lock()) {
            self->present(alerts::levelUnavailable(self->catalogue_[index].id,
                                                   [weak, index] {
                                                       // The alert's handler is weak as well, and goes on
                                                       // from the captured index of the failed level.
                                                       if (auto player = weak.lock()) {
                                                           player->showPlayableAfter(index);
                                                       }
                                                   }),
                          true);
        }
    });
}

void LevelPlayer::showPlayableAfter(std::size_t index) {
    // The last step comes back to the failed level itself, which gets one more try. With 5 levels
    // and index 3 the order is 4, 0, 1, 2, 3. Solved levels are not skipped.
    for (std::size_t step = 1; step <= catalogue_.size(); ++step) {
        const std::size_t candidate = (index + step) % catalogue_.size();
        if (const std::optional<Board> board = loader_(catalogue_[candidate])) {
            display(candidate, *board);
            return;
        }
    }
    present(alerts::noLevelAvailable(), true);
}

void LevelPlayer::display(std::size_t index, const Board& board) {
    // The old board leaves first, so the content view never holds two.
    removeBoard();
    index_ = index;
    board_ = std::make_shared<BoardViewController>(
        board, Background::clear(), BoardViewController::Services{sounds_, levels_->progress(), random_});
    board_->setDelegate(std::static_pointer_cast<LevelPlayer>(shared_from_this()));
    // The child is added before its view is placed and told of its parent last; removeBoard()
    // announces the leaving first, then takes out the view and the child.
    addChild(board_);
    pinEdges(*contentView(), board_->view());
    board_->didMoveToParent(this);
}

void LevelPlayer::removeBoard() {
    if (board_) {
        board_->willMoveToParent(nullptr);
        board_->view()->removeFromSuperview();
        board_->removeFromParent();
        board_.reset();
    }
}

} // namespace pellwyn
