#include "Sources/Common/View/Collection/CollectionLayoutAdapter.hpp"

#include "Platform/UI/CollectionViewFlowLayout.hpp"
#include "Sources/Common/View/Collection/StaticCollectionLayoutCalculator.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace pellwyn {
namespace {

using ui::Rect;
using ui::Size;

// Counts how often it is asked, and answers a fixed height and the available width.
struct CountingCalculator final : CollectionLayoutCalculator {
    double height = 60;
    mutable int asked = 0;
    explicit CountingCalculator(double height = 60) : height(height) {}
    Size itemSize(const ui::CollectionViewFlowLayout& layout) const override {
        ++asked;
        return StaticCollectionLayoutCalculator(std::nullopt, height).itemSize(layout);
    }
};

// A screen without unsafe edges holding one collection view, so the available size is the bounds size.
struct AdapterFixture {
    ui::testing::TestScreen screen{
        platform::DeviceProfile{platform::DeviceIdiom::phone, "bare", 414, 800, 0, 0}};
    std::shared_ptr<ui::CollectionViewFlowLayout> layout = std::make_shared<ui::CollectionViewFlowLayout>();
    std::shared_ptr<ui::CollectionView> collection =
        std::make_shared<ui::CollectionView>(Rect::make(0, 0, 375, 600), layout);
    std::shared_ptr<CountingCalculator> calculator = std::make_shared<CountingCalculator>();
    std::shared_ptr<CollectionLayoutAdapter> adapter = std::make_shared<CollectionLayoutAdapter>(calculator);
    AdapterFixture() { screen.window().addSubview(collection); }
};

TEST(CollectionLayoutAdapterTest, ItemsFollowTheCollectionViewsWidthAtOnceAndAtTheNextLayout) {
    AdapterFixture f;
    f.adapter->attach(f.collection);
    // The bounds watch reports the current size as it starts.
    EXPECT_EQ(f.layout->itemSize(), (Size{375, 60}));
    EXPECT_EQ(f.adapter->invalidatedSize(), (Size{375, 600}));
    EXPECT_EQ(f.calculator->asked, 1);

    f.collection->setFrame(Rect::make(0, 0, 414, 600));
    f.screen.layout();
    EXPECT_EQ(f.layout->itemSize(), (Size{414, 60}));
    EXPECT_EQ(f.calculator->asked, 2);
}

TEST(CollectionLayoutAdapterTest, OnlyANewNonEmptySizeIsComputed) {
    AdapterFixture f;
    f.adapter->attach(f.collection);
    f.adapter->attach(f.collection);
    EXPECT_EQ(f.calculator->asked, 1) << "attaching the same view again computes nothing";

    // Scrolling moves the bounds, not their size.
    f.collection->setContentSize({375, 5000});
    f.collection->setContentOffset({0, 300});
    f.collection->setFrame(Rect::make(10, 20, 375, 600));
    // Shrinking to nothing and coming back to the same size.
    f.collection->setFrame(Rect::make(0, 0, 0, 600));
    f.collection->setFrame(Rect::make(0, 0, 375, 0));
    f.collection->setFrame(Rect::make(0, 0, 375, 600));
    f.screen.layout();
    EXPECT_EQ(f.calculator->asked, 1);
    EXPECT_EQ(f.adapter->invalidatedSize(), (Size{375, 600}));
}

// The size last computed for belongs to one view and its layout: another view, or a new layout, of the same
// size still gets its items sized.
TEST(CollectionLayoutAdapterTest, AnotherViewOrLayoutOfTheSameSizeIsComputedForItself) {
    AdapterFixture f;
    f.adapter->attach(f.collection);
    auto secondLayout = std::make_shared<ui::CollectionViewFlowLayout>();
    auto second = std::make_shared<ui::CollectionView>(Rect::make(0, 0, 375, 600), secondLayout);
    f.screen.window().addSubview(second);
    f.adapter->attach(second);
    EXPECT_EQ(secondLayout->itemSize(), (Size{375, 60}));
    EXPECT_EQ(f.adapter->invalidatedSize(), (Size{375, 600}));

    // The view keeps its size but takes a new layout: the next report sizes its items.
    auto thirdLayout = std::make_shared<ui::CollectionViewFlowLayout>();
    second->setCollectionViewLayout(thirdLayout);
    second->setFrame(Rect::make(10, 0, 375, 600));
    f.screen.layout();
    EXPECT_EQ(thirdLayout->itemSize(), (Size{375, 60}));
    EXPECT_EQ(f.calculator->asked, 3);
    // And from then on, only a new size computes again.
    second->setFrame(Rect::make(0, 0, 375, 600));
    f.screen.layout();
    EXPECT_EQ(f.calculator->asked, 3);
}

TEST(CollectionLayoutAdapterTest, ANewCalculatorTakesEffectAtOnceOnlyForANewSize) {
    AdapterFixture f;
    f.adapter->attach(f.collection);
    f.adapter->setCalculator(std::make_shared<CountingCalculator>(90));
    EXPECT_EQ(f.layout->itemSize(), (Size{375, 60})) << "same size: the new calculator waits";

    f.collection->setFrame(Rect::make(0, 0, 320, 600));
    f.screen.layout();
    EXPECT_EQ(f.layout->itemSize(), (Size{320, 90}));
}

TEST(CollectionLayoutAdapterTest, MadeFromACalculatorTypeItSizesWithTheStaticCalculator) {
    AdapterFixture f;
    const auto adapter = std::make_shared<CollectionLayoutAdapter>(
        CollectionLayoutCalculatorType::staticSize(std::nullopt, 44.0));
    const auto made =
        std::dynamic_pointer_cast<const StaticCollectionLayoutCalculator>(adapter->calculator());
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, StaticCollectionLayoutCalculator(std::nullopt, 44.0));
    adapter->attach(f.collection);
    EXPECT_EQ(f.layout->itemSize(), (Size{375, 44}));
}

