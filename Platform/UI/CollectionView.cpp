/*
 * Shows the elements that a layout places inside the current bounds, with views supplied by a data
 * source and recycled through pools. A layout pass prepares the layout if it is stale, asks it for
 * attributes, returns views no longer wanted to the pools, then requests the missing ones and puts
 * them in z order. Item counts are cached until reloadData(), which also drops highlight,
 * selection and shown views, since all of these refer to index paths of the old data. A touch
 * highlights an item when it lands and selects it when it lifts, and the delegate hears of both;
 * selectItem() and deselectItem() change the selection without telling it.
 */
#include "Platform/UI/CollectionView.hpp"

#include "Platform/Core/Diagnostics.hpp"

#include <algorithm>

namespace ui {

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame) {
    setCollectionViewLayout(std::move(layout));
}

// The layout is shared and may outlive this view, so its raw back pointer is cleared here. If
// another collection view has taken the layout over meanwhile, the pointer already leads there and
// is left alone.
CollectionView::~CollectionView() {
    if (layout_ && layout_->collectionView_ == this) {
        layout_->collectionView_ = nullptr;
    }
}

// Views already shown stay where they are until the next layout pass, which matches them by key:
// those the new layout still places are moved, the rest go back to the pools.
void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout) {
    if (layout == layout_) {
        return;
    }
    if (layout_ && layout_->collectionView_ == this) {
        layout_->collectionView_ = nullptr;
    }
    layout_ = std::move(layout);
    if (layout_) {
        layout_->collectionView_ = this;
        layout_->invalidateLayout();
    }
    setNeedsLayout();
}

// Counts, selection and shown views all came from the old source, so a change of source is a full
// reload.
void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    reloadData();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
    // The delegate is kept twice, here for item callbacks and in the scroll view for its own. The
    // copy comes first because the move below empties the argument.
    collectionDelegate_ = delegate;
    ScrollView::setDelegate(std::move(delegate));
}

// ---- Reuse ----

void CollectionView::registerCell(const std::string& reuseIdentifier, CellFactory factory) {
    // Registering an identifier again replaces its factory, but cells already pooled under it are
    // still handed out before the new factory is asked.
    cellFactories_[reuseIdentifier] = std::move(factory);
}

void CollectionView::registerSupplementaryView(const std::string& kind, const std::string& reuseIdentifier,
                                               SupplementaryViewFactory factory) {
    supplementaryFactories_[{kind, reuseIdentifier}] = std::move(factory);
}

// Never returns null: a pooled cell is preferred, then one from the registered factory, then a
// plain cell. Only a pooled cell gets prepareForReuse(), as a new one has shown nothing yet.
std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                                        const IndexPath& indexPath) {
    std::shared_ptr<CollectionViewCell> cell;
    auto& pool = cellPool_[reuseIdentifier];
    if (!pool.empty()) {
        cell = std::move(pool.back());
        pool.pop_back();
        cell->prepareForReuse();
    } else if (auto found = cellFactories_.find(reuseIdentifier);
               found != cellFactories_.end() && found->second) {
        cell = found->second();
    } else {
        platform::Diagnostics::report("Collection view has no cell registered for a reuse identifier",
                                      reuseIdentifier);
    }
    // Covers both a missing registration and a factory that returned null.
    if (!cell) {
        cell = std::make_shared<CollectionViewCell>();
    }
    // enqueue() finds the pool by this identifier, so a cell without it could not be reused.
    cell->reuseIdentifier_ = reuseIdentifier;
    // While makeView() is asking for exactly this item, the cell gets its frame before the data
    // source fills it, so the source can already rely on its size. A dequeue at any other time, or
    // for another path, leaves the cell unplaced.
    if (making_ && making_->isCell() && making_->indexPath == indexPath) {
        cell->applyLayoutAttributes(*making_);
    }
    return cell;
}

