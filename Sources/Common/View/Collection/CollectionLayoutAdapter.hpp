// Keeps the item size of a collection view's flow layout in line with the collection view's size: each new,
// non-empty size asks the calculator for the item size and lays the collection view out again.
#pragma once

#include "Platform/UI/CollectionView.hpp"
#include "Platform/UI/KeyValueObservation.hpp"
#include "Sources/Common/View/Collection/CollectionLayoutCalculator.hpp"
#include "Sources/Common/View/Collection/CollectionLayoutCalculatorType.hpp"

#include <memory>

namespace pellwyn {

// Held by a shared pointer: its watches of the collection view hold it weakly.
class CollectionLayoutAdapter : public std::enable_shared_from_this<CollectionLayoutAdapter> {
public:
    // Without a calculator the adapter does nothing.
    explicit CollectionLayoutAdapter(std::shared_ptr<const CollectionLayoutCalculator> calculator = nullptr);
    explicit CollectionLayoutAdapter(const CollectionLayoutCalculatorType& type);
    virtual ~CollectionLayoutAdapter() = default;
    CollectionLayoutAdapter(const CollectionLayoutAdapter&) = delete;
    CollectionLayoutAdapter& operator=(const CollectionLayoutAdapter&) = delete;

    const std::shared_ptr<const CollectionLayoutCalculator>& calculator() const { return calculator_; }
    // Takes effect at once, unless the size is the one last computed for.
    void setCalculator(std::shared_ptr<const CollectionLayoutCalculator> calculator);

    // Watches the collection view's frame and bounds (the bounds at once, too). Attaching the view already
    // watched changes nothing.
    virtual void attach(const std::shared_ptr<ui::CollectionView>& collectionView);
    // Gives the flow layout a new item size when the collection view has a new, non-empty size, or when the
    // view or its layout is not the one the last size was computed for.
    virtual void update();

    // Held weakly: the screen owns its collection view.
    std::shared_ptr<ui::CollectionView> collectionView() const { return collectionView_.lock(); }
    // The collection view size the item size was last computed for; zero at first.
    ui::Size invalidatedSize() const { return invalidated_.size; }

private:
    // What the item size was last computed for. The size alone would leave another view, or a new layout,
    // of that size with the layout's default items.
    struct Invalidated {
        std::weak_ptr<ui::CollectionView> collectionView;
        std::weak_ptr<ui::CollectionViewLayout> layout;
        ui::Size size;

        bool matches(const std::shared_ptr<ui::CollectionView>& view,
                     const std::shared_ptr<ui::CollectionViewLayout>& viewLayout, ui::Size viewSize) const {
            return size == viewSize && collectionView.lock() == view && layout.lock() == viewLayout;
        }
    };

    std::shared_ptr<const CollectionLayoutCalculator> calculator_;
    std::weak_ptr<ui::CollectionView> collectionView_;
    Invalidated invalidated_;
    ui::KeyValueObservation frameObservation_;
    ui::KeyValueObservation boundsObservation_;
};

} // namespace pellwyn
