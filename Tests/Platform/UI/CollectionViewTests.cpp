/*
 * Drives a collection view through cell reuse, flow layout, touch, scrolling and drawing, and
 * checks the results against frames and numbers worked out by hand. On a layout pass the
 * collection takes frames from its layout and asks a Numbers data source for the cells it lacks;
 * Numbers dequeues each one and writes into it the number its item stands for, which the tests
 * read back. Events logs the delegate calls in order, and Fixture wires these parts together for
 * the plain list. Cell classes are registered before the first layout pass, because Numbers
 * dequeues by identifier. After a change of offset, frame or data, most tests force a pass before
 * they look at cells.
 */
#include "Platform/UI/CollectionView.hpp"
#include "Platform/UI/CollectionViewFlowLayout.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ui {
namespace {

using testing::TestScreen;

// Carries the number its item stands for, so a test can tell which item a cell was set up for.
// Going back to -1 on reuse means a recycled cell that nobody configured again shows up as -1 and
// not as its old, plausible number.
class NumberCell : public CollectionViewCell {
public:
    using CollectionViewCell::CollectionViewCell;
    int shown = -1;
    int reuses = 0;
    void prepareForReuse() override {
        CollectionViewCell::prepareForReuse();
        ++reuses;
        shown = -1;
    }
};

class Footer : public CollectionReusableView {
public:
    using CollectionReusableView::CollectionReusableView;
};

// Items show first + path.item, so two sources can be told apart by their numbers: with first =
// 100, item 1 shows 101.
struct Numbers : CollectionViewDataSource {
    int count = 50;
    int first = 0; // the number item 0 shows
    // Each request for a cell is recorded here, in order. A test clears it to find out whether a
    // later layout pass asked for anything.
    std::vector<IndexPath> configured;

    int numberOfItemsInSection(CollectionView&, int) override { return count; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view,
                                                               const IndexPath& path) override {
        // This check runs in every test that uses Numbers, so asking for an item at or past count
        // fails whichever test is running.
        EXPECT_LT(path.item, count) << "asked for an item the data does not hold";
        configured.push_back(path);
        auto cell = view.dequeueReusableCell("NumberCell", path);
        // The cast also accepts classes derived from NumberCell, which lets a test register its
        // own cell under the same identifier and still get the number filled in.
        if (auto number = std::dynamic_pointer_cast<NumberCell>(cell)) {
            number->shown = first + path.item;
        }
        return cell;
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView& view,
                                                                        const std::string& kind,
                                                                        const IndexPath& path) override {
        return view.dequeueReusableSupplementaryView(kind, "Footer", path);
    }
};

// Selection and highlight calls share one log so that tests can check their order relative to each
// other. Scroll offsets go to a separate list, so a drag does not mix entries into that log.
struct Events : CollectionViewDelegate {
    std::vector<std::string> log;
    void collectionViewDidSelectItem(CollectionView&, const IndexPath& p) override {
        log.push_back("select " + std::to_string(p.item));
    }
    void collectionViewDidDeselectItem(CollectionView&, const IndexPath& p) override {
        log.push_back("deselect " + std::to_string(p.item));
    }
    void collectionViewDidHighlightItem(CollectionView&, const IndexPath& p) override {
        log.push_back("highlight " + std::to_string(p.item));
    }
    void collectionViewDidUnhighlightItem(CollectionView&, const IndexPath& p) override {
        log.push_back("unhighlight " + std::to_string(p.item));
    }
    void scrollViewDidScroll(ScrollView& view) override { offsets.push_back(view.contentOffset().y); }
    std::vector<double> offsets;
};

// A list of rows 390 × 100 in a 390 × 400 collection at the window's (0, 100).
struct Fixture {
    TestScreen screen;
    std::shared_ptr<CollectionViewFlowLayout> layout = std::make_shared<CollectionViewFlowLayout>();
    std::shared_ptr<CollectionView> collection;
    // The fixture has to own the data source, since the collection does not keep it alive.
    std::shared_ptr<Numbers> numbers = std::make_shared<Numbers>();
    std::shared_ptr<Events> events = std::make_shared<Events>();
    int cellsMade = 0;