// Works as dequeueReusableCell() does, but pools and factories are keyed by kind and identifier
// together, so two kinds may use the same identifier without receiving each other's views.
std::shared_ptr<CollectionReusableView>
CollectionView::dequeueReusableSupplementaryView(const std::string& kind, const std::string& reuseIdentifier,
                                                 const IndexPath& indexPath) {
    std::shared_ptr<CollectionReusableView> view;
    const auto key = std::make_pair(kind, reuseIdentifier);
    auto& pool = supplementaryPool_[key];
    if (!pool.empty()) {
        view = std::move(pool.back());
        pool.pop_back();
        view->prepareForReuse();
    } else if (auto found = supplementaryFactories_.find(key);
               found != supplementaryFactories_.end() && found->second) {
        view = found->second();
    } else {
        platform::Diagnostics::report(
            "Collection view has no supplementary view registered for a reuse identifier",
            kind + " " + reuseIdentifier);
    }
    if (!view) {
        view = std::make_shared<CollectionReusableView>();
    }
    view->reuseIdentifier_ = reuseIdentifier;
    // The kind has to match as well as the path, because elements of different kinds can share one
    // index path.
    if (making_ && !making_->isCell() && making_->representedElementKind == kind &&
        making_->indexPath == indexPath) {
        view->applyLayoutAttributes(*making_);
    }
    return view;
}

// Takes a view off screen and keeps it for reuse. The key decides between the cell pools and the
// supplementary ones; a view with an empty identifier has no pool to return to and is let go.
void CollectionView::enqueue(const ElementKey& key, const std::shared_ptr<CollectionReusableView>& view) {
    view->removeFromSuperview();
    if (view->reuseIdentifier_.empty()) {
        return;
    }
    if (key.supplementary) {
        supplementaryPool_[{key.kind, view->reuseIdentifier_}].push_back(view);
    } else {
        cellPool_[view->reuseIdentifier_].push_back(std::static_pointer_cast<CollectionViewCell>(view));
    }
}

void CollectionView::enqueueAll() {
    // The map is moved out first, so that visible_ is already empty while the views are being
    // removed. The clear() is needed because a moved-from map is only guaranteed to be valid, not
    // empty.
    auto shown = std::move(visible_);
    visible_.clear();
    for (const auto& [key, view] : shown) {
        enqueue(key, view);
    }
}

// ---- Data ----

void CollectionView::loadCounts() const {
    if (counts_) {
        return;
    }
    // Filled in before the source is asked: a source that queries the counts from inside its
    // callback then finds a cache instead of starting the load again. Without a source the cache
    // stays empty, which means no sections until the next reload.
    counts_.emplace();
    auto source = dataSource_.lock();
    if (!source) {
        return;
    }
    auto& self = const_cast<CollectionView&>(*this);
    // A negative answer, here or for a section below, counts as none.
    const int sections = std::max(0, source->numberOfSections(self));
    for (int section = 0; section < sections; ++section) {
        counts_->push_back(std::max(0, source->numberOfItemsInSection(self, section)));
    }
}

int CollectionView::numberOfSections() const {
    loadCounts();
    return static_cast<int>(counts_->size());
}

int CollectionView::numberOfItemsInSection(int section) const {
    loadCounts();
    // An unknown section has no items rather than being an error; isValid() relies on this to
    // reject paths whose section is out of range.
    if (section < 0 || section >= static_cast<int>(counts_->size())) {
        return 0;
    }
    return (*counts_)[static_cast<std::size_t>(section)];
}

// With counts of 3 and 0, section 0 accepts items 0 to 2, while section 1 and section 2 accept
// none.
bool CollectionView::isValid(const IndexPath& indexPath) const {
    return indexPath.item >= 0 && indexPath.item < numberOfItemsInSection(indexPath.section);
}

void CollectionView::reloadData() {
    counts_.reset();
    // Must come before enqueueAll(): the highlighted cell is found through visible_, and would
    // otherwise enter the pool still highlighted.
    clearHighlight();
    // The cells are not told, because each cell gets its selected flag set afresh when the layout
    // pass brings it in.
    selected_.clear();
    enqueueAll();
    if (layout_) {
        layout_->invalidateLayout();
    }
    setNeedsLayout();
}

// ---- Layout ----

CollectionView::ElementKey CollectionView::keyOf(const CollectionViewLayoutAttributes& attributes) {
    // Cells leave the kind empty, which is the form cellForItem() builds to look them up.
    if (attributes.isCell()) {
        return {false, {}, attributes.indexPath};
    }
    return {true, attributes.representedElementKind.value_or(std::string{}), attributes.indexPath};
}

