/*
 * Keeps the strip of points and the road behind it in step. A new list goes to the data source,
 * then the selected level is scrolled to and the road moved; a layout pass renews the bottom inset
 * and sizes before placing the road, and each scroll places it again. The controller stands in
 * front of its data source: it forwards the counts and cells and supplies the footer itself.
 */
#include "Sources/Scenes/Map/MapPointsViewController.hpp"

#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Sources/Scenes/Map/View/MapPointsCollectionFooterView.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/CollectionViewExtensions.hpp"

namespace pellwyn {

namespace {

constexpr double mapRoadBottomOffset = 50;

} // namespace

MapPointsViewController::MapPointsViewController()
    : dataSource_(std::make_shared<PointsDataSource>(
          std::vector<MapPoint>{},
          [](const MapPoint& point, MapPointCollectionViewCell& cell) { cell.setPoint(point); })) {}

// Made lazily because setPoints reaches the strip through roadOffset, possibly before viewDidLoad
// has run.
const std::shared_ptr<ui::CollectionView>& MapPointsViewController::collectionView() {
    if (!collectionView_) {
        collectionView_ = std::make_shared<ui::CollectionView>(ui::Rect{}, laoyout_);
    }
    return collectionView_;
}

void MapPointsViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    auto& root = *view();
    root.setBackgroundColor(palette::ground());

    pinEdges(root, roadView_);
    roadView_->setBottomOffset(mapRoadBottomOffset);

    const auto& strip = collectionView();
    dataSource_->setCollectionView(strip);
    // The controller answers for the data source it holds, so it has the last word.
    const auto self = std::static_pointer_cast<MapPointsViewController>(shared_from_this());
    strip->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));

    strip->setBackgroundColor(ui::Color::clear());
    strip->setBounces(false);
    strip->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
    strip->setShowsVerticalScrollIndicator(false);
    strip->setShowsHorizontalScrollIndicator(false);
    // viewDidLayoutSubviews adds the safe area to the inset itself; an automatic adjustment would
    // count it twice.
    strip->setContentInsetAdjustmentBehavior(ui::ScrollView::ContentInsetAdjustment::never);
    registerFooter<MapPointsCollectionFooterView>(*strip);

    pinEdges(root, strip);
}

void MapPointsViewController::viewDidLayoutSubviews() {
    BaseViewController::viewDidLayoutSubviews();
    const auto& strip = collectionView();
    auto inset = strip->contentInset();
    // A safe area of 34 and the road's offset of 50 give a bottom inset of 84. The other three
    // sides keep their values.
    inset.bottom = view()->safeAreaInsets().bottom + roadView_->bottomOffset();
    strip->setContentInset(inset);
    laoyout_->updateSizes();
    // The strip measures now rather than later in this pass, so the road is placed for its new content.
    strip->layoutIfNeeded();
    updateRoadOffset();
}

void MapPointsViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The bottom inset follows the safe area, which the window the strip now enters decides.
    view()->setNeedsLayout();
}

void MapPointsViewController::viewDidFirstAppear(bool animated) {
    BaseViewController::viewDidFirstAppear(animated);
    scrollToSelectedPoint(false);
}

void MapPointsViewController::setPoints(std::vector<MapPoint> points) {
    points_ = std::move(points);
    // The data source gets the list before the scroll, since scrollToPoint looks the point up
    // there.
    dataSource_->setModels(points_);
    scrollToSelectedPoint(false);
    // Called outright because the scroll above may not move the strip, for example when no level
    // is selected, and then no scroll event would place the road for the new content.
    updateRoadOffset();
}

void MapPointsViewController::scrollToSelectedPoint(bool animated) {
    for (const auto& point : points_) {
        const auto* level = point.asLevel();
        if (level && level->isSelected) {
            scrollToPoint(point, animated);
            return;
        }
    }
}

void MapPointsViewController::scrollToPoint(const MapPoint& point, bool animated) {
    const auto indexPath = dataSource_->indexPath(point);
    if (!indexPath) {
        return;
    }
    // The strip's insets and sizes come from the layout pass: a scroll asked before it (the first
    // appearance, a list given as the view loads) would aim with the wrong range.
    if (isViewLoaded()) {
        view()->layoutIfNeeded();
    }
    collectionView()->scrollToItem(*indexPath, ui::CollectionViewScrollPosition::centeredVertically,
                                   animated);
}

double MapPointsViewController::roadOffset() {
    // With a largest offset of 1200, a strip scrolled to 900 gives 300, and one at its bottom end
    // gives 0.
    return maxContentOffset(*laoyout_).y - collectionView()->contentOffset().y;
}

void MapPointsViewController::updateRoadOffset() {
    roadView_->setContentOffset(roadOffset());
}

int MapPointsViewController::numberOfItemsInSection(ui::CollectionView& collectionView, int section) {
    return dataSource_->numberOfItemsInSection(collectionView, section);
}

std::shared_ptr<ui::CollectionViewCell>
MapPointsViewController::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                const ui::IndexPath& indexPath) {
    return dataSource_->cellForItemAtIndexPath(collectionView, indexPath);
}

// The kind is passed on unexamined, as the footer is the one supplementary view registered here.
// Dequeuing relies on that registration, made in viewDidLoad.
std::shared_ptr<ui::CollectionReusableView> MapPointsViewController::viewForSupplementaryElement(
    ui::CollectionView& collectionView, const std::string& kind, const ui::IndexPath& indexPath) {
    return collectionView.dequeueReusableSupplementaryView(
        kind, reuseIdentifier<MapPointsCollectionFooterView>(), indexPath);
}

void MapPointsViewController::collectionViewDidSelectItem(ui::CollectionView& /*collectionView*/,
                                                          const ui::IndexPath& indexPath) {
    const MapPoint* point = dataSource_->modelAt(indexPath);
    if (!point) {
        return;
    }
    // The delegate may replace the points: hand it a copy.
    const MapPoint tapped = *point;
    // The delegate is held weakly: locking keeps it alive during the call, and if it is gone the
    // tap does nothing.
    if (auto delegate = delegate_.lock()) {
        delegate->mapPointsViewControllerDidSelect(tapped);
    }
}

void MapPointsViewController::scrollViewDidScroll(ui::ScrollView& /*scrollView*/) {
    updateRoadOffset();
}

} // namespace pellwyn