    // With inWindow false the collection has no superview and no window, yet it is still laid out
    // below. Tests that need touches or pixels use the default.
    explicit Fixture(bool inWindow = true) {
        layout->setItemSize({390, 100});
        layout->setMinimumLineSpacing(0);
        collection = std::make_shared<CollectionView>(Rect::make(0, 100, 390, 400), layout);
        // Keeps the insets at what the test sets, so offset 0 is the top of the first row and the
        // expected offsets need no correction.
        collection->setContentInsetAdjustmentBehavior(ScrollView::ContentInsetAdjustment::never);
        // The maker captures this fixture's address to count the cells it creates, so a Fixture
        // has to stay where it was built; a copy would leave the counting with the original.
        collection->registerCell("NumberCell", [this] {
            ++cellsMade;
            return std::make_shared<NumberCell>();
        });
        collection->registerSupplementaryView<Footer>(CollectionElementKind::sectionFooter, "Footer");
        collection->setDataSource(numbers);
        collection->setDelegate(events);
        if (inWindow) {
            screen.window().addSubview(collection);
        }
        // Runs the first pass here, so the first cells exist by the time a test gets the fixture.
        collection->layoutIfNeeded();
    }

    // Returns the numbers in the order visibleCells gives them, and the tests compare them with
    // ascending lists, so that order matters. The static cast relies on the fixture registering
    // nothing but NumberCell.
    std::vector<int> shownNumbers() const {
        std::vector<int> shown;
        for (const auto& cell : collection->visibleCells()) {
            shown.push_back(std::static_pointer_cast<NumberCell>(cell)->shown);
        }
        return shown;
    }
};

TEST(CollectionViewTest, OnlyCellsInViewExistAndScrolledAwayOnesAreReused) {
    Fixture f;
    EXPECT_EQ(f.shownNumbers(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(f.collection->contentSize(), (Size{390, 5000}));
    // Scrolls a quarter of a row at a time with a layout pass after each step, so rows leave and
    // enter one by one. A single jump to 1000 would not exercise the partly visible rows: at
    // offset 25 the view covers 25 to 425 and touches rows 0 to 4.
    for (int step = 1; step <= 40; ++step) {
        f.collection->setContentOffset({0, step * 25.0});
        f.collection->layoutIfNeeded();
    }
    // At offset 1000 the view covers 1000 to 1400. Row 14 starts exactly at 1400 and does not
    // count as visible, because touching the edge is not overlapping.
    EXPECT_EQ(f.shownNumbers(), (std::vector<int>{10, 11, 12, 13}));
    // At most five rows ever show at once (one partly at each end), so no more cells than that are made.
    EXPECT_LE(f.cellsMade, 5);
    int reuses = 0;
    for (const auto& cell : f.collection->visibleCells()) {
        reuses += std::static_pointer_cast<NumberCell>(cell)->reuses;
        EXPECT_EQ(cell->superview(), f.collection.get());
        // Cell frames are in content coordinates, so number 12 stands at 1200 whatever the offset
        // is. This also catches a recycled cell that kept its old frame.
        EXPECT_EQ(cell->frame().minY(), 100.0 * std::static_pointer_cast<NumberCell>(cell)->shown);
    }
    EXPECT_GT(reuses, 0);
    // Cells that scrolled away left the view.
    int cellsInView = 0;
    for (const auto& subview : f.collection->subviews()) {
        cellsInView += std::dynamic_pointer_cast<NumberCell>(subview) != nullptr;
    }
    EXPECT_EQ(cellsInView, 4);
}

TEST(CollectionViewTest, FlowLayoutPlacesItemsLinesAndFooters) {
    // The rows below are filled in by position, so the order of these fields must match them.
    // Frames and content size are in content coordinates, probe is {section, item}, and an empty
    // footerFrame means the layout must report no footer.
    struct Case {
        const char* name;
        ScrollDirection direction;
        Size bounds;
        Size item;
        EdgeInsets inset;
        int count;
        Size footer;
        IndexPath probe;
        Rect probeFrame;
        Size content;
        std::optional<Rect> footerFrame;
    };
    const Case cases[] = {
        // 335 points of line hold three 100-point items with 10 between ((335 + 10) / 110 = 3.14); full
        // lines spread them to the ends.
        {"vertical spread",
         ScrollDirection::vertical,
         {355, 600},
         {100, 50},
         {5, 10, 5, 10},
         7,
         {},
         {0, 4},
         Rect::make(127.5, 5 + 50 + 10, 100, 50),
         {355, 5 + 3 * 50 + 2 * 10 + 5},
         std::nullopt},
        {"short last line keeps the spacing",
         ScrollDirection::vertical,
         {355, 600},
         {100, 50},
         {5, 10, 5, 10},
         7,
         {},
         {0, 6},
         Rect::make(10, 5 + 2 * 60, 100, 50),
         {355, 180},
         std::nullopt},
        {"vertical footer spans the width",
         ScrollDirection::vertical,
         {300, 600},
         {300, 60},
         {0, 0, 50, 0},
         3,
         {0, 75},
         {0, 2},
         Rect::make(0, 140, 300, 60),
         {300, 200 + 50 + 75},
         Rect::make(0, 250, 300, 75)},
        {"horizontal columns",
         ScrollDirection::horizontal,
         {300, 80},
         {60, 60},
         {10, 10, 10, 10},
         8,
         {},
         {0, 3},
         Rect::make(10 + 3 * 70, 10, 60, 60),
         {10 + 8 * 60 + 7 * 10 + 10, 80},
         std::nullopt},
        {"a line a hair too short still holds one item",
         ScrollDirection::horizontal,
         {300, 79.99999999999},
         {60, 60},
         {10, 10, 10, 10},
         2,
         {},
         {0, 1},
         Rect::make(80, 10, 60, 60),
         {150, 79.99999999999},
         std::nullopt},
    };
    // Worked examples: in the vertical spread, 335 - 300 leaves 35 for two gaps of 17.5, so item
    // 4, second in its line, starts at 10 + 100 + 17.5 = 127.5. The footer comes after the bottom
    // inset, at 200 + 50 = 250. In the last case the line is 79.99999999999 - 20 long, just under
    // the 60-point item, and must still take one item per column.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(false);
        f.layout->setScrollDirection(c.direction);
        f.layout->setItemSize(c.item);
        f.layout->setMinimumLineSpacing(10);
        f.layout->setMinimumInteritemSpacing(10);
        f.layout->setSectionInset(c.inset);
        f.layout->setFooterReferenceSize(c.footer);
        f.numbers->count = c.count;
        f.collection->setFrame({{0, 0}, c.bounds});
        // The count was changed behind the collection's back, after the fixture's first pass had
        // already used 50 items, so the data has to be read again before the layout is checked.
        f.collection->reloadData();
        f.collection->layoutIfNeeded();
        const auto attributes = f.collection->layoutAttributesForItem(c.probe);
        ASSERT_TRUE(attributes);
        EXPECT_EQ(attributes->frame, c.probeFrame);
        EXPECT_EQ(f.collection->contentSize(), c.content);
        const auto footer =
            f.layout->layoutAttributesForSupplementaryView(CollectionElementKind::sectionFooter, {});
        // Cases with an empty footer size expect no attributes at all, not a frame of zero height.
        EXPECT_EQ(footer ? std::optional<Rect>(footer->frame) : std::nullopt, c.footerFrame);
        if (c.footerFrame) {
            // Lines the bottom of the view up with the bottom of the content. Here that is 325 -
            // 600 = -275, because the content is shorter than the view, and the footer at 250 to
            // 325 falls inside the visible range.
            f.collection->setContentOffset({0, c.content.height - c.bounds.height});
            f.collection->layoutIfNeeded();
            auto view = f.collection->supplementaryView(CollectionElementKind::sectionFooter, {});
            ASSERT_TRUE(std::dynamic_pointer_cast<Footer>(view));
            EXPECT_EQ(view->frame(), *c.footerFrame);
        }
    }
}

// Turns the flow layout upside down and sizes its items from the width whenever it is invalidated, the way
// the screens' own layouts do.
class UpsideDownLayout : public CollectionViewFlowLayout {
public:
    // The last two counters detect re-entry: depth is the number of invalidations running now and
    // deepest the highest it has been. If a setter inside invalidateLayout called it again,
    // deepest would reach 2.
    int invalidations = 0;
    int depth = 0;
    int deepest = 0;

    void invalidateLayout() override {
        ++invalidations;
        deepest = std::max(deepest, ++depth);
        CollectionViewFlowLayout::invalidateLayout();
        const double width = collectionView() ? collectionView()->bounds().width() : 0;
        // The layout may be invalidated before it has a collection view or while that view has no
        // width. The 1 × 1 size keeps the items from being empty until a real width is known.
        setItemSize(width > 0 ? Size{width, width / 4} : Size{1, 1});
        setFooterReferenceSize({width, 40});
        --depth;
    }
    // Mirrors a frame within the content height: with a height of 1040, an item at 0 to 100 moves
    // to 1040 - 100 = 940. It changes a copy, so the attributes held by the base class stay
    // unflipped. Mirroring twice gives back the first frame.
    CollectionViewLayoutAttributes reversed(CollectionViewLayoutAttributes attributes) const {
        const double height = collectionViewContentSize().height;
        attributes.frame.origin.y = height - attributes.frame.maxY();
        return attributes;
    }
    std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForItemAtIndexPath(const IndexPath& path) const override {
        auto attributes = CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(path);
        return attributes ? std::optional(reversed(*attributes)) : std::nullopt;
    }
    // The rectangle is mirrored before the base class searches and the results are mirrored back.
    // For 0 to 100 in a height of 1040 the search covers 940 to 1040, where the base class has
    // item 9 and the footer. The base search must return unflipped frames; if it went through the
    // overridden item query, cells would be flipped twice.
    std::vector<CollectionViewLayoutAttributes>
    layoutAttributesForElementsInRect(const Rect& rect) const override {
        const double height = collectionViewContentSize().height;
        auto found = CollectionViewFlowLayout::layoutAttributesForElementsInRect(
            Rect::make(rect.minX(), height - rect.maxY(), rect.width(), rect.height()));
        for (auto& attributes : found) {
            attributes = reversed(attributes);
        }
        return found;
    }
};

// Counts its own layout passes, so a test can see whether a change in a child made the parent lay
// out again.
class LayoutCounter : public View {
public:
    using View::View;
    int passes = 0;

protected:
    void layoutSubviews() override { ++passes; }
};

TEST(CollectionViewTest, ASubclassedFlowLayoutMovesWhatItPlacesAndInvalidatesWithoutReentering) {
    TestScreen screen;
    auto parent = std::make_shared<LayoutCounter>(Rect::make(0, 0, 390, 600));
    screen.window().addSubview(parent);
    auto layout = std::make_shared<UpsideDownLayout>();
    layout->setMinimumLineSpacing(0);
    auto collection = std::make_shared<CollectionView>(Rect::make(0, 0, 400, 300), layout);
    collection->setContentInsetAdjustmentBehavior(ScrollView::ContentInsetAdjustment::never);
    collection->registerCell<NumberCell>("NumberCell");
    collection->registerSupplementaryView<Footer>(CollectionElementKind::sectionFooter, "Footer");
    auto numbers = std::make_shared<Numbers>();
    numbers->count = 10;
    collection->setDataSource(numbers);
    parent->addSubview(collection);
    screen.layout();
    // Taken after the first full layout, so that only passes caused by the later width change
    // would show as a difference.
    const int parentPasses = parent->passes;

    // 400 wide: rows of 100, the footer (40) first at the top, item 0 at the bottom.
    EXPECT_EQ(collection->contentSize(), (Size{400, 1040}));
    EXPECT_EQ(collection->layoutAttributesForItem({0, 0})->frame, Rect::make(0, 940, 400, 100));
    collection->setContentOffset({0, 0});
    collection->layoutIfNeeded();
    const auto footer = collection->supplementaryView(CollectionElementKind::sectionFooter, {});
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->frame(), Rect::make(0, 0, 400, 40));
    // On screen the order is footer at 0 to 40, then items 9, 8 and 7, the last from 240 to 340
    // and so cut off at 300. The index paths still come back in ascending order.
    EXPECT_EQ(collection->indexPathsForVisibleItems(), (std::vector<IndexPath>{{0, 7}, {0, 8}, {0, 9}}));
    // Copies keep what they stand for.
    for (const auto& attributes : layout->layoutAttributesForElementsInRect(Rect::make(0, 0, 400, 100))) {
        if (!attributes.isCell()) {
            EXPECT_EQ(attributes.representedElementKind, std::string(CollectionElementKind::sectionFooter));
        }
    }

    // A new width invalidates once: the sizes set inside the invalidation do not call it again.
    const int before = layout->invalidations;
    collection->setFrame(Rect::make(0, 0, 200, 300));
    screen.layout();
    EXPECT_EQ(layout->invalidations, before + 1);
    EXPECT_EQ(layout->deepest, 1);
    // Rows are now 200 / 4 = 50 high, so the content is 10 * 50 + 40 = 540.
    EXPECT_EQ(collection->contentSize(), (Size{200, 540}));
    // Only the collection view lays out again; its ancestors do not.
    EXPECT_EQ(parent->passes, parentPasses);
}

// A cell whose content is placed by constraints, as the screens' cells are.
class PinnedCell : public NumberCell {
public:
    explicit PinnedCell(const Rect& frame) : NumberCell(frame) {
        // inner is declared below the constructor, but its initializer runs before the constructor
        // body, so the view already exists here.
        inner->setTranslatesAutoresizingMaskIntoConstraints(false);
        contentView()->addSubview(inner);
        auto i = inner->anchors(), c = contentView()->anchors();
        LayoutConstraint::activate(
            {i.left == c.left + 5, i.right == c.right - 5, i.top == c.top + 5, i.bottom == c.bottom - 5});
    }
    std::shared_ptr<View> inner = std::make_shared<View>();
};

TEST(CollectionViewTest, ConstraintsPlaceTheCollectionAndTheContentOfItsCells) {
    TestScreen screen;
    auto parent = std::make_shared<View>(Rect::make(0, 100, 390, 500));
    screen.window().addSubview(parent);
    auto layout = std::make_shared<UpsideDownLayout>();
    layout->setMinimumLineSpacing(0);
    // Starts with an empty frame, so any size the collection has later comes from the constraints
    // to its parent.
    auto collection = std::make_shared<CollectionView>(Rect{}, layout);
    collection->setContentInsetAdjustmentBehavior(ScrollView::ContentInsetAdjustment::never);
    // Registered under the identifier that Numbers dequeues. PinnedCell derives from NumberCell,
    // so it gets its number as well.
    collection->registerCell<PinnedCell>("NumberCell");
    auto numbers = std::make_shared<Numbers>();
    numbers->count = 30;
    collection->setDataSource(numbers);
    collection->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent->addSubview(collection);
    auto v = collection->anchors(), p = parent->anchors();
    LayoutConstraint::activate({v.left == p.left, v.right == p.right, v.top == p.top, v.bottom == p.bottom});
    // The second width checks that one change to the parent reaches all levels: the constraints
    // resize the collection, the layout recomputes its item size, and the constraints inside the
    // cells follow. At 300 wide, cells are 300 × 75 and their inner views 290 × 65.
    for (const double width : {390.0, 300.0}) {
        SCOPED_TRACE(width);
        parent->setFrame(Rect::make(0, 100, width, 500));
        // The flipped layout puts the footer at 0 to 40. With the view covering 1000 to 1500, only
        // cells are in sight, and no footer class is registered in this test.
        collection->setContentOffset({0, 1000});
        screen.layout();
        ASSERT_EQ(collection->bounds().size, (Size{width, 500}));
        const auto cells = collection->visibleCells();
        ASSERT_FALSE(cells.empty());
        for (const auto& cell : cells) {
            EXPECT_EQ(cell->frame().size, (Size{width, width / 4}));
            EXPECT_EQ(std::static_pointer_cast<PinnedCell>(cell)->inner->frame(),
                      Rect::make(5, 5, width - 10, width / 4 - 10));
        }
    }
}

// A layout that places more items than the data holds.
class GreedyLayout : public CollectionViewFlowLayout {
public:
    // Ignores the rectangle and reports twenty cells each time. They end at 20 * 10 = 200, inside
    // the 300-point collection of the test, so visibility cannot be what limits the cells to the
    // item count.
    std::vector<CollectionViewLayoutAttributes>
    layoutAttributesForElementsInRect(const Rect&) const override {
        std::vector<CollectionViewLayoutAttributes> all;
        for (int item = 0; item < 20; ++item) {
            all.push_back(
                CollectionViewLayoutAttributes::forCell({0, item}, Rect::make(0, item * 10, 50, 10)));
        }
        return all;
    }
};

TEST(CollectionViewTest, AnItemPastTheDataIsNeverAskedFor) {
    TestScreen screen;
    auto collection =
        std::make_shared<CollectionView>(Rect::make(0, 0, 100, 300), std::make_shared<GreedyLayout>());
    collection->registerCell<NumberCell>("NumberCell");
    auto numbers = std::make_shared<Numbers>();
    numbers->count = 5;
    collection->setDataSource(numbers);
    screen.window().addSubview(collection);
    screen.layout();
    EXPECT_EQ(collection->visibleCells().size(), 5u);
    // The data shrinks without a reload: the cells already shown stay, and no missing item is asked for.
    numbers->count = 3;
    numbers->configured.clear();
    // Moving by one point is enough to bring on another layout pass while the layout goes on
    // reporting the same twenty items.
    collection->setContentOffset({0, 1});
    screen.layout();
    EXPECT_TRUE(numbers->configured.empty());
}

TEST(CollectionViewTest, ATapSelectsAndADragOnlyHighlightsForAMoment) {
    Fixture f;
    f.screen.layout();
    // The collection starts at 100 in the window, so window y 150 is content y 50, in row 0, and
    // 350 is 250, in row 2. The highlight ends before the selection is reported, and the old
    // selection is dropped before the new one is announced.
    f.screen.tap({100, 150}); // row 0
    f.screen.tap({100, 350}); // row 2
    EXPECT_EQ(f.events->log,
              (std::vector<std::string>{"highlight 0", "unhighlight 0", "select 0", "highlight 2",
                                        "unhighlight 2", "deselect 0", "select 2"}));
    EXPECT_EQ(f.collection->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 2}}));
    EXPECT_TRUE(f.collection->cellForItem({0, 2})->isSelected());
    EXPECT_FALSE(f.collection->cellForItem({0, 0})->isSelected());

    f.events->log.clear();
    f.screen.touchDown({100, 250});
    EXPECT_TRUE(f.collection->cellForItem({0, 1})->isHighlighted());
    f.screen.advance(1.0 / 60);
    // Moving 50 points turns the touch into a scroll: the highlight goes at once, and lifting the
    // finger selects nothing. The content follows the whole 250 - 200 = 50 points, with nothing
    // lost to the distance needed to recognise the drag.
    f.screen.touchMove({100, 200});
    EXPECT_FALSE(f.collection->cellForItem({0, 1})->isHighlighted());
    f.screen.touchUp({100, 200});
    EXPECT_EQ(f.events->log, (std::vector<std::string>{"highlight 1", "unhighlight 1"}));
    EXPECT_EQ(f.collection->contentOffset().y, 50);
}

