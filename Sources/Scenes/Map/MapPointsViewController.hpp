// The map strip: level and promotion points from the bottom up over the road, the road shifting as the
// strip scrolls, and the selected level brought into view on first appearance and with every new list.
#pragma once

#include "Platform/UI/CollectionView.hpp"
#include "Platform/UI/CollectionViewDataSource.hpp"
#include "Platform/UI/CollectionViewDelegate.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/View/Collection/CollectionViewDataSource.hpp"
#include "Sources/Scenes/Map/MapPoint.hpp"
#include "Sources/Scenes/Map/MapPointsViewControllerDelegate.hpp"
#include "Sources/Scenes/Map/View/MapPointCollectionViewCell.hpp"
#include "Sources/Scenes/Map/View/MapPointsCollectionViewLayout.hpp"
#include "Sources/Scenes/Map/View/MapRoadView.hpp"

#include <memory>
#include <vector>

namespace pellwyn {

class MapPointsViewController : public BaseViewController,
                                public ui::CollectionViewDataSource,
                                public ui::CollectionViewDelegate {
public:
    using PointsDataSource = pellwyn::CollectionViewDataSource<MapPoint, MapPointCollectionViewCell>;

    MapPointsViewController();

    std::shared_ptr<MapPointsViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MapPointsViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // In map order, the first at the bottom. A new list is shown at once and the selected level scrolled to.
    const std::vector<MapPoint>& points() const { return points_; }
    void setPoints(std::vector<MapPoint> points);

    // To the first selected level (promotions never), centred; nothing when no level is selected.
    void scrollToSelectedPoint(bool animated);
    // Centres the point's cell vertically, within the scroll range; nothing for a point not shown.
    void scrollToPoint(const MapPoint& point, bool animated);

    const std::shared_ptr<PointsDataSource>& dataSource() const { return dataSource_; }
    const std::shared_ptr<MapRoadView>& roadView() const { return roadView_; }
    const std::shared_ptr<MapPointsCollectionViewLayout>& laoyout() const { return laoyout_; }
    // Made on first use.
    const std::shared_ptr<ui::CollectionView>& collectionView();

    // The road's offset for the strip's scroll position: the largest content offset less the current one.
    double roadOffset();

    // ui::CollectionViewDataSource
    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::CollectionReusableView>
    viewForSupplementaryElement(ui::CollectionView& collectionView, const std::string& kind,
                                const ui::IndexPath& indexPath) override;

    // ui::CollectionViewDelegate
    void collectionViewDidSelectItem(ui::CollectionView& collectionView,
                                     const ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void viewDidFirstAppear(bool animated) override;

private:
    // Ties the road to the strip's current offset.
    void updateRoadOffset();

    std::weak_ptr<MapPointsViewControllerDelegate> delegate_;
    std::vector<MapPoint> points_;
    std::shared_ptr<PointsDataSource> dataSource_;
    std::shared_ptr<MapRoadView> roadView_ = std::make_shared<MapRoadView>();
    std::shared_ptr<MapPointsCollectionViewLayout> laoyout_ =
        std::make_shared<MapPointsCollectionViewLayout>();
    std::shared_ptr<ui::CollectionView> collectionView_;
};

} // namespace pellwyn
