// The builder's editor: the board being built inside a fully bloomed creature, a menu and a done button,
// the size and edit controls and the tile picker. Taps on the board select cells and move tiles; the
// editing state lives in the view model.
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/Rx/DisposeBag.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildViewControllerDelegte.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildViewModel.hpp"
#include "Sources/Scenes/BoardBuild/View/BoardBuildControlsView.hpp"
#include "Sources/Scenes/BoardBuild/View/BoardBuildTilesPickerView.hpp"
#include "Sources/Scenes/Game/Board/BoardCreatureView.hpp"
#include "Sources/Scenes/Game/Board/BoardView.hpp"
#include "Utils/UtilsCore/Sources/ExtendedButton.hpp"

#include <memory>
#include <optional>

namespace pellwyn {

class BoardBuildViewController : public BaseViewController,
                                 public BoardViewDelegate,
                                 public BoardBuildTilesPickerViewDelegate,
                                 public BoardBuildControlsViewDelegate {
public:
    static constexpr double selectionBorderWidth = 2.5;
    static constexpr double pickerHeight = 80;
    // Below the board: the control strip, the picker and a margin.
    static constexpr double boardBottomInset = BoardBuildControlsView::height + pickerHeight + 20;

    // What the editor takes from the world.
    struct Services {
        // Where the edits reach the board and the selection.
        std::shared_ptr<platform::RunLoop> loop;
        // The board's cells and the picker's previews.
        BoardCellServices cells;
    };

    // Refuses services without a run loop (std::invalid_argument).
    BoardBuildViewController(std::shared_ptr<BoardBuildViewModel> viewModel, Services services);

    std::shared_ptr<BoardBuildViewControllerDelegte> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BoardBuildViewControllerDelegte> delegate) {
        delegate_ = std::move(delegate);
    }

    const std::shared_ptr<ExtendedButton>& doneButton() const { return doneButton_; }
    const std::shared_ptr<ExtendedButton>& menuButton() const { return menuButton_; }
    const std::shared_ptr<BoardBuildTilesPickerView>& tilesPickerView() const { return tilesPickerView_; }
    const std::shared_ptr<BoardBuildControlsView>& controlsView() const { return controlsView_; }
    const std::shared_ptr<BoardCreatureView>& boardCreatureView() const { return boardCreatureView_; }
    const std::shared_ptr<BoardView>& boardView() const { return boardView_; }
    const std::shared_ptr<BoardBuildViewModel>& viewModel() const { return viewModel_; }

    void menuPressed();
    void finish();

    void boardViewDidTap(BoardView& boardView, const Point& point) override;
    void boardBuildTilesPickerViewDidPick(BoardBuildTilesPickerView& view, const Board::Tile& tile) override;
    void boardBuildControlsViewDidChangeSize(BoardBuildControlsView& view, const Size& size) override;
    void boardBuildControlsViewDidPressRotate(BoardBuildControlsView& view) override;
    void boardBuildControlsViewDidPressRemove(BoardBuildControlsView& view) override;

protected:
    void viewDidLoad() override;

private:
    // Borders the selected cell of the board view as it is drawn now; every other cell loses its border.
    void applySelection(const std::optional<Point>& selected);
    void addSubviewsWithConstraints();
    void bind();

    std::weak_ptr<BoardBuildViewControllerDelegte> delegate_;
    const std::shared_ptr<ExtendedButton> doneButton_;
    const std::shared_ptr<ExtendedButton> menuButton_;
    const std::shared_ptr<BoardBuildTilesPickerView> tilesPickerView_;
    const std::shared_ptr<BoardBuildControlsView> controlsView_;
    const std::shared_ptr<BoardCreatureView> boardCreatureView_;
    const std::shared_ptr<BoardView> boardView_;
    const std::shared_ptr<BoardBuildViewModel> viewModel_;
    const std::shared_ptr<platform::RunLoop> loop_;
    rx::DisposeBag disposeBag_;
};

} // namespace pellwyn