TEST(CollectionViewTest, ATapMayRebuildOrDropTheCollectionThatSentIt) {
    struct Rebuilder : CollectionViewDelegate {
        std::shared_ptr<CollectionView> collection;
        int selections = 0;
        void collectionViewDidSelectItem(CollectionView& view, const IndexPath&) override {
            ++selections;
            // Has to come before the references are dropped, because view is the same object as
            // collection and may be gone after the reset.
            view.reloadData();
            // The last reference to the collection goes while it is still telling of the tap.
            collection->removeFromSuperview();
            collection.reset();
        }
    };
    Fixture f;
    auto rebuilder = std::make_shared<Rebuilder>();
    rebuilder->collection = f.collection;
    f.collection->setDelegate(rebuilder);
    std::weak_ptr<CollectionView> watched = f.collection;
    // From here the rebuilder and the view hierarchy are the owners the test knows of, and the
    // callback gives up both.
    f.collection.reset();
    f.screen.layout();
    f.screen.tap({100, 150});
    EXPECT_EQ(rebuilder->selections, 1);
    // Lets a second pass before checking that the collection is gone, so anything that held it
    // only while the tap was delivered has had time to let go.
    f.screen.advance(1);
    EXPECT_TRUE(watched.expired());
}

TEST(CollectionViewTest, ScrollToItemCentresWithinTheScrollRange) {
    struct Case {
        IndexPath item;
        double offset;
    };
    // 50 rows of 100 in a 400-point view: the offsets run from 0 to 4600.
    const Case cases[] = {
        {{0, 20}, 20 * 100 + 50 - 200}, {{0, 0}, 0}, {{0, 49}, 4600}, {{0, 50}, 777}, {{1, 0}, 777}};
    for (const auto& c : cases) {
        Fixture f(false);
        f.collection->setContentOffset({0, 777});
        // Drops the entry made by the starting offset, so the count below covers scrollToItem
        // alone: one call for a real move, none for a missing item.
        f.events->offsets.clear();
        f.collection->scrollToItem(c.item, CollectionViewScrollPosition::centeredVertically, false);
        EXPECT_EQ(f.collection->contentOffset().y, c.offset) << c.item.item;
        EXPECT_EQ(f.events->offsets.size(), c.offset == 777 ? 0u : 1u);
    }
}

