/*
 * Recomputes a flow layout's item size from the watched view's size. Geometry reports, a new
 * calculator and direct calls meet in one update, which does nothing without a live view, a
 * calculator and a flow layout. The view, layout and size last handled are remembered, so repeated
 * reports cause no second layout.
 */
#include "Sources/Common/View/Collection/CollectionLayoutAdapter.hpp"

#include "Platform/UI/CollectionViewFlowLayout.hpp"

namespace pellwyn {

CollectionLayoutAdapter::CollectionLayoutAdapter(std::shared_ptr<const CollectionLayoutCalculator> calculator)
    : calculator_(std::move(calculator)) {}

CollectionLayoutAdapter::CollectionLayoutAdapter(const CollectionLayoutCalculatorType& type)
    : CollectionLayoutAdapter(type.makeCalculator()) {}

void CollectionLayoutAdapter::setCalculator(std::shared_ptr<const CollectionLayoutCalculator> calculator) {
    calculator_ = std::move(calculator);
    update();
}

void CollectionLayoutAdapter::attach(const std::shared_ptr<ui::CollectionView>& collectionView) {
    if (!collectionView || collectionView_.lock() == collectionView) {
        return;
    }
    // Stored before the watches start, since the initial bounds report runs `update`, which reads
    // it.
    collectionView_ = collectionView;
    const std::weak_ptr<CollectionLayoutAdapter> weak = weak_from_this();
    const auto report = [weak](ui::View&, const ui::KeyValueChange&) {
        if (auto adapter = weak.lock()) {
            adapter->update();
        }
    };
    // The earlier watches end as these replace them.
    frameObservation_ = collectionView->observe(ui::ObservedGeometry::frame, {.newValue = true}, report);
    boundsObservation_ =
        collectionView->observe(ui::ObservedGeometry::bounds, {.initial = true, .newValue = true}, report);
}

void CollectionLayoutAdapter::update() {
    const auto collectionView = collectionView_.lock();
    if (!collectionView || !calculator_) {
        return;
    }
    const auto viewLayout = collectionView->collectionViewLayout();
    const auto layout = std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(viewLayout);
    if (!layout) {
        return;
    }
    const ui::Size size = collectionView->bounds().size;
    // An empty size is not recorded: 320 by 480, then zero, then 320 by 480 again computes only
    // once.
    if (size.width <= 0 || size.height <= 0 || invalidated_.matches(collectionView, viewLayout, size)) {
        return;
    }
    // Recorded before the layout below, so a report of the same size raised during it returns
    // early.
    invalidated_ = {collectionView, viewLayout, size};
    layout->setItemSize(calculator_->itemSize(*layout));
    layout->invalidateLayout();
    collectionView->layoutIfNeeded();
}

} // namespace pellwyn