void CollectionView::prepareLayoutIfNeeded() {
    if (!layout_ || !layout_->needsPrepare_) {
        return;
    }
    // Cleared before the call, so that a query which leads back here from within prepare() does
    // not prepare a second time.
    layout_->needsPrepare_ = false;
    // The layout may be replaced by what it calls; keep it for the call.
    const auto layout = layout_;
    layout->prepare();
    // Read only after prepare(), when the layout has worked out its extent for the present data.
    setContentSize(layout->collectionViewContentSize());
}

// Asks the data source for one element's view. Null means that the caller leaves the element out
// of this pass: there is no source, the item is gone or the source gave nothing.
std::shared_ptr<CollectionReusableView>
CollectionView::makeView(const CollectionViewLayoutAttributes& attributes) {
    auto source = dataSource_.lock();
    if (!source) {
        return nullptr;
    }
    // Resets making_ on every way out, exceptions included. It points at the caller's attributes
    // and must not be left set once they may be gone.
    struct Making {
        const CollectionViewLayoutAttributes*& slot;
        ~Making() { slot = nullptr; }
    } making{making_};
    making_ = &attributes;
    if (attributes.isCell()) {
        // The data may have shrunk since the last reload: never ask for an item that is no longer there.
        const IndexPath& path = attributes.indexPath;
        // Put to the source directly, since isValid() answers from the cached counts.
        if (path.item >= source->numberOfItemsInSection(*this, path.section)) {
            return nullptr;
        }
        auto cell = source->cellForItemAtIndexPath(*this, path);
        if (!cell) {
            platform::Diagnostics::report("Collection data source gave no cell for an item");
        }
        return cell;
    }
    return source->viewForSupplementaryElement(
        *this, attributes.representedElementKind.value_or(std::string{}), attributes.indexPath);
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // The data source may drop the last reference to this view while it is asked for cells.
    auto self = weak_from_this().lock();
    prepareLayoutIfNeeded();
    if (!layout_) {
        // With no layout nothing has a place, so every shown view goes back to the pools.
        enqueueAll();
        return;
    }
    const auto layout = layout_;
    auto shown = layout->layoutAttributesForElementsInRect(bounds());
    // Only what the data holds: a layout may place more than that.
    std::set<ElementKey> seen;
    // Inserting into `seen` does two jobs: of several attributes with the same key only the first
    // is kept, and the keys that remain tell the sweep below which views to spare. A supplementary
    // element needs only its section to exist, not its item: with two sections, one at section 1
    // stays and one at section 2 is dropped.
    std::erase_if(shown, [&](const CollectionViewLayoutAttributes& attributes) {
        const bool exists = attributes.isCell() ? isValid(attributes.indexPath)
                                                : attributes.indexPath.section >= 0 &&
                                                      attributes.indexPath.section < numberOfSections();
        return !exists || !seen.insert(keyOf(attributes)).second;
    });
    // What scrolled away goes back to the pools first, so what comes in can reuse it.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (seen.contains(it->first)) {
            ++it;
            continue;
        }
        // Key and view are copied because erase() destroys the map entry that holds them, and
        // enqueue() needs both afterwards.
        const auto key = it->first;
        const auto view = it->second;
        it = visible_.erase(it);
        enqueue(key, view);
    }
    for (const auto& attributes : shown) {
        const ElementKey key = keyOf(attributes);
        // An element already on screen is only moved; the data source is not asked about it again.
        if (auto found = visible_.find(key); found != visible_.end()) {
            found->second->applyLayoutAttributes(attributes);
            continue;
        }
        auto view = makeView(attributes);
        if (!view) {
            continue;
        }
        visible_[key] = view;
        if (view->superview() != this) {
            addSubview(view);
        }
        // Applied even if the dequeue has done so, because the source may return a view that it
        // did not dequeue or has since changed.
        view->applyLayoutAttributes(attributes);
        if (attributes.isCell()) {
            auto& cell = static_cast<CollectionViewCell&>(*view);
            // A reused cell may carry the flags of the item it showed before, so both are set from
            // this view's own records. With no highlight the comparison is false for every path.
            cell.setSelected(selected_.contains(attributes.indexPath));
            cell.setHighlighted(highlighted_ == attributes.indexPath);
        }
    }
    orderSubviews(shown);
    placeIndicators();
}

