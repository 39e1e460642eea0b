// The builder's tile picker: a horizontal list of the eight tiles that can be placed (the three figures, a
// barrier, a static and a dynamic rotator, a portal and a gate), each reported when tapped.
#pragma once

#include "Platform/UI/CollectionView.hpp"
#include "Platform/UI/CollectionViewDelegate.hpp"
#include "Platform/UI/View.hpp"
#include "Sources/Common/Model/Board/Board.hpp"
#include "Sources/Common/View/Collection/CollectionViewDataSource.hpp"
#include "Sources/Scenes/BoardBuild/View/BoardBuildTilesPickerCell.hpp"
#include "Sources/Scenes/BoardBuild/View/BoardBuildTilesPickerViewDelegate.hpp"

#include <memory>
#include <vector>

namespace pellwyn {

class BoardBuildTilesPickerView : public ui::View, public ui::CollectionViewDelegate {
public:
    using DataSource = CollectionViewDataSource<Board::Tile, BoardBuildTilesPickerCell>;

    static constexpr ui::Size itemSize{60, 60};
    static constexpr double spacing = 10;

    // The picker of `tiles()`, set up; its previews are made with `cells`, as a board's cells are.
    static std::shared_ptr<BoardBuildTilesPickerView> make(const BoardCellServices& cells);

    // In list order; every cell of them is (0, 0), which placing ignores.
    static std::vector<Board::Tile> tiles();

    std::shared_ptr<BoardBuildTilesPickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BoardBuildTilesPickerViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<DataSource>& dataSource() const { return dataSource_; }

    // The tile of the row goes to the delegate; a row past the tiles reports nothing.
    void collectionViewDidSelectItem(ui::CollectionView& collectionView,
                                     const ui::IndexPath& indexPath) override;

protected:
    // `cells` is resolved.
    BoardBuildTilesPickerView(std::vector<Board::Tile> tiles, BoardCellServices cells);

private:
    void setup();

    std::weak_ptr<BoardBuildTilesPickerViewDelegate> delegate_;
    const std::shared_ptr<ui::CollectionView> collectionView_;
    const std::shared_ptr<DataSource> dataSource_;
};

} // namespace pellwyn