TEST(CollectionViewTest, WorksOutOfTheWindowAndWithAReplacedDataSource) {
    Fixture f(false);
    EXPECT_EQ(f.shownNumbers(), (std::vector<int>{0, 1, 2, 3}));
    f.collection->scrollToItem({0, 30}, CollectionViewScrollPosition::top, false);
    f.collection->layoutIfNeeded();
    EXPECT_EQ(f.shownNumbers(), (std::vector<int>{30, 31, 32, 33}));

    auto others = std::make_shared<Numbers>();
    others->count = 2;
    others->first = 100;
    // No reloadData follows: setting the source must itself discard the old cells and item count,
    // or rows from the old source would still be shown.
    f.collection->setDataSource(others);
    f.collection->setContentOffset({0, 0});
    f.collection->layoutIfNeeded();
    EXPECT_EQ(f.shownNumbers(), (std::vector<int>{100, 101}));
    EXPECT_EQ(f.collection->contentSize().height, 200);

    // The old data source is let go of: the collection holds its data source weakly.
    std::weak_ptr<Numbers> gone = f.numbers;
    f.numbers.reset();
    EXPECT_TRUE(gone.expired());
}

TEST(CollectionViewTest, CellsDrawBeyondTheirBounds) {
    Fixture f;
    f.collection->setContentOffset({0, 150});
    f.screen.layout();
    // Row 2 stands at 200…300 of the content, 150…250 of the window; its badge pokes 20 points above it.
    auto cell = f.collection->cellForItem({0, 2});
    ASSERT_TRUE(cell);
    auto badge = std::make_shared<View>(Rect::make(10, -20, 20, 40));
    badge->setBackgroundColor(Color{1, 0, 0, 1});
    cell->contentView()->addSubview(badge);
    f.screen.render();
    // The badge covers 130 to 170 in the window and its cell starts at 150, so y 140 lies in the
    // part that hangs over row 1. The pixel is red only if the cell does not clip its content and
    // row 1 does not paint over it.
    EXPECT_TRUE(testing::near(f.screen.pixel({20, 140}), Color{1, 0, 0, 1}));
}

} // namespace
} // namespace ui