// Puts the element views in order of zIndex, lowest at the back, and touches the hierarchy only if
// the order is wrong.
void CollectionView::orderSubviews(const std::vector<CollectionViewLayoutAttributes>& shown) {
    std::vector<const CollectionViewLayoutAttributes*> order;
    order.reserve(shown.size());
    for (const auto& attributes : shown) {
        order.push_back(&attributes);
    }
    // Stable, so equal values keep the layout's order: A, B, C with zIndex 1, 0, 1 become B, A, C.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->zIndex < b->zIndex; });
    std::vector<View*> wanted;
    for (const auto* attributes : order) {
        if (auto found = visible_.find(keyOf(*attributes)); found != visible_.end()) {
            wanted.push_back(found->second.get());
        }
    }
    // Subviews that are not elements are left out of the comparison. With A, X, B in the hierarchy
    // and A, B wanted, the order counts as right and X stays between them.
    std::set<const View*> managed(wanted.begin(), wanted.end());
    std::vector<View*> current;
    for (const auto& subview : subviews()) {
        if (managed.contains(subview.get())) {
            current.push_back(subview.get());
        }
    }
    if (current == wanted) {
        return;
    }
    // Relies on addSubview() bringing a view that is already a child to the front: adding them one
    // after another leaves the last one topmost.
    for (View* view : wanted) {
        addSubview(view->shared_from_this());
    }
}

void CollectionView::boundsSizeDidChange() {
    ScrollView::boundsSizeDidChange();
    if (layout_ && layout_->shouldInvalidateLayoutForBoundsChange(bounds())) {
        layout_->invalidateLayout();
    }
}

void CollectionView::contentOffsetDidChange() {
    ScrollView::contentOffsetDidChange();
    // Each change of offset needs a pass, as other elements may come into view. Preparing the
    // layout again is a separate matter, which the layout decides below.
    setNeedsLayout();
    if (layout_ && layout_->shouldInvalidateLayoutForBoundsChange(bounds())) {
        layout_->invalidateLayout();
    }
}

void CollectionView::adjustedContentInsetDidChange() {
    ScrollView::adjustedContentInsetDidChange();
    // Unlike a change of bounds, a change of insets invalidates the layout without asking it.
    if (layout_) {
        layout_->invalidateLayout();
    }
}

// ---- What shows ----

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
    // Reflects the last layout pass: after a reload this is empty until the next one.
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    for (const auto& [key, view] : visible_) {
        if (!key.supplementary) {
            cells.push_back(std::static_pointer_cast<CollectionViewCell>(view));
        }
    }
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    std::vector<IndexPath> paths;
    for (const auto& [key, view] : visible_) {
        if (!key.supplementary) {
            paths.push_back(key.indexPath);
        }
    }
    return paths;
}

// Null for an item that is not shown at the moment, even if the data holds it.
std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(const IndexPath& indexPath) const {
    auto found = visible_.find(ElementKey{false, {}, indexPath});
    if (found == visible_.end()) {
        return nullptr;
    }
    return std::static_pointer_cast<CollectionViewCell>(found->second);
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryView(const std::string& kind,
                                                                          const IndexPath& indexPath) const {
    auto found = visible_.find(ElementKey{true, kind, indexPath});
    return found == visible_.end() ? nullptr : found->second;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    for (const auto& [key, view] : visible_) {
        if (!key.supplementary && view.get() == &cell) {
            return key.indexPath;
        }
    }
    return std::nullopt;
}

// Prepares the layout first, so the answer follows the current layout even if no layout pass has
// run since it was invalidated.
std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
    prepareLayoutIfNeeded();
    if (!layout_) {
        return std::nullopt;
    }
    const auto layout = layout_;
    std::optional<IndexPath> found;
    int topmost = 0;
    // The small square only narrows the candidates; the exact test is whether the frame contains
    // the point.
    for (const auto& attributes : layout->layoutAttributesForElementsInRect(Rect{point, {1, 1}})) {
        if (!attributes.isCell() || attributes.hidden || !isValid(attributes.indexPath) ||
            !attributes.frame.contains(point)) {
            continue;
        }
        // With equal zIndex the later item wins, which agrees with orderSubviews() placing later
        // ones in front.
        if (!found || attributes.zIndex >= topmost) {
            found = attributes.indexPath;
            topmost = attributes.zIndex;
        }
    }
    return found;
}

