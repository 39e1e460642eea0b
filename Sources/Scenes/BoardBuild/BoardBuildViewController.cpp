/*
 * Turns the designer's input into changes of a view model and draws the result. Taps, picked tiles
 * and control presses go to the view model, whose two relays hold the board and the selected
 * position; the subscriptions made in bind carry changes back to the board view on the run loop.
 * Input handlers therefore do not draw anything themselves. Loading has to set the board's size
 * before it binds, and done hands the delegate the board held by the relay, not the one on screen.
 */
#include "Sources/Scenes/BoardBuild/BoardBuildViewController.hpp"

#include "Assets.hpp"
#include "Platform/UI/TextCase.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Sources/Common/RequiredLoop.hpp"
#include "Sources/Common/View/Button/ButtonFactory.hpp"
#include "Sources/Scenes/BoardBuild/BoardEdits.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/FontExtensions.hpp"

namespace pellwyn {

// The board view starts with an empty Board and gets its contents through the subscription in
// bind. Only the loop is moved out of services, so the cells stay usable for both the picker and
// the board view.
BoardBuildViewController::BoardBuildViewController(std::shared_ptr<BoardBuildViewModel> viewModel,
                                                   Services services)
    : BaseViewController(Background::forProgress(Percent(1.0))),
      doneButton_(button::makeExtended(ui::uppercased(localized(strings::General::done)), ui::Color::black(),
                                       font::heavy(20), {})),
      menuButton_(button::imageButton(ui::Image::named(asset::image::menuIcon))),
      tilesPickerView_(BoardBuildTilesPickerView::make(services.cells)),
      controlsView_(BoardBuildControlsView::make()),
      boardCreatureView_(std::make_shared<BoardCreatureView>(Percent(1.0))),
      boardView_(BoardView::make(Board{}, services.cells)), viewModel_(std::move(viewModel)),
      loop_(requiredLoop(std::move(services.loop), "board editor services")) {}

void BoardBuildViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(palette::ground());
    // Only the bottom inset is replaced; the other three sides keep the creature view's own
    // values.
    auto insets = boardCreatureView_->contentInsets();
    insets.bottom = boardBottomInset;
    boardCreatureView_->setContentInsets(insets);
    boardCreatureView_->makeContentConstraints();
    addSubviewsWithConstraints();

    // The controls decide the starting size: whatever size the view model's board came with is
    // overwritten, while its tiles stay. This happens before bind, so the board subscription does
    // not exist yet while the old size is in place.
    Board board = viewModel_->boardRelay.value();
    board.size = controlsView_->size();
    viewModel_->boardRelay.accept(board);
    bind();

    boardView_->setDelegate(std::static_pointer_cast<BoardBuildViewController>(shared_from_this()));
    pinEdges(*boardCreatureView_->contentView(), boardView_);
}