TEST(CollectionLayoutAdapterTest, NothingChangesWithoutCalculatorFlowLayoutOrCollectionView) {
    // Not a flow layout: never touched.
    AdapterFixture f;
    auto custom = std::make_shared<ui::CollectionViewLayout>();
    f.collection->setCollectionViewLayout(custom);
    f.adapter->attach(f.collection);
    f.collection->setFrame(Rect::make(0, 0, 200, 600));
    f.screen.layout();
    EXPECT_EQ(f.calculator->asked, 0);

    // No calculator.
    AdapterFixture g;
    auto bare = std::make_shared<CollectionLayoutAdapter>();
    bare->attach(g.collection);
    EXPECT_EQ(g.layout->itemSize(), (Size{50, 50}));
    EXPECT_EQ(bare->invalidatedSize(), (Size{}));

    // The collection view gone: the adapter outlives it quietly.
    AdapterFixture h;
    h.adapter->attach(h.collection);
    h.collection->removeFromSuperview();
    h.collection.reset();
    h.adapter->update();
    EXPECT_EQ(h.adapter->collectionView(), nullptr);
}

TEST(CollectionLayoutAdapterTest, TheWatchesEndWithTheAdapter) {
    AdapterFixture f;
    f.adapter->attach(f.collection);
    f.adapter.reset();
    f.collection->setFrame(Rect::make(0, 0, 200, 600));
    f.screen.layout();
    EXPECT_EQ(f.layout->itemSize(), (Size{375, 60}));
}

TEST(StaticCollectionLayoutCalculatorTest, OpenSidesTakeTheAvailableLength) {
    AdapterFixture f;
    f.collection->setContentInset({10, 5, 20, 15});
    f.layout->setSectionInset({1, 2, 3, 4});
    struct Case {
        std::optional<double> width, height;
        Size expected;
    };
    // Available: 375 - 5 - 15 - 2 - 4 = 349 wide, 600 - 10 - 20 - 1 - 3 = 566 high.
    for (const auto& c : {Case{std::nullopt, 60.0, {349, 60}}, Case{100.0, std::nullopt, {100, 566}},
                          Case{std::nullopt, std::nullopt, {349, 566}}, Case{10.0, 20.0, {10, 20}}}) {
        EXPECT_EQ(StaticCollectionLayoutCalculator(c.width, c.height).itemSize(*f.layout), c.expected);
    }
    // A layout without a collection view has nothing available.
    ui::CollectionViewFlowLayout alone;
    EXPECT_EQ(StaticCollectionLayoutCalculator(std::nullopt, 60.0).itemSize(alone), (Size{0, 60}));
    // By type: the static case stands for the static calculator.
    const auto made = CollectionLayoutCalculatorType::staticSize(std::nullopt, 60.0).makeCalculator();
    EXPECT_EQ(made->itemSize(*f.layout), (Size{349, 60}));
}

} // namespace
} // namespace pellwyn