std::optional<CollectionViewLayoutAttributes>
CollectionView::layoutAttributesForItem(const IndexPath& indexPath) {
    prepareLayoutIfNeeded();
    // Spares the layout questions about items that the data does not hold.
    if (!layout_ || !isValid(indexPath)) {
        return std::nullopt;
    }
    const auto layout = layout_;
    return layout->layoutAttributesForItemAtIndexPath(indexPath);
}

// ---- Selection ----

void CollectionView::setAllowsSelection(bool allows) {
    allowsSelection_ = allows;
    if (!allows) {
        clearHighlight();
        // Loops over a copy, because applySelection() erases from selected_.
        for (const auto& path : std::vector<IndexPath>(selected_.begin(), selected_.end())) {
            applySelection(path, false);
        }
    }
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    return {selected_.begin(), selected_.end()};
}

// The one place where a single item's selection changes, keeping the record and the cell on screen
// in step. An item out of view has only its record changed; its cell picks that up when it is next
// laid out. The delegate is not told here, which is left to endTracking().
void CollectionView::applySelection(const IndexPath& indexPath, bool selected) {
    if (selected) {
        selected_.insert(indexPath);
    } else {
        selected_.erase(indexPath);
    }
    if (auto cell = cellForItem(indexPath)) {
        cell->setSelected(selected);
    }
}

// Selects this item alone, deselecting the others. If selection is off or the item does not exist,
// nothing happens, not even the scrolling.
void CollectionView::selectItem(const IndexPath& indexPath, bool animated,
                                CollectionViewScrollPosition position) {
    if (!allowsSelection_ || !isValid(indexPath)) {
        return;
    }
    for (const auto& path : std::vector<IndexPath>(selected_.begin(), selected_.end())) {
        if (path != indexPath) {
            applySelection(path, false);
        }
    }
    applySelection(indexPath, true);
    if (position != CollectionViewScrollPosition::none) {
        scrollToItem(indexPath, position, animated);
    }
}

// Works even while selection is not allowed, and does nothing to an item that is not selected.
void CollectionView::deselectItem(const IndexPath& indexPath, bool /*animated*/) {
    applySelection(indexPath, false);
}

void CollectionView::scrollToItem(const IndexPath& indexPath, CollectionViewScrollPosition position,
                                  bool animated) {
    const auto attributes = layoutAttributesForItem(indexPath);
    if (!attributes) {
        return;
    }
    const Rect item = attributes->frame.standardized();
    const EdgeInsets inset = adjustedContentInset();
    const Size size = bounds().size;
    // Starts from the present offset, so the axis that the position does not name keeps its value.
    Point target = contentOffset();
    switch (position) {
    case CollectionViewScrollPosition::none:
        return;
    case CollectionViewScrollPosition::top:
        target.y = item.minY() - inset.top;
        break;
    case CollectionViewScrollPosition::centeredVertically:
        // Centres the item in the area between the insets. Middle at 500, height 400, insets 20
        // and 40: 500 - 20 - 340 / 2 = 310, which shows the middle at 190, halfway between 20 and
        // 360.
        target.y = item.midY() - inset.top - (size.height - inset.vertical()) / 2;
        break;
    case CollectionViewScrollPosition::bottom:
        target.y = item.maxY() + inset.bottom - size.height;
        // Rests the item's lower edge on the bottom inset. An edge at 600 with inset 40 and height
        // 400 gives 240, so the edge shows at 360.
        break;
    case CollectionViewScrollPosition::left:
        target.x = item.minX() - inset.left;
        break;
    case CollectionViewScrollPosition::centeredHorizontally:
        target.x = item.midX() - inset.left - (size.width - inset.horizontal()) / 2;
        break;
    case CollectionViewScrollPosition::right:
        target.x = item.maxX() + inset.right - size.width;
        break;
    }
    const Point minimum = minimumContentOffset(), maximum = maximumContentOffset();
    // Items near either end cannot reach the wanted position without scrolling past the content,
    // so they stop at the limit: a target of 240 with a maximum of 200 becomes 200.
    target = {std::clamp(target.x, minimum.x, maximum.x), std::clamp(target.y, minimum.y, maximum.y)};
    setContentOffset(target, animated);
}

// ---- Touches ----

