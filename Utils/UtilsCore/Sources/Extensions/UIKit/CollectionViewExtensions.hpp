// Collection views by cell type, and the measures layouts size their items from:
//
//     registerCell<SettingsCell>(*collectionView);
//     return dequeueCell<SettingsCell>(*collectionView, indexPath, [&](SettingsCell& cell, const auto&)
//     {...}); itemsPerLine(*flowLayout, {100, 100});
#pragma once

#include "Platform/UI/CollectionView.hpp"
#include "Platform/UI/CollectionViewFlowLayout.hpp"
#include "Utils/UtilsCore/Sources/Reusable.hpp"

#include <concepts>
#include <memory>

namespace pellwyn {

// Reloads everything, and lays out at once when layout is pending.
void reloadAndLayout(ui::CollectionView& collectionView);

// Registers the cell type under its reuse identifier.
template <std::derived_from<ui::CollectionViewCell> Cell>
void registerCell(ui::CollectionView& collectionView) {
    collectionView.registerCell<Cell>(reuseIdentifier<Cell>());
}

// Registers the view type as a section header (footer) under its reuse identifier.
template <std::derived_from<ui::CollectionReusableView> Header>
void registerHeader(ui::CollectionView& collectionView) {
    collectionView.registerSupplementaryView<Header>(ui::CollectionElementKind::sectionHeader,
                                                     reuseIdentifier<Header>());
}
template <std::derived_from<ui::CollectionReusableView> Footer>
void registerFooter(ui::CollectionView& collectionView) {
    collectionView.registerSupplementaryView<Footer>(ui::CollectionElementKind::sectionFooter,
                                                     reuseIdentifier<Footer>());
}

// Dequeues a cell under the type's reuse identifier and, when it is of that type, configures it; the
// dequeued cell is returned either way.
template <std::derived_from<ui::CollectionViewCell> Cell, typename Configure>
requires std::invocable<Configure&, Cell&, const ui::IndexPath&> std::shared_ptr<ui::CollectionViewCell>
dequeueCell(ui::CollectionView& collectionView, const ui::IndexPath& indexPath, Configure configure) {
    auto cell = collectionView.dequeueReusableCell(reuseIdentifier<Cell>(), indexPath);
    if (auto typed = std::dynamic_pointer_cast<Cell>(cell)) {
        configure(*typed, indexPath);
    }
    return cell;
}

// The collection view's bounds size less the safe area, the content inset and the section inset on each
// side; zero without a collection view.
ui::Size availableSize(const ui::CollectionViewFlowLayout& layout);
ui::Size availableSizeIn(const ui::CollectionViewFlowLayout& layout,
                         const ui::CollectionView& collectionView);
// Per side, the section inset plus the collection view's content inset (none without a collection view).
ui::EdgeInsets totalInsets(const ui::CollectionViewFlowLayout& layout);
bool isVertical(const ui::CollectionViewFlowLayout& layout);
// How many items of that size fit across a line, with the minimum inter-item spacing between them; 0 when
// an item and a gap take no room, or when not even one fits.
int itemsPerLine(const ui::CollectionViewFlowLayout& layout, ui::Size itemSize);

// The content size less the collection view's bounds size, per axis.
ui::Point maxContentOffset(const ui::CollectionViewLayout& layout);
// The collection view's bounds size; zero without a collection view.
ui::Size boundsSize(const ui::CollectionViewLayout& layout);

} // namespace pellwyn
