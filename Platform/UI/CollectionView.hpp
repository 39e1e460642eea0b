// A scroll view of items placed by a layout: cells and supplementary views come from the data source,
// only those in view exist, and those that scroll away are handed out again for the items that come in.
#pragma once

#include "Platform/UI/CollectionReusableView.hpp"
#include "Platform/UI/CollectionViewCell.hpp"
#include "Platform/UI/CollectionViewDataSource.hpp"
#include "Platform/UI/CollectionViewDelegate.hpp"
#include "Platform/UI/CollectionViewLayout.hpp"
#include "Platform/UI/ScrollView.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ui {

// Where `scrollToItem` puts the item.
enum class CollectionViewScrollPosition {
    none,
    top,
    centeredVertically,
    bottom,
    left,
    centeredHorizontally,
    right
};

class CollectionView : public ScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
    using SupplementaryViewFactory = std::function<std::shared_ptr<CollectionReusableView>()>;

    CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    ~CollectionView() override;

    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);

    // Both are held weakly; setting the data source reloads.
    std::weak_ptr<CollectionViewDataSource> dataSource() const { return dataSource_; }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
    std::weak_ptr<CollectionViewDelegate> delegate() const { return collectionDelegate_; }
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);

    // ---- Reuse ----
    void registerCell(const std::string& reuseIdentifier, CellFactory factory);
    template <class Cell>
    void registerCell(const std::string& reuseIdentifier) {
        registerCell(reuseIdentifier, [] { return std::make_shared<Cell>(Rect{}); });
    }
    void registerSupplementaryView(const std::string& kind, const std::string& reuseIdentifier,
                                   SupplementaryViewFactory factory);
    template <class Supplementary>
    void registerSupplementaryView(const std::string& kind, const std::string& reuseIdentifier) {
        registerSupplementaryView(kind, reuseIdentifier,
                                  [] { return std::make_shared<Supplementary>(Rect{}); });
    }
    // A cell that scrolled away (prepared for reuse), or a new one; sized for the item when asked during
    // layout. An identifier nobody registered gives a plain cell and a soft report.
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& reuseIdentifier,
                                                            const IndexPath& indexPath);
    std::shared_ptr<CollectionReusableView>
    dequeueReusableSupplementaryView(const std::string& kind, const std::string& reuseIdentifier,
                                     const IndexPath& indexPath);

    // ---- Data ----
    // Asks the data source again for everything, on the next layout pass; clears the selection.
    void reloadData();
    int numberOfSections() const;
    int numberOfItemsInSection(int section) const;
    bool isValid(const IndexPath& indexPath) const;

    // ---- What shows ----
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    // The cell showing the item, when it is in view.
    std::shared_ptr<CollectionViewCell> cellForItem(const IndexPath& indexPath) const;
    std::shared_ptr<CollectionReusableView> supplementaryView(const std::string& kind,
                                                              const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    // The item at a point of the content, from the layout (the topmost where items overlap).
    std::optional<IndexPath> indexPathForItemAtPoint(Point point);
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& indexPath);

    // ---- Selection ----
    // One item at a time; turning selection off deselects.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows);
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    // Programmatic selection tells the delegate nothing.
    void selectItem(const IndexPath& indexPath, bool animated,
                    CollectionViewScrollPosition position = CollectionViewScrollPosition::none);
    void deselectItem(const IndexPath& indexPath, bool animated);

    // Scrolls so that the item stands at the position, within the scroll range; an item that does not
    // exist is ignored.
    void scrollToItem(const IndexPath& indexPath, CollectionViewScrollPosition position, bool animated);

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

protected:
    void layoutSubviews() override;
    void boundsSizeDidChange() override;
    void contentOffsetDidChange() override;
    void adjustedContentInsetDidChange() override;

private:
    struct ElementKey {
        bool supplementary = false;
        std::string kind;
        IndexPath indexPath;
        auto operator<=>(const ElementKey&) const = default;
        bool operator==(const ElementKey&) const = default;
    };
    static ElementKey keyOf(const CollectionViewLayoutAttributes& attributes);

    void loadCounts() const;
    // Prepares the layout when it was invalidated, and takes its content size.
    void prepareLayoutIfNeeded();
    void enqueue(const ElementKey& key, const std::shared_ptr<CollectionReusableView>& view);
    void enqueueAll();
    std::shared_ptr<CollectionReusableView> makeView(const CollectionViewLayoutAttributes& attributes);
    void orderSubviews(const std::vector<CollectionViewLayoutAttributes>& shown);
    std::optional<IndexPath> itemUnder(const Touch& touch) const;
    void endTracking(bool select, const Touch& touch);
    void applySelection(const IndexPath& indexPath, bool selected);
    void clearHighlight();

    std::shared_ptr<CollectionViewLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> collectionDelegate_;

    std::map<std::string, CellFactory> cellFactories_;
    std::map<std::pair<std::string, std::string>, SupplementaryViewFactory> supplementaryFactories_;
    std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> cellPool_;
    std::map<std::pair<std::string, std::string>, std::vector<std::shared_ptr<CollectionReusableView>>>
        supplementaryPool_;

    mutable std::optional<std::vector<int>> counts_;
    std::map<ElementKey, std::shared_ptr<CollectionReusableView>> visible_;
    // The attributes of the element being made, so dequeued views get their size before they are filled.
    const CollectionViewLayoutAttributes* making_ = nullptr;

    bool allowsSelection_ = true;
    std::set<IndexPath> selected_;
    std::weak_ptr<Touch> trackedTouch_;
    std::optional<IndexPath> highlighted_;
};

} // namespace ui
