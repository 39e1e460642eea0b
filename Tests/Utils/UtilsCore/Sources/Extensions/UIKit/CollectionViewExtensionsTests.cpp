/*
 * Drives the collection view helpers through a real view and flow layout on a simulated phone
 * screen. A data source dequeues cells through the typed helper and keeps a record of each
 * configuration and each returned cell, which the tests read after a reload that also lays out.
 * The remaining tests set insets, spacing and item sizes on the layout and check the space, line
 * counts and scroll range worked out from them. Cells must be registered before the reload that
 * asks for them.
 */
#include "Utils/UtilsCore/Sources/Extensions/UIKit/CollectionViewExtensions.hpp"

#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellwyn {
namespace {

using ui::EdgeInsets;
using ui::IndexPath;
using ui::Rect;
using ui::Size;

// Remembers which item it was configured for, so a test can match a visible cell to its index
// path.
class PointCell : public ui::CollectionViewCell {
public:
    using ui::CollectionViewCell::CollectionViewCell;
    // No item has index −1, so a cell that was not configured can't pass for item 0.
    int shown = -1;
};

// A sibling of PointCell, not a subclass, so a cast to PointCell fails.
class OtherCell : public ui::CollectionViewCell {
public:
    using ui::CollectionViewCell::CollectionViewCell;
};

class SectionTitle : public ui::CollectionReusableView {
public:
    using ui::CollectionReusableView::CollectionReusableView;
};

// Data source that separates two events: a cell being configured and a cell being returned. The
// two lists differ when the dequeued cell has another type.
struct Points : ui::CollectionViewDataSource {
    int count = 6;
    std::vector<IndexPath> configured;
    std::vector<std::shared_ptr<ui::CollectionViewCell>> returned;

    // The same count answers for whichever section is asked about.
    int numberOfItemsInSection(ui::CollectionView&, int) override { return count; }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                   const IndexPath& path) override {
        // The closure runs inside dequeueCell, and is skipped when the registered class turns out
        // not to be PointCell.
        auto cell = dequeueCell<PointCell>(view, path, [this](PointCell& c, const IndexPath& p) {
            configured.push_back(p);
            c.shown = p.item;
        });
        // Recorded outside the closure, so that an unconfigured cell is counted as well.
        returned.push_back(cell);
        return cell;
    }
    std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElement(ui::CollectionView& view,
                                                                            const std::string& kind,
                                                                            const IndexPath& path) override {
        // The identifier comes from the type, so it matches what registerHeader and registerFooter
        // register for SectionTitle.
        return view.dequeueReusableSupplementaryView(kind, reuseIdentifier<SectionTitle>(), path);
    }
};

// A 375 × 667 screen whose unsafe edges are 44 at the top and 34 at the bottom.
platform::DeviceProfile smallPhone() {
    return {platform::DeviceIdiom::phone, "small", 375, 667, 44, 34};
}

// A collection view filling the phone's screen, with its layout and data source. The tests attach
// the data source themselves, after registering cells.
struct Fixture {
    ui::testing::TestScreen screen{smallPhone()};
    std::shared_ptr<ui::CollectionViewFlowLayout> layout = std::make_shared<ui::CollectionViewFlowLayout>();
    std::shared_ptr<ui::CollectionView> collection =
        std::make_shared<ui::CollectionView>(Rect::make(0, 0, 375, 667), layout);
    std::shared_ptr<Points> points = std::make_shared<Points>();
    // The view goes into the screen's window, whose unsafe edges count in the available-size
    // checks.
    Fixture() { screen.window().addSubview(collection); }
};