void BoardBuildViewController::addSubviewsWithConstraints() {
    const auto self = std::static_pointer_cast<BoardBuildViewController>(shared_from_this());
    auto& root = *view();
    const auto edges = root.anchors();
    const auto safe = root.safeArea();

    // Added first, so the buttons, picker and controls lie above it. It reaches from the very top
    // edge down to the safe area and runs behind the picker and controls, which is why the board
    // inside needs boardBottomInset.
    root.addSubview(boardCreatureView_);
    const auto creature = boardCreatureView_->anchors();
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints{
        creature.centerX == edges.centerX,
        creature.top == edges.top,
        creature.width == edges.width,
        creature.bottom == safe.bottom,
    };

    menuButton_->addTarget(self, &BoardBuildViewController::menuPressed, ui::ControlEvent::touchUpInside);
    root.addSubview(menuButton_);
    const auto menu = menuButton_->anchors();
    constraints.push_back(menu.top == safe.top + 20);
    constraints.push_back(menu.left == edges.left + 20);

    doneButton_->addTarget(self, &BoardBuildViewController::finish, ui::ControlEvent::touchUpInside);
    root.addSubview(doneButton_);
    const auto done = doneButton_->anchors();
    constraints.push_back(done.right == edges.right - 20);
    constraints.push_back(done.centerY == menu.centerY);

    tilesPickerView_->setDelegate(self);
    root.addSubview(tilesPickerView_);
    const auto picker = tilesPickerView_->anchors();
    constraints.push_back(picker.width == edges.width);
    constraints.push_back(picker.centerX == edges.centerX);
    constraints.push_back(picker.bottom == safe.bottom);
    constraints.push_back(picker.height == pickerHeight);

    controlsView_->setDelegate(self);
    root.addSubview(controlsView_);
    const auto controls = controlsView_->anchors();
    constraints.push_back(controls.width == edges.width);
    constraints.push_back(controls.centerX == edges.centerX);
    // The controls stand on the picker and the picker on the safe area's bottom, so with a
    // pickerHeight of 80 the strip ends 80 above that bottom. A change to either height moves
    // boardBottomInset too, as it is computed from both.
    constraints.push_back(controls.bottom == picker.top);
    constraints.push_back(controls.height == BoardBuildControlsView::height);

    // Left on, the autoresizing translation would add constraints of its own that compete with the
    // ones activated below.
    for (const auto& subview : std::initializer_list<std::shared_ptr<ui::View>>{
             boardCreatureView_, menuButton_, doneButton_, tilesPickerView_, controlsView_}) {
        subview->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    ui::LayoutConstraint::activate(constraints);
}

void BoardBuildViewController::bind() {
    // The closures capture the controller weakly. A strong capture would close a ring, from the
    // controller to its subscriptions and back, and keep it alive after the screen is gone.
    const std::weak_ptr<BoardBuildViewController> weak =
        std::static_pointer_cast<BoardBuildViewController>(shared_from_this());
    viewModel_->boardRelay.asObservable()
        .observeOn(loop_)
        .subscribe([weak](const Board& board) {
            if (auto self = weak.lock()) {
                // A new drawing has new cells: the border goes on again.
                self->boardView_->update(board);
                // The selection is read from its relay at this moment, so the redrawn board gets
                // the current position even if it changed after the board was sent.
                self->applySelection(self->viewModel_->selectedPositionRelay.value());
            }
        })
        .disposed(disposeBag_);
    // A change of selection alone only moves the border; the cells are not drawn again.
    viewModel_->selectedPositionRelay.asObservable()
        .observeOn(loop_)
        .subscribe([weak](const std::optional<Point>& selected) {
            if (auto self = weak.lock()) {
                self->applySelection(selected);
            }
        })
        .disposed(disposeBag_);
}

void BoardBuildViewController::applySelection(const std::optional<Point>& selected) {
    boardView_->matrixView()->cells().forEachPosition(
        [&selected](std::int64_t row, std::int64_t column, const std::shared_ptr<BoardCell>& cell) {
            auto& layer = cell->layer();
            // Point holds the column in x and the row in y, so a selection of x 2, y 1 matches row
            // 1, column 2. With no selection nothing matches, and every cell ends with a border
            // width of 0.
            const bool isSelected = selected && selected->x == column && selected->y == row;
            layer.setBorderWidth(isSelected ? selectionBorderWidth : 0);
            layer.setBorderColor(palette::ground());
        });
}

void BoardBuildViewController::menuPressed() {
    if (auto delegate = delegate_.lock()) {
        delegate->boardBuildViewControllerDidPressMenu(*this);
    }
}

void BoardBuildViewController::finish() {
    if (auto delegate = delegate_.lock()) {
        // The board is read from the relay, so an edit already accepted there is included even if
        // the run loop has not drawn it yet.
        delegate->boardBuildViewControllerDidFinish(*this, viewModel_->boardRelay.value());
    }
}

void BoardBuildViewController::boardViewDidTap(BoardView& /*boardView*/, const Point& point) {
    // The view model alone decides what a tap means; this method keeps no selection state.
    viewModel_->select(point);
}

void BoardBuildViewController::boardBuildTilesPickerViewDidPick(BoardBuildTilesPickerView& /*view*/,
                                                                const Board::Tile& tile) {
    // Edits work on a copy that is then accepted as a whole. Changing the copy alone would reach
    // no subscriber, so the accept has to come last.
    Board board = viewModel_->boardRelay.value();
    addTile(board, tile);
    viewModel_->boardRelay.accept(board);
}

void BoardBuildViewController::boardBuildControlsViewDidChangeSize(BoardBuildControlsView& /*view*/,
                                                                   const Size& size) {
    Board board = viewModel_->boardRelay.value();
    // Only the size is replaced; the tiles are passed on as they were.
    board.size = size;
    viewModel_->boardRelay.accept(board);
}

void BoardBuildViewController::boardBuildControlsViewDidPressRotate(BoardBuildControlsView& /*view*/) {
    // Rotating and removing are left entirely to the view model, unlike picking and resizing,
    // which build the new board here.
    viewModel_->rotate();
}

void BoardBuildViewController::boardBuildControlsViewDidPressRemove(BoardBuildControlsView& /*view*/) {
    viewModel_->remove();
}

} // namespace pellwyn