std::optional<IndexPath> CollectionView::itemUnder(const Touch& touch) const {
    const auto hit = touch.view();
    // Climbs from the view that was hit to the direct subview of this one that contains it, then
    // looks for that among the shown cells. A hit on a supplementary view, on another subview or
    // on the background gives no item.
    for (View* view = hit.get(); view; view = view->superview()) {
        if (view->superview() != this) {
            continue;
        }
        for (const auto& [key, shown] : visible_) {
            if (!key.supplementary && shown.get() == view) {
                return key.indexPath;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void CollectionView::clearHighlight() {
    trackedTouch_.reset();
    if (!highlighted_) {
        return;
    }
    const IndexPath path = *highlighted_;
    // Reset before the cell and the delegate are told, so that a callback leading back here finds
    // no highlight and the same end is not announced twice.
    highlighted_.reset();
    if (auto cell = cellForItem(path)) {
        cell->setHighlighted(false);
    }
    if (auto delegate = collectionDelegate_.lock()) {
        delegate->collectionViewDidUnhighlightItem(*this, path);
    }
}

void CollectionView::touchesBegan(const TouchSet& touches, const Event& /*event*/) {
    if (touches.empty() || !allowsSelection_) {
        return;
    }
    // A touch whose end never came here (its cell was taken away meanwhile) no longer counts.
    if (auto tracked = trackedTouch_.lock();
        tracked && tracked->phase() != TouchPhase::ended && tracked->phase() != TouchPhase::cancelled) {
        return;
    }
    const auto& touch = touches.front();
    const auto path = itemUnder(*touch);
    if (!path) {
        return;
    }
    // Keeps this view alive in case a delegate callback drops the last reference to it.
    auto self = weak_from_this().lock();
    // Must precede the assignments below, as it resets both the tracked touch and the highlight.
    // It also ends a highlight left over from a touch that never finished here.
    clearHighlight();
    trackedTouch_ = touch;
    highlighted_ = path;
    if (auto cell = cellForItem(*path)) {
        cell->setHighlighted(true);
    }
    if (auto delegate = collectionDelegate_.lock()) {
        delegate->collectionViewDidHighlightItem(*this, *path);
    }
}

// Movement changes nothing: the highlight stays while the finger is down, and only where it lifts
// decides whether the item is selected.
void CollectionView::touchesMoved(const TouchSet& /*touches*/, const Event& /*event*/) {}

void CollectionView::touchesEnded(const TouchSet& touches, const Event& /*event*/) {
    // Only the touch that set the highlight can end it; a second finger lifting is ignored.
    if (!touches.empty() && touches.front() == trackedTouch_.lock()) {
        endTracking(true, *touches.front());
    }
}

void CollectionView::touchesCancelled(const TouchSet& touches, const Event& /*event*/) {
    if (!touches.empty() && touches.front() == trackedTouch_.lock()) {
        endTracking(false, *touches.front());
    }
}

// Ends the highlight and, for a touch that lifted on its item, moves the selection there. The
// delegate hears of the unhighlight first, then of each item deselected, then of the selection.
void CollectionView::endTracking(bool select, const Touch& touch) {
    auto self = weak_from_this().lock();
    // Path and cell are taken before clearHighlight(), which forgets the highlighted path.
    const auto path = highlighted_;
    const auto cell = path ? cellForItem(*path) : nullptr;
    clearHighlight();
    // Checked after clearHighlight(), because the delegate called there may have reloaded the
    // data.
    if (!select || !path || !isValid(*path)) {
        return;
    }
    // A finger that slid off the item before lifting selects nothing.
    if (cell && !cell->bounds().contains(touch.locationIn(cell.get()))) {
        return;
    }
    // A copy, since applySelection() erases from the set and the delegate may change it as well.
    for (const auto& other : std::vector<IndexPath>(selected_.begin(), selected_.end())) {
        if (other == *path) {
            continue;
        }
        applySelection(other, false);
        // Locked anew for each message, because a callback may have replaced or released the
        // delegate.
        if (auto delegate = collectionDelegate_.lock()) {
            delegate->collectionViewDidDeselectItem(*this, other);
        }
    }
    // Tapping an item that is already selected leaves it selected, and the delegate is told again.
    applySelection(*path, true);
    if (auto delegate = collectionDelegate_.lock()) {
        delegate->collectionViewDidSelectItem(*this, *path);
    }
}

} // namespace ui