TEST(CollectionViewExtensionsTests, RegisteredCellsAreConfiguredOncePerDequeue) {
    Fixture f;
    // Three items of 100 fit in a width of 375, so six items take two rows and all are on screen.
    f.layout->setItemSize({100, 100});
    registerCell<PointCell>(*f.collection);
    f.collection->setDataSource(f.points);
    reloadAndLayout(*f.collection);
    // Laid out inside the call: every item is in view and configured once.
    EXPECT_EQ(f.points->configured.size(), 6u);
    ASSERT_EQ(f.collection->visibleCells().size(), 6u);
    for (int item = 0; item < 6; ++item) {
        auto cell = std::dynamic_pointer_cast<PointCell>(f.collection->cellForItem(IndexPath::make(item)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->shown, item);
    }
    // Cleared so that the next count covers the second reload alone; it must configure all six
    // again.
    f.points->configured.clear();
    reloadAndLayout(*f.collection);
    EXPECT_EQ(f.points->configured.size(), 6u);
}

TEST(CollectionViewExtensionsTests, ACellOfAnotherTypeIsReturnedUnconfigured) {
    Fixture f;
    // Registers the wrong class under PointCell's identifier, so the dequeue succeeds but yields
    // an OtherCell.
    f.collection->registerCell<OtherCell>(reuseIdentifier<PointCell>());
    f.collection->setDataSource(f.points);
    f.points->count = 1;
    reloadAndLayout(*f.collection);
    EXPECT_TRUE(f.points->configured.empty());
    // The cell still reaches the view: a type mismatch skips the configuring and does not drop the
    // cell.
    ASSERT_EQ(f.points->returned.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<OtherCell>(f.points->returned.front()));
}

TEST(CollectionViewExtensionsTests, HeadersAndFootersComeByTheirType) {
    Fixture f;
    registerCell<PointCell>(*f.collection);
    registerHeader<SectionTitle>(*f.collection);
    registerFooter<SectionTitle>(*f.collection);
    f.layout->setHeaderReferenceSize({0, 30});
    f.layout->setFooterReferenceSize({0, 20});
    f.collection->setDataSource(f.points);
    reloadAndLayout(*f.collection);
    for (const auto* kind :
         {ui::CollectionElementKind::sectionHeader, ui::CollectionElementKind::sectionFooter}) {
        EXPECT_TRUE(std::dynamic_pointer_cast<SectionTitle>(
            f.collection->supplementaryView(kind, IndexPath::make(0))))
            << kind;
    }
}

TEST(CollectionViewExtensionsTests, AvailableSizeLeavesOutSafeAreaContentAndSectionInsets) {
    // The full screen loses 44 + 34 to the unsafe edges: 667 − 78 = 589. Insets add up per side: 2
    // + 4 + 20 + 40 = 66 across and 1 + 3 + 10 + 30 = 44 down. A frame from 100 to 500 touches
    // neither unsafe edge and keeps its full height of 400.
    const struct {
        std::string name;
        Rect frame;
        EdgeInsets contentInset;
        EdgeInsets sectionInset;
        Size available;
    } cases[] = {
        {"full screen", Rect::make(0, 0, 375, 667), {}, {}, {375, 589}},
        {"with insets", Rect::make(0, 0, 375, 667), {1, 2, 3, 4}, {10, 20, 30, 40}, {375 - 66, 589 - 44}},
        {"clear of the unsafe edges", Rect::make(0, 100, 375, 400), {}, {0, 20, 0, 20}, {335, 400}},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.collection->setFrame(c.frame);
        f.collection->setContentInset(c.contentInset);
        f.layout->setSectionInset(c.sectionInset);
        EXPECT_EQ(availableSize(*f.layout), c.available) << c.name;
        EXPECT_EQ(availableSizeIn(*f.layout, *f.collection), c.available) << c.name;
        // The total covers content and section insets, without the safe area.
        EXPECT_EQ(totalInsets(*f.layout), c.contentInset + c.sectionInset) << c.name;
    }
    // A layout attached to no collection view has no size to offer, yet its own section insets
    // still count.
    ui::CollectionViewFlowLayout alone;
    alone.setSectionInset({5, 5, 5, 5});
    EXPECT_EQ(availableSize(alone), (Size{}));
    EXPECT_EQ(totalInsets(alone), (EdgeInsets{5, 5, 5, 5}));
    EXPECT_EQ(boundsSize(alone), (Size{}));
}

TEST(CollectionViewExtensionsTests, ItemsPerLineCountsWholeItemsWithTheirSpacing) {
    // A line of n items needs n − 1 gaps. With 335 available, three items take 320 and a fourth
    // would need 430; with 350, four of 80 and three gaps of 10 fit exactly. Only the size along
    // the line matters, hence the 1000s. Horizontal scrolling fills the height of 589: five items
    // take 540. Zero or negative sizes and space give 0 and no division by zero.
    const struct {
        std::string name;
        ui::ScrollDirection direction;
        EdgeInsets sectionInset; // narrows the 375 × 589 available area
        double spacing;
        Size item;
        int count;
    } cases[] = {
        {"three and a bit", ui::ScrollDirection::vertical, {0, 20, 0, 20}, 10, {100, 100}, 3},
        {"exactly four", ui::ScrollDirection::vertical, {0, 0, 0, 25}, 10, {80, 1000}, 4},
        {"spacing alone does not fit another", ui::ScrollDirection::vertical, {}, 0, {125, 1}, 3},
        {"horizontal lines count heights", ui::ScrollDirection::horizontal, {}, 10, {1000, 100}, 5},
        {"not even one", ui::ScrollDirection::vertical, {}, 10, {400, 10}, 0},
        {"an item and a gap of no size", ui::ScrollDirection::vertical, {}, 0, {0, 0}, 0},
        {"negative sizes", ui::ScrollDirection::vertical, {}, 10, {-10, 10}, 0},
        {"insets wider than the view", ui::ScrollDirection::vertical, {0, 300, 0, 300}, 10, {20, 20}, 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.layout->setScrollDirection(c.direction);
        f.layout->setSectionInset(c.sectionInset);
        f.layout->setMinimumInteritemSpacing(c.spacing);
        EXPECT_EQ(isVertical(*f.layout), c.direction == ui::ScrollDirection::vertical) << c.name;
        EXPECT_EQ(itemsPerLine(*f.layout, c.item), c.count) << c.name;
    }
    // Without a collection view there is no width to fill, so the count is 0.
    EXPECT_EQ(itemsPerLine(ui::CollectionViewFlowLayout{}, {10, 10}), 0);
}

TEST(CollectionViewExtensionsTests, MaxContentOffsetIsTheContentBeyondTheBounds) {
    Fixture f;
    // Each item is as wide as the view, so 20 items make 20 lines, 2000 high with no line spacing.
    f.layout->setItemSize({375, 100});
    f.layout->setMinimumLineSpacing(0);
    f.points->count = 20;
    registerCell<PointCell>(*f.collection);
    f.collection->setDataSource(f.points);
    reloadAndLayout(*f.collection);
    EXPECT_EQ(boundsSize(*f.layout), (Size{375, 667}));
    // The width fits exactly, so there is nothing to scroll sideways. The safe area adds nothing
    // to the vertical range of 2000 − 667 = 1333.
    EXPECT_EQ(maxContentOffset(*f.layout), (ui::Point{0, 2000 - 667}));
}

} // namespace
} // namespace pellwyn
